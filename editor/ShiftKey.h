#pragma once

/** Whether Shift is down right now, asked of the framework's real-time modifier query rather
    than taken from the last event, so that it follows the key without keyboard focus. The one
    place the editor polls the keyboard. */
bool isShiftKeyDownNow();
