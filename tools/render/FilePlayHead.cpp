/*
 * Keeps one always-playing position and refreshes its quarter-note position and tempo from the
 * timeline at each requested sample.
 */
#include "FilePlayHead.h"

FilePlayHead::FilePlayHead (const Timeline& t) : timeline (t)
{
    position.setIsPlaying (true);
    // Starting at sample 0 gives getPosition a valid position before the first moveTo.
    moveTo (0);
}

void FilePlayHead::moveTo (juce::int64 sample) noexcept
{
    const auto now = timeline.positionAtSample (sample);
    position.setPpqPosition (now.ppq);
    position.setBpm (now.bpm);
}
