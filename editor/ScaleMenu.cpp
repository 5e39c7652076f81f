/*
 * Builds the on-screen keyboard's scale menu and turns a picked item back into a key map choice.
 * showScaleMenu reads the processor's key map once and names it in the header. It lists scale and
 * root submenus with the current ones ticked. On a result it maps the item id through choiceFor
 * against that same snapshot, then asks the processor to choose the result.
 */
#include "editor/ScaleMenu.h"

#include "editor/DropdownMenu.h"
#include "editor/PluginEditor.h"

namespace scalemenu
{
namespace
{
    // The pitch classes C … B, the span of root item ids that starts at firstRoot.
    constexpr int rootCount = 12;

    MenuItem choiceItem (const juce::String& caption, int id, bool ticked)
    {
        MenuItem item;
        item.caption = caption;
        item.itemId = id;
        item.ticked = ticked;
        return item;
    }
} // namespace

juce::String title (std::optional<scales::Choice> current)
{
    return current.has_value() ? scales::nameOf (*current) : juce::String ("Custom");
}

std::vector<MenuItem> items (std::optional<scales::Choice> current)
{
    MenuItem scale;
    scale.caption = "Scale";
    scale.itemId = scaleSubmenu;

    // Each scale's id is firstScale plus its table index; an item is ticked only when a current
    // choice exists and its scale is i, so a custom key map ticks nothing.
    for (int i = 0; i < (int) scales::table.size(); ++i)
        scale.subItems.push_back (choiceItem (scales::table[(size_t) i].name, firstScale + i, current && current->scale == i));

    MenuItem root;
    root.caption = "Root";
    root.itemId = rootSubmenu;

    for (int i = 0; i < rootCount; ++i)
        root.subItems.push_back (choiceItem (scales::rootName (i), firstRoot + i, current && current->root == i));

    return { scale, root };
}

std::optional<scales::Choice> choiceFor (int itemId, std::optional<scales::Choice> current)
{
    // With no current choice, a default-constructed Choice supplies the half that was not picked.
    const auto kept = current.value_or (scales::Choice {});

    // For example, with current D Dorian, item 203 keeps Dorian's index and sets root 3.
    if (itemId >= firstScale && itemId < firstScale + (int) scales::table.size())
        return scales::Choice { itemId - firstScale, kept.root };

    if (itemId >= firstRoot && itemId < firstRoot + rootCount)
        return scales::Choice { kept.scale, itemId - firstRoot };

    // The submenu ids 1 and 2, and any id outside both ranges, choose nothing.
    return {};
}
} // namespace scalemenu

void PluginEditor::showScaleMenu (juce::Point<int> screenPosition)
{
    auto& p = *pluginProcessor;
    const auto current = p.describeKeyMap();

    auto* menu = new DropdownMenu();
    menu->headerText = scalemenu::title (current);
    menu->headerAlwaysShown = true;

    // The choice is made from the key map seen at opening, which the menu shows.
    menu->onResult = [&p, current] (int id, bool)
    {
        if (const auto choice = scalemenu::choiceFor (id, current))
            p.chooseScale (*choice);
    };

    showMenu (*menu, screenPosition, scalemenu::items (current));
}
