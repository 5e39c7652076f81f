#pragma once

#include "editor/MenuItem.h"

#include <vector>

/** The MIDI-learn menu of the transpose value, for the learn state read when it opens. */
namespace midilearnmenu
{
enum ItemId
{
    toggleLearn = 1,
    clearController = 2
};

/** "MIDI Learn" (or "Cancel MIDI Learn" while armed), then "Clear MIDI CC n" while a
    controller is bound. */
std::vector<MenuItem> items (bool armed, int controller);
} // namespace midilearnmenu
