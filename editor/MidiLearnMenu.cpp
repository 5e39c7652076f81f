/*
 * Builds and shows the MIDI-learn menu for the transpose value. items gives the learn toggle, plus
 * a clear entry only while a controller is bound. showMidiLearnMenu captures the armed state and
 * controller at opening, then writes the chosen action to the processor's atomics.
 */
#include "editor/MidiLearnMenu.h"

#include "editor/DropdownMenu.h"
#include "editor/PluginEditor.h"
#include "ui/FigmaElement.h"
#include "ui/FigmaRenderer.h"

namespace midilearnmenu
{
std::vector<MenuItem> items (bool armed, int controller)
{
    std::vector<MenuItem> list;

    MenuItem learn;
    learn.caption = armed ? "Cancel MIDI Learn" : "MIDI Learn";
    learn.itemId = toggleLearn;
    list.push_back (learn);

    // A negative controller means none is bound, so no clear entry is offered.
    if (controller >= 0)
    {
        MenuItem clear;
        clear.caption = "Clear MIDI CC " + juce::String (controller);
        clear.itemId = clearController;
        list.push_back (clear);
    }

    return list;
}
} // namespace midilearnmenu

void PluginEditor::showMidiLearnMenu (FigmaElement& value)
{
    auto& p = *pluginProcessor;
    const bool armed = p.midiLearnArmed;
    const int controller = p.transposeMidiCC;

    auto* menu = new DropdownMenu();

    // Writes the opposite of the state seen at opening, whatever the audio thread did since.
    menu->onResult = [&p, armed] (int id, bool)
    {
        if (id == midilearnmenu::toggleLearn)
            p.midiLearnArmed.exchange (! armed);
        else if (id == midilearnmenu::clearController)
            p.transposeMidiCC.exchange (-1);
    };

    showMenu (*menu, value.getScreenBounds().getBottomLeft(), midilearnmenu::items (armed, controller));
}
