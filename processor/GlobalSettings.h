#pragma once

#include <juce_core/juce_core.h>

/** The per-machine choices shared by every instance: the editor's window width and whether the
    test tone is on, kept in one small XML file.

    Several instances share the file. Each save re-reads it and writes back only the values this
    instance changed, so an instance that closes later never undoes another's choice.
*/
class GlobalSettings
{
public:
    /** Loads the file at the standard location. */
    GlobalSettings();
    /** Loads the given file; an empty path never reads or writes. */
    explicit GlobalSettings (juce::File file);
    ~GlobalSettings();

    static constexpr int defaultWindowWidth = 800;
    static constexpr bool defaultSynthEnabled = true;

    int getWindowWidth() const noexcept { return windowWidth; }
    bool getSynthEnabled() const noexcept { return synthEnabled; }

    void setWindowWidth (int width) noexcept;
    void setSynthEnabled (bool enabled) noexcept;

    /** Writes the file. Failures (no folder, no permission) are ignored. */
    void save() const;

    const juce::File& getFile() const noexcept { return settingsFile; }

    /** The document written for the given values. */
    static std::unique_ptr<juce::XmlElement> createDocument (int width, bool synthOn);

private:
    struct Values
    {
        int windowWidth = defaultWindowWidth;
        bool synthEnabled = defaultSynthEnabled;
    };

    static Values read (const juce::File& file);

    juce::File settingsFile;
    int windowWidth = defaultWindowWidth;
    bool synthEnabled = defaultSynthEnabled;
    bool windowWidthChanged = false;
    bool synthEnabledChanged = false;
};
