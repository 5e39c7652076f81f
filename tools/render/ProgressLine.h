#pragma once

#include <juce_core/juce_core.h>

/** A progress line on standard error, shown only once a render has taken a second, so short
    renders stay quiet. */
class ProgressLine
{
public:
    void show (double fractionDone);

    /** Ends the line, if one was shown: at 100 % when the render completed. */
    void finish (bool completed);

private:
    const double startMs = juce::Time::getMillisecondCounterHiRes();
    double lastShownMs = 0.0;
    bool shown = false;
};
