#include "ui/GuardedJson.h"

namespace guardedjson
{
namespace
{
    /** Counts bracket nesting outside string literals. */
    bool nestsDeeperThan (const juce::String& text, int limit)
    {
        int depth = 0;
        bool inString = false;
        auto p = text.getCharPointer();

        for (auto c = p.getAndAdvance(); c != 0; c = p.getAndAdvance())
        {
            if (inString)
            {
                if (c == '\\')
                {
                    if (p.getAndAdvance() == 0)
                        return false;
                }
                else if (c == '"')
                {
                    inString = false;
                }

                continue;
            }

            if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
            {
                if (++depth > limit)
                    return true;
            }
            else if (c == ']' || c == '}')
                depth = juce::jmax (0, depth - 1);
        }

        return false;
    }
} // namespace

juce::var parse (const juce::String& text)
{
    if (nestsDeeperThan (text, maxNestingDepth))
        return {};

    return juce::JSON::parse (text);
}
} // namespace guardedjson
