#pragma once

#include "ui/FigmaRenderer.h"

/** Has the renderer place a FilmstripSlider inside the element of that name as it loads its
    layout, drawing the element's sprite frames. An element that is not a continuous control, or
    whose sprite did not load, gets none. Call before loadLayout. */
void addFilmstripSlider (FigmaRenderer& renderer, const juce::String& elementName);

/** Sprite sliders for the layout's two wheels, as the editor shows them. */
void addWheelSliders (FigmaRenderer& renderer);
