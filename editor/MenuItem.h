#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One entry of a DropdownMenu: an item that can be chosen, a separator, or an item that opens
    a submenu of its own. */
struct MenuItem
{
    juce::String caption;
    juce::String prefix; ///< drawn before the caption, two spaces apart
    int itemId = 0;
    bool ticked = false;
    bool enabled = true;
    bool isSeparator = false;
    std::vector<MenuItem> subItems;

    bool hasSubmenu() const noexcept { return ! subItems.empty(); }

    /** The text drawn for the item. */
    juce::String label() const { return prefix.isNotEmpty() ? prefix + "  " + caption : caption; }
};
