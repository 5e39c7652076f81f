/*
 * Calls the editor's keyStatesChanged eight times on a separate thread in each of three rounds,
 * counting heap allocations made on that thread, and expects none. The message queue is pumped
 * once before the first round and again after each round.
 */
#include "fixture/EditorFixture.h"
#include "realtime/AllocationCounter.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

// The processor calls keyStatesChanged on the audio thread for every snap key.
TEST (KeyStateSignal, TheAudioThreadsCallAllocatesNothing)
{
    EditorFixture f;
    pumpPendingMessages();

    for (int round = 0; round < 3; ++round)
    {
        // Starting at -1 makes a thread that never stores its count fail the check.
        int allocations = -1;

        std::thread audio ([&]
        {
            AllocationCounter counter;

            for (int i = 0; i < 8; ++i)
                f.editor->keyStatesChanged();

            allocations = counter.count();
        });

        audio.join();
        EXPECT_EQ (allocations, 0) << "round " << round;
        pumpPendingMessages();
    }
}
