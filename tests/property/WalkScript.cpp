/*
 * Converts walk scripts between text and vectors, generates random scripts, and shrinks a failing
 * one. Parsing splits the text on '|' into blocks, each block on spaces into tokens, and each
 * token on ':', with an optional '@' position. toText writes the same grammar back, so a parsed
 * script prints as an equivalent string. The Generator draws each action kind from a fixed
 * percentage table and biases MIDI positions towards the block end. shrink repeatedly offers the
 * caller's predicate copies of the script with one block or one action removed.
 */
#include "property/WalkScript.h"

#include <sstream>

namespace
{
// With getline, "a||b" splits into "a", "" and "b"; a trailing separator adds no empty part, and
// empty text gives none, so parseWalkScript("") has zero blocks.
std::vector<std::string> split (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in (text);

    while (std::getline (in, part, separator))
        parts.push_back (part);

    return parts;
}

// Only spaces are trimmed, and text made only of spaces becomes empty.
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (' ');
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (' ') - first + 1);
}

// "on:64:2@500" becomes kind "on", args {64, 2} and position 500; std::stoi throws on a field that
// is not a number.
WalkAction parseAction (const std::string& token)
{
    const auto at = token.find ('@');
    const auto fields = split (token.substr (0, at), ':');
    WalkAction action { fields.front(), {} };

    for (size_t i = 1; i < fields.size(); ++i)
        action.args.push_back (std::stoi (fields[i]));

    if (at != std::string::npos)
        action.position = std::stoi (token.substr (at + 1));

    return action;
}

/** Picks actions the way a player and a host might, weighted towards walking. */
struct Generator
{
    explicit Generator (std::mt19937& r) : random (r) {}

    int pick (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }

    /** Anywhere in the block, often within a legato overlap (2 ms, 96 samples) of its end,
        where a step's note-off is carried into the next block. */
    int position()
    {
        // Four draws in ten fall into the last 100 samples, positions 156..255, which covers the
        // 96-sample overlap window.
        constexpr int nearTheEnd = 100;
        return pick (0, 9) < 4 ? pick (walkScriptBlockSize - nearTheEnd, walkScriptBlockSize - 1)
                               : pick (0, walkScriptBlockSize - 1);
    }

    WalkAction next()
    {
        auto action = nextKind();

        // Only MIDI actions get positions; the rest keep −1 and print without '@'.
        if (action.kind == "on" || action.kind == "off" || action.kind == "cc" || action.kind == "bend")
            action.position = position();

        return action;
    }

    WalkAction nextKind()
    {
        // Shares by roll: on 30%, off 25%, cc 7%, bend 4%, and the settings split the remaining
        // 34%.
        const int roll = pick (0, 99);

        if (roll < 30)
            return { "on", { pick (0, 9) < 8 ? pick (45, 100) : pick (0, 127), pick (1, 3), pick (1, 127) } };
        if (roll < 55)
            return { "off", { pick (0, 9) < 8 ? pick (45, 100) : pick (0, 127), pick (1, 3) } };
        if (roll < 62)
        {
            // 64 is listed twice, so a third of cc actions move the sustain pedal; 120 and 123 are
            // All Sound Off and All Notes Off in MIDI.
            constexpr int controllers[] = { 64, 64, 1, 7, 120, 123 };
            return { "cc", { controllers[pick (0, 5)], pick (0, 127), pick (1, 3) } };
        }
        // Covers the full 14-bit pitch-wheel range.
        if (roll < 66) return { "bend", { pick (0, 16383) } };
        if (roll < 69) return { "transpose", { pick (-3, 3) } };
        if (roll < 74) return { "auto", { pick (0, 1) } };
        if (roll < 77) return { "speed", { pick (0, 5), pick (0, 2) } };
        if (roll < 80) return { "play", { pick (0, 64) } };
        if (roll < 82) return { "stop", {} };
        if (roll < 85) return { "bypass", {} };
        if (roll < 88) return { "restore", { pick (0, 5) } };
        if (roll < 90) return { "range", { pick (24, 60), pick (61, 96) } };
        if (roll < 92) return { "mode", { pick (0, 1) } };
        if (roll < 94) return { "overlap", { pick (0, 1) } };
        if (roll < 96) return { "pedalmode", { pick (0, 1) } };
        if (roll < 98) return { "screen", { pick (24, 95), pick (0, 1) } };
        return { "tone", { pick (0, 1) } };
    }

    std::mt19937& random;
};
} // namespace

WalkScript parseWalkScript (const std::string& text)
{
    WalkScript script;

    for (const auto& blockText : split (text, '|'))
    {
        WalkBlock block;

        for (const auto& token : split (trimmed (blockText), ' '))
            if (! token.empty())
                block.push_back (parseAction (token));

        script.push_back (block);
    }

    return script;
}

std::string toText (const WalkScript& script)
{
    std::string text;

    for (size_t b = 0; b < script.size(); ++b)
    {
        if (b > 0)
            text += " | ";

        for (size_t a = 0; a < script[b].size(); ++a)
        {
            if (a > 0)
                text += ' ';

            text += script[b][a].kind;

            for (auto arg : script[b][a].args)
                text += ':' + std::to_string (arg);

            if (script[b][a].position >= 0)
                text += '@' + std::to_string (script[b][a].position);
        }
    }

    return text;
}

WalkScript randomWalkScript (std::mt19937& random, int numBlocks)
{
    Generator generator (random);
    WalkScript script ((size_t) numBlocks);

    for (auto& block : script)
        for (int i = generator.pick (0, 4); i > 0; --i)
            block.push_back (generator.next());

    return script;
}

// A greedy pass drops whole blocks first, then single actions, keeping any removal after which
// `fails` still holds, and it repeats until a full pass removes nothing.
WalkScript shrink (WalkScript script, const std::function<bool (const WalkScript&)>& fails)
{
    for (bool progress = true; progress;)
    {
        progress = false;

        for (size_t b = 0; b < script.size(); ++b)
        {
            auto candidate = script;
            candidate.erase (candidate.begin() + (long) b);

            if (fails (candidate))
            {
                script = candidate;
                progress = true;
                // At b = 0 the decrement wraps the unsigned index and the loop's increment brings
                // it back to 0, so the index that just shifted down is tried again.
                --b;
            }
        }

        for (size_t b = 0; b < script.size(); ++b)
        {
            for (size_t a = 0; a < script[b].size(); ++a)
            {
                auto candidate = script;
                candidate[b].erase (candidate[b].begin() + (long) a);

                if (fails (candidate))
                {
                    script = candidate;
                    progress = true;
                    --a;
                }
            }
        }
    }

    return script;
}
