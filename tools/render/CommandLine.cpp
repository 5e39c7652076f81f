/*
 * Parses the render tool's arguments into a CommandLine. Arguments that do not start with a dash,
 * and a lone "-", name the single input file. Names found in valueOptions take the next argument
 * or the text after "=", and each entry's function checks that value and writes it into
 * RenderOptions. Other names go to applyFlag. The first error stops parsing, and checkComplete
 * then requires input and output only when the action is still render.
 */
#include "CommandLine.h"

#include "OptionValues.h"
#include "processor/ProcessorParameters.h"

namespace
{
using Apply = juce::Result (*) (const juce::String& value, RenderOptions&);

struct ValueOption
{
    const char* name;
    Apply apply;
};

// For example, expected("--wav-bits", "16", "32 (float) or 24") gives: --wav-bits takes 32 (float)
// or 24, not "16".
juce::Result expected (const juce::String& option, const juce::String& value, const juce::String& what)
{
    return juce::Result::fail (option + " takes " + what + ", not \"" + value + "\"");
}

juce::File fileFrom (const juce::String& path)
{
    // Relative paths resolve against the working directory; getChildFile returns an absolute path
    // as it is.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** A whole number within the range, or a message naming the range. */
juce::Result readWholeNumber (const char* option, const juce::String& value, int low, int high, int& target)
{
    const auto n = optionvalues::wholeNumber (value);

    // The range is inclusive, and text that is not a whole number or lies outside it leaves target
    // untouched.
    if (! n || *n < low || *n > high)
        return expected (option, value, "a whole number from " + juce::String (low) + " to " + juce::String (high));

    target = *n;
    return juce::Result::ok();
}

juce::Result readFile (const char* option, const juce::String& value, juce::File& target)
{
    if (value.isEmpty())
        return juce::Result::fail (juce::String (option) + " needs a file name");

    target = fileFrom (value);
    return juce::Result::ok();
}

juce::Result readOptionalFile (const char* option, const juce::String& value, std::optional<juce::File>& target)
{
    juce::File file;
    const auto result = readFile (option, value, file);
    // target is assigned even when the name is empty, but the failed result makes parseCommandLine
    // return before that value is used.
    target = file;
    return result;
}

juce::Result readWholeNumber (const char* option, const juce::String& value, int low, int high, std::optional<int>& target)
{
    int n = 0;
    const auto result = readWholeNumber (option, value, low, high, n);
    target = n;
    return result;
}

juce::Result readNumber (const char* option, const juce::String& value, double low, double high, double& target)
{
    const auto n = optionvalues::number (value);

    if (! n || *n < low || *n > high)
        return expected (option, value, "a number from " + juce::String (low, 0) + " to " + juce::String (high, 0));

    target = *n;
    return juce::Result::ok();
}

// Shared by options whose parser returns an empty optional for text it rejects; what describes the
// accepted forms in the message.
template <typename Value>
juce::Result readWith (const char* option, const juce::String& value, std::optional<Value> (*parse) (const juce::String&),
                       const char* what, std::optional<Value>& target)
{
    const auto parsed = parse (value);

    if (! parsed)
        return expected (option, value, what);

    target = parsed;
    return juce::Result::ok();
}

const ValueOption valueOptions[] {
    { "-o", [] (auto& v, auto& o) { return readFile ("-o", v, o.output); } },
    { "--output", [] (auto& v, auto& o) { return readFile ("--output", v, o.output); } },
    { "--wav", [] (auto& v, auto& o) { return readOptionalFile ("--wav", v, o.wav); } },
    { "--state", [] (auto& v, auto& o) { return readOptionalFile ("--state", v, o.state); } },
    { "--wav-bits", [] (auto& v, auto& o) {
          // Only the exact texts "32" and "24" pass, so " 24" or "024" is rejected before
          // getIntValue reads it.
          if (v != "32" && v != "24")
              return expected ("--wav-bits", v, "32 (float) or 24");

          o.wavBits = v.getIntValue();
          return juce::Result::ok();
      } },
    { "--sample-rate", [] (auto& v, auto& o) {
          return readNumber ("--sample-rate", v, renderlimits::lowestSampleRate, renderlimits::highestSampleRate, o.sampleRate);
      } },
    { "--block", [] (auto& v, auto& o) { return readWholeNumber ("--block", v, 1, renderlimits::largestBlock, o.blockSize); } },
    { "--transpose", [] (auto& v, auto& o) { return readWholeNumber ("--transpose", v, parameters::transposeMin, parameters::transposeMax, o.transpose); } },
    { "--release-mode", [] (auto& v, auto& o) { return readWholeNumber ("--release-mode", v, 0, 1, o.releaseMode); } },
    { "--auto-walk", [] (auto& v, auto& o) {
          return readWith ("--auto-walk", v, optionvalues::autoWalk,
                           "off or SPEED[:UNIT] (SPEED 1, 2, 4, 8, 16 or 32; UNIT straight, dotted or triplet)", o.autoWalk);
      } },
    { "--range", [] (auto& v, auto& o) {
          return readWith ("--range", v, optionvalues::keyRange, "LOW:HIGH, note numbers 0 to 127 with LOW <= HIGH", o.range);
      } },
    { "--scale", [] (auto& v, auto& o) {
          // toRawUTF8 points into what, which lives until readWith returns the finished message.
          const auto what = "twelve 0s and 1s, one per pitch class from C, or a root (C to B, with # or b) and a scale: "
                            + optionvalues::scaleNames();
          return readWith ("--scale", v, optionvalues::scale, what.toRawUTF8(), o.scale);
      } },
    { "--tempo", [] (auto& v, auto& o) {
          double bpm = 0.0;
          const auto result = readNumber ("--tempo", v, renderlimits::slowestBpm, renderlimits::fastestBpm, bpm);
          o.tempo = bpm;
          return result;
      } },
};

const ValueOption* findValueOption (const juce::String& name)
{
    // The search is a linear one by exact name; "-o" and "--output" are separate entries that
    // write the same field.
    for (const auto& option : valueOptions)
        if (name == option.name)
            return &option;

    return nullptr;
}

juce::Result applyFlag (const juce::String& name, CommandLine& commandLine)
{
    // Flags take no value, and the last action flag wins, so "--help --version" ends with version.
    if (name == "--help" || name == "-h")
        commandLine.action = CommandLine::Action::help;
    else if (name == "--version")
        commandLine.action = CommandLine::Action::version;
    else if (name == "--no-overlap")
        commandLine.options.noOverlap = true;
    else
        return juce::Result::fail ("unknown option " + name + " (see --help)");

    return juce::Result::ok();
}

juce::Result checkComplete (const CommandLine& commandLine)
{
    // Help and version need no files, so missing files are reported only for a render.
    if (commandLine.action != CommandLine::Action::render)
        return juce::Result::ok();

    if (commandLine.options.input == juce::File())
        return juce::Result::fail ("no input file (see --help)");

    if (commandLine.options.output == juce::File())
        return juce::Result::fail ("no output file: give -o OUTPUT.mid");

    return juce::Result::ok();
}
} // namespace

juce::Result parseCommandLine (const juce::StringArray& arguments, CommandLine& commandLine)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // A lone "-" is treated like a file name and becomes a file called "-" in the working
        // directory.
        if (! argument.startsWith ("-") || argument == "-")
        {
            if (commandLine.options.input != juce::File())
                return juce::Result::fail ("more than one input file: \"" + argument + "\" (see --help)");

            if (auto result = readFile ("the input", argument, commandLine.options.input); result.failed())
                return result;

            continue;
        }

        // Both "--name value" and "--name=value".
        const bool inlineValue = argument.startsWith ("--") && argument.contains ("=");
        const auto name = inlineValue ? argument.upToFirstOccurrenceOf ("=", false, false) : argument;

        if (const auto* option = findValueOption (name))
        {
            // A value option given as the last argument fails here instead of reading past the
            // end.
            if (! inlineValue && i + 1 >= arguments.size())
                return juce::Result::fail (name + " needs a value (see --help)");

            // ++i consumes the value, so "-o --wav" takes "--wav" as the output file name rather
            // than as an option.
            const auto value = inlineValue ? argument.fromFirstOccurrenceOf ("=", false, false) : arguments[++i];

            if (auto result = option->apply (value, commandLine.options); result.failed())
                return result;
        }
        else if (inlineValue)
        {
            // A flag written with a value, such as "--no-overlap=1", is rejected here.
            return juce::Result::fail ("unknown option " + name + " (see --help)");
        }
        else if (auto result = applyFlag (name, commandLine); result.failed())
        {
            return result;
        }
    }

    // Completeness is checked only after every argument is read, so -o may come before or after
    // the input.
    return checkComplete (commandLine);
}
