#include "editor/TerminationSignal.h"

void quitAppCleanlyOnTerminationSignal()
{
    // Windows and macOS end an app through its window or its application object, both of which
    // the framework's app already turns into a normal quit that saves the state.
}
