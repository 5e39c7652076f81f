#pragma once

#include "processor/FileTimes.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>

/** The per-machine choices shared by every instance: the editor's window width and whether the
    test tone is on, kept in one small XML file.

    Several instances share the file, and the last change wins, whichever instance made it. Each
    save re-reads the file and writes back only the values this instance changed since its last
    save, and not even those where another instance wrote a different value after the change.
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

    int getWindowWidth() const noexcept { return windowWidth.value; }
    bool getSynthEnabled() const noexcept { return synthEnabled.value; }

    void setWindowWidth (int width) noexcept;
    void setSynthEnabled (bool enabled) noexcept;

    /** Writes the file. Failures (no folder, no permission) are ignored. */
    void save();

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

    /** A value and when this instance last changed it, if it did since its last save. */
    template <typename Value>
    struct Setting
    {
        Value value;
        Value seen;                  ///< in the file when this instance last read or wrote it
        std::optional<filetimes::TimePoint> changedAt;

        void set (Value v) noexcept
        {
            value = v;
            changedAt = filetimes::now();
        }

        /** The value to write, given the file's: ours if we changed it and no other instance
            wrote another value after our change. (Another instance that changed the value back
            to what this one last saw cannot be told from one that left it alone.) */
        Value merged (Value inFile, filetimes::TimePoint fileWritten) const noexcept
        {
            const bool ourChangeIsLater = changedAt.has_value() && (inFile == seen || fileWritten <= *changedAt);
            return ourChangeIsLater ? value : inFile;
        }
    };

    juce::File settingsFile;
    Setting<int> windowWidth { defaultWindowWidth, defaultWindowWidth, {} };
    Setting<bool> synthEnabled { defaultSynthEnabled, defaultSynthEnabled, {} };
};
