#include "host/DesktopProcess.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// After the framework's headers: Xlib's macros (None, Bool, Status) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
/** The top-level window whose _NET_WM_PID names the process, or 0. */
Window windowOfProcess (Display* display, pid_t pid)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* value = nullptr;

        if (XGetWindowProperty (display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &remaining, &value) == Success
            && value != nullptr)
        {
            XWindowAttributes attributes;

            if (items == 1 && (pid_t) *reinterpret_cast<unsigned long*> (value) == pid
                && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];

            XFree (value);
        }
    }

    XFree (children);
    return found;
}

/** Runs the function with a connection to the display and the app's window, when both exist.
    Other programs' windows come and go meanwhile: a request about one just gone fails, which
    Xlib's default handler would answer by ending this process. */
template <typename Function>
bool withWindow (pid_t pid, Function&& function)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    const auto window = windowOfProcess (display, pid);

    if (window != 0)
        function (display, window);

    XSync (display, False);
    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
    return window != 0;
}
/** Interns the atoms a desktop's window manager creates at its start. The framework only looks
    them up, once, when it opens the display: on a bare X server without them its windows would
    never take part in the window manager's protocols, and a close asked for would go unheard.
    Whether an earlier test happened to create them must not decide that. The connection stays
    open, as a window manager's does: an X server that loses its last client resets and forgets
    every atom. */
void createWindowManagerAtoms()
{
    static auto* const display = [] {
        auto* opened = XOpenDisplay (nullptr);

        if (opened != nullptr)
            for (const auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "WM_STATE",
                                      "WM_CHANGE_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
                XInternAtom (opened, name, False);

        return opened;
    }();

    juce::ignoreUnused (display);
}
} // namespace

DesktopProcess::DesktopProcess (const juce::String& executable, const juce::StringArray& arguments, const juce::File& log)
{
    // A JACK client would otherwise start a JACK server of its own, with the machine's sound card.
    setenv ("JACK_NO_START_SERVER", "1", 1);
    createWindowManagerAtoms();

    std::vector<std::string> words { executable.toStdString() };

    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& word : words)
        argv.push_back (word.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t output;
    posix_spawn_file_actions_init (&output);
    const auto logPath = log.getFullPathName().toStdString();

    if (log != juce::File())
    {
        posix_spawn_file_actions_addopen (&output, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2 (&output, STDOUT_FILENO, STDERR_FILENO);
    }

    if (posix_spawnp (&pid, words[0].c_str(), &output, nullptr, argv.data(), environ) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&output);
}

DesktopProcess::~DesktopProcess()
{
    // Asked to end first: a JACK server killed outright keeps its place in the machine's server
    // registry, which holds only a few, and after some runs no test server could start.
    constexpr int endingMs = 3000;

    if (pid > 0 && ! ended)
    {
        terminate();
        waitForExit (endingMs);
    }

    if (pid > 0 && ! ended)
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
}

juce::Rectangle<int> DesktopProcess::windowBounds() const
{
    juce::Rectangle<int> bounds;

    withWindow (pid, [&] (Display* display, Window window)
    {
        XWindowAttributes attributes;
        Window child = 0;
        int x = 0, y = 0;

        if (XGetWindowAttributes (display, window, &attributes) != 0
            && XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child) != 0)
            bounds = { x, y, attributes.width, attributes.height };
    });

    return bounds;
}

bool DesktopProcess::closeWindow() const
{
    return withWindow (pid, [] (Display* display, Window window)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (display, window, False, NoEventMask, &event);
        XFlush (display);
    });
}

void DesktopProcess::terminate() const
{
    if (pid > 0)
        kill (pid, SIGTERM);
}

std::optional<int> DesktopProcess::waitForExit (int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (pid > 0 && ! ended)
    {
        int status = 0;
        const auto result = waitpid (pid, &status, WNOHANG);

        if (result == pid)
        {
            ended = true;
            return WIFEXITED (status) ? std::optional<int> (WEXITSTATUS (status)) : std::nullopt;
        }

        if (result < 0 || juce::Time::getMillisecondCounterHiRes() >= end)
            return std::nullopt;

        juce::Thread::sleep (10);
    }

    return std::nullopt;
}
