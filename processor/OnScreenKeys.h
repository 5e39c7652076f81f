#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

/** Notes played on the on-screen keyboard, handed from the message thread to the audio thread
    without a lock: the message thread writes note messages into a ring, the audio thread takes
    them at the start of its next block.

    A release is never lost: a press is only taken while the ring keeps room for the release of
    every key down, so a flood of clicks while the host does not process drops presses, never a
    release that would leave a note stuck. */
class OnScreenKeys
{
public:
    /** The message thread only. */
    void press (int note, float velocity) noexcept
    {
        if (! isNote (note))
            return;

        const bool wasDown = down[(size_t) note];

        // Room for this press, and for the release of every key down, this one included.
        if (fifo.getFreeSpace() < keysDown + (wasDown ? 1 : 2))
            return;

        push (juce::MidiMessage::noteOn (channel, note, juce::jlimit (0.0f, 1.0f, velocity)));

        if (! wasDown)
        {
            down[(size_t) note] = true;
            ++keysDown;
        }
    }

    /** The message thread only; a key that is not down is left alone. */
    void release (int note) noexcept
    {
        if (! isDown (note))
            return;

        push (juce::MidiMessage::noteOff (channel, note));
        down[(size_t) note] = false;
        --keysDown;
    }

    /** The message thread only. */
    bool isDown (int note) const noexcept { return isNote (note) && down[(size_t) note]; }

    /** The audio thread only: hands each message played since the last call, in order, to
        handle (bytes, numBytes). */
    template <typename Handle>
    void takeEach (Handle&& handle) noexcept
    {
        fifo.read (fifo.getNumReady()).forEach ([&] (int index) {
            const auto& message = messages[(size_t) index];
            handle (message.data(), (int) message.size());
        });
    }

    static constexpr int channel = 1;

private:
    static bool isNote (int note) noexcept { return note >= 0 && note < 128; }

    void push (const juce::MidiMessage& message) noexcept
    {
        fifo.write (1).forEach ([&] (int index) {
            std::copy_n (message.getRawData(), messages[(size_t) index].size(), messages[(size_t) index].begin());
        });
    }

    static constexpr int capacity = 512; // hundreds of clicks between two blocks

    juce::AbstractFifo fifo { capacity };
    std::array<std::array<std::uint8_t, 3>, capacity> messages {};
    std::array<bool, 128> down {};
    int keysDown = 0;
};
