#pragma once

/** Makes the Standalone app end as its window's close button ends it (saving the plug-in's state
    for the next start, exiting normally) when the system asks it to end: SIGTERM on Linux, as a
    session's logout or `kill` sends it. Windows asks a window to close instead, which the app
    already handles. Call on the message thread; calls after the first do nothing. */
void quitAppCleanlyOnTerminationSignal();
