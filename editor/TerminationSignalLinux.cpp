#include "editor/TerminationSignal.h"

#include <juce_events/juce_events.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A signal handler may only make system calls: it wakes the message loop through a pipe, and
// the app's quit runs there.
int wakeRead = -1, wakeWrite = -1;

void onTerminationSignal (int)
{
    const char byte = 0;
    [[maybe_unused]] const auto written = write (wakeWrite, &byte, 1);
}
} // namespace

void quitAppCleanlyOnTerminationSignal()
{
    int ends[2];

    if (wakeRead >= 0 || pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    wakeRead = ends[0];
    wakeWrite = ends[1];

    juce::LinuxEventLoop::registerFdCallback (wakeRead, [] (int fd)
    {
        char byte;

        while (read (fd, &byte, 1) > 0)
        {
        }

        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset (&action.sa_mask);
    sigaction (SIGTERM, &action, nullptr);
}
