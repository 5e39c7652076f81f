#include "support/TestHome.h"

#include <cstdlib>

void keepSettingsInTestHome()
{
    const auto* home = testHome().getFullPathName().toRawUTF8();
    setenv ("XDG_CONFIG_HOME", home, 1);
    // Plug-in hosts search ~/.lv2 first, where a user's own copy of the plug-in would otherwise
    // stand in for the one under test.
    setenv ("HOME", home, 1);
}
