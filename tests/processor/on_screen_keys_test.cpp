// The on-screen keyboard's hand-over to the audio thread: every key played arrives in order,
// and however many clicks pile up while the host does not process, no key is left without its
// release.

#include "processor/OnScreenKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
struct Taken
{
    std::vector<juce::MidiMessage> messages;

    explicit Taken (OnScreenKeys& keys)
    {
        keys.takeEach ([this] (const juce::uint8* data, int numBytes) { messages.emplace_back (data, numBytes); });
    }

    /** Notes left on once every message has played, or -1 for a release without its press. */
    int stuckNotes() const
    {
        std::array<int, 128> held {};

        for (const auto& m : messages)
        {
            if (m.isNoteOn())
                held[(size_t) m.getNoteNumber()] = 1;
            else if (m.isNoteOff())
            {
                if (held[(size_t) m.getNoteNumber()] == 0)
                    return -1;

                held[(size_t) m.getNoteNumber()] = 0;
            }
        }

        int stuck = 0;

        for (auto h : held)
            stuck += h;

        return stuck;
    }
};
} // namespace

TEST (OnScreenKeys, KeysArriveInTheOrderPlayedOnChannelOne)
{
    OnScreenKeys keys;
    keys.press (60, 0.5f);
    keys.press (64, 1.0f);
    keys.release (60);
    keys.release (61); // never down: nothing to release

    const Taken taken (keys);
    ASSERT_EQ (taken.messages.size(), 3u);
    EXPECT_TRUE (taken.messages[0].isNoteOn() && taken.messages[0].getNoteNumber() == 60 && taken.messages[0].getVelocity() == 64);
    EXPECT_TRUE (taken.messages[1].isNoteOn() && taken.messages[1].getNoteNumber() == 64 && taken.messages[1].getVelocity() == 127);
    EXPECT_TRUE (taken.messages[2].isNoteOff() && taken.messages[2].getNoteNumber() == 60);

    for (const auto& m : taken.messages)
        EXPECT_EQ (m.getChannel(), OnScreenKeys::channel);

    EXPECT_TRUE (Taken (keys).messages.empty()) << "each message is taken once";
    EXPECT_TRUE (keys.isDown (64));
    EXPECT_FALSE (keys.isDown (60));
}

TEST (OnScreenKeys, NotesOutsideMidiAreIgnored)
{
    OnScreenKeys keys;

    for (const int note : { -1, 128, 1000 })
    {
        keys.press (note, 1.0f);
        keys.release (note);
        EXPECT_FALSE (keys.isDown (note));
    }

    EXPECT_TRUE (Taken (keys).messages.empty());
}

// A host that stops processing while the user keeps clicking and gliding over the keys: the
// presses beyond the ring's room are dropped, every release still arrives.
TEST (OnScreenKeys, AFloodWhileTheHostIsStillLosesPressesNeverReleases)
{
    OnScreenKeys keys;

    for (int note = 0; note < 128; ++note) // every key held at once
        keys.press (note, 0.8f);

    for (int i = 0; i < 5000; ++i)
    {
        const int note = (i * 37) % 128;

        if (keys.isDown (note))
            keys.release (note);
        else
            keys.press (note, 0.8f);
    }

    for (int note = 0; note < 128; ++note)
        keys.release (note);

    const Taken taken (keys);
    EXPECT_GT (taken.messages.size(), 256u);
    EXPECT_EQ (taken.stuckNotes(), 0);

    // Once the host processes again the ring has room for new presses.
    keys.press (60, 1.0f);
    EXPECT_TRUE (keys.isDown (60));
    EXPECT_EQ (Taken (keys).messages.size(), 1u);
}
