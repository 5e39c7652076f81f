#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <sys/types.h>

/** A program as a user starts it from the desktop: a process of its own, with the test
    process's environment (the test's home, so its settings files are the test's own) and no JACK
    server started for it unless it is the server. Its window is found, and closed, through the
    X server, as a window manager does it. */
class DesktopProcess
{
public:
    /** Starts the program, found on the PATH unless named by its path; what it prints goes to the
        log file when one is given. */
    DesktopProcess (const juce::String& executable, const juce::StringArray& arguments = {}, const juce::File& log = {});

    /** Ends the process by force if a test left it running. */
    ~DesktopProcess();

    bool hasStarted() const noexcept { return pid > 0; }

    /** The process's window on screen, once it is shown; empty before. */
    juce::Rectangle<int> windowBounds() const;

    /** What a window manager's close button does: asks the window to close (WM_DELETE_WINDOW). */
    bool closeWindow() const;

    /** What a session's logout or `kill` does: SIGTERM. */
    void terminate() const;

    /** The exit status, once the process has ended by itself within the time; nothing when it
        ended by a signal or is still running. */
    std::optional<int> waitForExit (int timeoutMilliseconds);

private:
    pid_t pid = -1;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (DesktopProcess)
};
