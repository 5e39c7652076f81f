#include "support/TestHome.h"

#include <cstdlib>

void keepSettingsInTestHome()
{
    setenv ("XDG_CONFIG_HOME", testHome().getFullPathName().toRawUTF8(), 1);
}
