#include "guards/WellFormedText.h"

bool isWellFormedUtf8 (const juce::String& text)
{
    const auto* p = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());

    while (*p != 0)
    {
        const auto lead = *p++;

        if (lead < 0x80)
            continue;

        // 0x80 … 0xbf only ever continue a character; above 0xf4 lies beyond Unicode.
        if (lead < 0xc0 || lead > 0xf4)
            return false;

        const int continuationBytes = lead >= 0xf0 ? 3 : (lead >= 0xe0 ? 2 : 1);

        // The terminator is not a continuation byte, so this never reads past it.
        for (int i = 0; i < continuationBytes; ++i, ++p)
            if ((*p & 0xc0) != 0x80)
                return false;
    }

    return true;
}
