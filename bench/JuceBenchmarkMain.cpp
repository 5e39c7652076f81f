#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Benchmarks of components and images need the framework's message manager, as the plug-in has.
int main (int argc, char** argv)
{
    // Processors read and write the per-user settings file; benchmarks keep theirs in the build tree.
    setenv ("XDG_CONFIG_HOME", ZORBANEL_BENCH_HOME, 1);

    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
