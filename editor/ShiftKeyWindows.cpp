#include "editor/ShiftKey.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

bool isShiftKeyDownNow()
{
    // The high bit is set while the key is down, whichever window has the focus.
    return (GetAsyncKeyState (VK_SHIFT) & 0x8000) != 0;
}
