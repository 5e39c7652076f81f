/*
 * Reads Shift from the framework's real-time modifiers, not the last event.
 */
#include "editor/ShiftKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool isShiftKeyDownNow()
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown();
}
