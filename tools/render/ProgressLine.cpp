#include "ProgressLine.h"

#include <cstdio>

namespace
{
constexpr double quietMs = 1000.0;
constexpr double refreshMs = 250.0;
} // namespace

void ProgressLine::show (double fractionDone)
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (now - startMs < quietMs || now - lastShownMs < refreshMs)
        return;

    std::fprintf (stderr, "\rzorbanel-render: %3d%% rendered", juce::roundToInt (fractionDone * 100.0));
    std::fflush (stderr);
    lastShownMs = now;
    shown = true;
}

void ProgressLine::finish()
{
    if (shown)
        std::fputc ('\n', stderr);
}
