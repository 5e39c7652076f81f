#pragma once

#include "editor/MenuItem.h"
#include "processor/NamedScales.h"

#include <optional>
#include <vector>

/** The on-screen keyboard's menu: picks the key map by a scale and a root, and names the key
    map in force in its header. A key map no scale makes is "Custom". */
namespace scalemenu
{
/** A scale's item is firstScale + its index in the table, a root's firstRoot + its pitch class. */
enum ItemId
{
    scaleSubmenu = 1,
    rootSubmenu = 2,
    firstScale = 100,
    firstRoot = 200
};

/** "C Major", "D Dorian" or "Custom". */
juce::String title (std::optional<scales::Choice> current);

/** "Scale" with the table's names and "Root" with C … B, the current scale and root ticked. */
std::vector<MenuItem> items (std::optional<scales::Choice> current);

/** The key map an item asks for: the chosen half with the other half kept. A custom key map has
    neither, so a root gives that root's major scale and a scale goes on C, as the default key
    map does. None for an id that is no choice. */
std::optional<scales::Choice> choiceFor (int itemId, std::optional<scales::Choice> current);
} // namespace scalemenu
