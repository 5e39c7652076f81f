#pragma once

#include "property/WalkScript.h"

#include <string>

/** Plays the script through a fresh processor, then releases every key and the pedal. Returns
    what went wrong (a note left sounding, a note-off without its note-on, an event outside its
    block, a broken invariant of the walk state), or an empty string. */
std::string runWalkScript (const WalkScript& script);
