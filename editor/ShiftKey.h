#pragma once

/** Whether Shift is down right now, asked of the system rather than taken from the last event,
    so that it follows the key without keyboard focus. The one place the editor polls the
    keyboard: Windows asks GetAsyncKeyState, other systems the framework's real-time modifiers. */
bool isShiftKeyDownNow();
