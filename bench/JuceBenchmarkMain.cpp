#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Benchmarks of components and images need the framework's message manager, as the plug-in has.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
