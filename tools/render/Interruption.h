#pragma once

/** Ctrl-C and SIGTERM ask the render to stop, so it can remove its temporary files; a second
    signal ends the program at once. */
void stopOnInterrupt();
bool wasInterrupted() noexcept;
