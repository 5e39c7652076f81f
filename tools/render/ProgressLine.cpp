/*
 * Prints a percentage on standard error, rewriting one line with a carriage return. show prints
 * only once the first second has passed and then at most every 250 ms; finish ends the line only
 * if something was printed.
 */
#include "ProgressLine.h"

#include <cstdio>

namespace
{
constexpr double quietMs = 1000.0;
constexpr double refreshMs = 250.0;

void print (double fractionDone)
{
    std::fprintf (stderr, "\rzorbanel-render: %3d%% rendered", juce::roundToInt (fractionDone * 100.0));
    std::fflush (stderr);
}
} // namespace

void ProgressLine::show (double fractionDone)
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (now - startMs < quietMs || now - lastShownMs < refreshMs)
        return;

    print (fractionDone);
    lastShownMs = now;
    shown = true;
}

void ProgressLine::finish (bool completed)
{
    if (! shown)
        return;

    if (completed)
        print (1.0);

    std::fputc ('\n', stderr);
}
