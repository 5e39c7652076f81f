#include "editor/TerminationSignal.h"

void quitAppCleanlyOnTerminationSignal()
{
    // Windows ends an app by closing its window, which the app saves its state for.
}
