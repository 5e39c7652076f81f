/*
 * Loads the shared settings when constructed and writes them back on save() and on destruction,
 * merging each value with what the file holds at that moment. read() falls back to the defaults in
 * Values for a missing, oversized or foreign file, and for each missing element. save() re-reads
 * the file, lets each Setting choose between its own value and the file's, writes one document,
 * and on success records what was written as seen with no pending change.
 */
#include "processor/GlobalSettings.h"

#include "guards/SafeParse.h"
#include "guards/StateEnvelope.h"
#include "processor/SettingsLocation.h"

GlobalSettings::GlobalSettings() : GlobalSettings (settingsFileLocation()) {}

GlobalSettings::GlobalSettings (juce::File file) : settingsFile (std::move (file))
{
    const auto values = read (settingsFile);
    // Both value and seen take the file's value and no change time is set, so a later save keeps
    // whatever the file then holds.
    windowWidth.value = windowWidth.seen = values.windowWidth;
    synthEnabled.value = synthEnabled.seen = values.synthEnabled;
}

GlobalSettings::~GlobalSettings()
{
    // Any change not yet saved reaches the file here; a failed write is dropped.
    save();
}

void GlobalSettings::setWindowWidth (int width) noexcept
{
    windowWidth.set (width);
}

void GlobalSettings::setSynthEnabled (bool enabled) noexcept
{
    synthEnabled.set (enabled);
}

GlobalSettings::Values GlobalSettings::read (const juce::File& file)
{
    Values values;

    // A settings file is a few hundred bytes; anything much larger is not ours.
    constexpr juce::int64 largestSettingsFile = 1 << 20;

    // A missing file, or one over 1 MiB, gives the defaults.
    if (! file.existsAsFile() || file.getSize() > largestSettingsFile)
        return values;

    const auto xml = stateenvelope::parseXml (file.loadFileAsString());

    if (xml == nullptr || xml->getTagName() != "ZorbanelSettings")
        return values;

    // Each element is optional: a file holding only WindowSize keeps synthEnabled at its default.
    if (auto* size = xml->getChildByName ("WindowSize"))
        values.windowWidth = safeparse::intAttribute (*size, "width", defaultWindowWidth);

    if (auto* synth = xml->getChildByName ("Synth"))
        values.synthEnabled = synth->getBoolAttribute ("enabled", defaultSynthEnabled);

    return values;
}

std::unique_ptr<juce::XmlElement> GlobalSettings::createDocument (int width, bool synthOn)
{
    auto root = std::make_unique<juce::XmlElement> ("ZorbanelSettings");
    root->createNewChildElement ("WindowSize")->setAttribute ("width", width);
    root->createNewChildElement ("Synth")->setAttribute ("enabled", synthOn ? "1" : "0");
    return root;
}

void GlobalSettings::save()
{
    if (settingsFile.getFullPathName().isEmpty())
        return;

    // Another instance may have saved since this one last did: whichever changed a value last
    // decides it.
    const auto inFile = read (settingsFile);
    const auto fileWritten = filetimes::lastWritten (settingsFile);
    // Example: seen is 800, this instance set 1000 at t=5, and the file holds 900 written at t=7.
    // inFile differs from seen and the write came after the change, so 900 is kept. Written at t=3
    // instead, 1000 wins.
    const Values values { windowWidth.merged (inFile.windowWidth, fileWritten), synthEnabled.merged (inFile.synthEnabled, fileWritten) };

    settingsFile.getParentDirectory().createDirectory();

    if (createDocument (values.windowWidth, values.synthEnabled)->writeTo (settingsFile))
    {
        // Only a successful write clears changedAt; after a failure the change stays pending for
        // the next save.
        windowWidth = { values.windowWidth, values.windowWidth, {} };
        synthEnabled = { values.synthEnabled, values.synthEnabled, {} };
    }
}
