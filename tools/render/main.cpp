// zorbanel-render: plays a MIDI file through the plug-in's processor and writes what it sends.
//     zorbanel-render INPUT.mid -o OUTPUT.mid [--wav TONE.wav] [options]   (see --help)
#include "CommandLine.h"
#include "Interruption.h"
#include "ProgressLine.h"
#include "RenderJob.h"
#include "Usage.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
constexpr int failedExitCode = 2;
constexpr int interruptedExitCode = 130;

int fail (const juce::String& message)
{
    std::cerr << "zorbanel-render: " << message << "\n";
    return failedExitCode;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    CommandLine commandLine;

    if (auto parsed = parseCommandLine (arguments, commandLine); parsed.failed())
        return fail (parsed.getErrorMessage());

    if (commandLine.action == CommandLine::Action::help)
    {
        std::cout << usageText();
        return 0;
    }

    if (commandLine.action == CommandLine::Action::version)
    {
        std::cout << JucePlugin_VersionString << "\n";
        return 0;
    }

    // The processor's parameters expect the framework's message manager, as in a host.
    juce::ScopedJuceInitialiser_GUI framework;
    stopOnInterrupt();

    ProgressLine progress;
    const auto result = runRender (commandLine.options, [&progress] (double done)
    {
        progress.show (done);
        return ! wasInterrupted();
    });
    progress.finish (result.wasOk());

    if (result.failed() && wasInterrupted())
    {
        std::cerr << "zorbanel-render: interrupted; nothing written\n";
        return interruptedExitCode;
    }

    return result.failed() ? fail (result.getErrorMessage()) : 0;
}
