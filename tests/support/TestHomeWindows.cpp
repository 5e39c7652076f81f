#include "support/TestHome.h"

void keepSettingsInTestHome()
{
    // The shared documents folder cannot be moved per process.
}
