#include "Interruption.h"

#include <csignal>

namespace
{
volatile std::sig_atomic_t interrupted = 0;

// A signal handler has C linkage; declared first, as every function with external linkage is.
extern "C" void noteInterrupt (int signalNumber);

extern "C" void noteInterrupt (int signalNumber)
{
    interrupted = 1;
    std::signal (signalNumber, SIG_DFL);
}
} // namespace

void stopOnInterrupt()
{
    std::signal (SIGINT, noteInterrupt);
    std::signal (SIGTERM, noteInterrupt);
}

bool wasInterrupted() noexcept
{
    return interrupted != 0;
}
