#pragma once

#include "RenderOptions.h"

#include <functional>

/** Everything a command line asks for: read the song and the state, play them through the
    processor, write the outputs. The outputs appear only when all of it succeeded.

    progress, when set, is told the fraction done now and then and stops the run by returning
    false. */
juce::Result runRender (const RenderOptions& options, const std::function<bool (double)>& progress);
