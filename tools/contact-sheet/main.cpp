// Renders every frame of every embedded sprite into one PNG for reviewing the art:
//     zorbanel_contact_sheet <output.png>
#include "ContactSheet.h"
#include "SpriteCatalogue.h"

#include "ui/FigmaRenderer.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    // Exactly one argument, the output path, is accepted; anything else prints usage and returns
    // 2, which differs from the 1 returned for a write failure.
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output.png>\n";
        return 2;
    }

    // Font loading and drawing below run while this initialiser lives, which is until main
    // returns.
    juce::ScopedJuceInitialiser_GUI juce;

    FigmaRenderer renderer;
    renderer.loadFonts();
    const auto sheet = renderContactSheet (renderer, spriteCatalogue (renderer));

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // The file is deleted first because FileOutputStream appends to an existing file instead of
    // replacing it.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << output.getFullPathName() << " (" << sheet.getWidth() << " x " << sheet.getHeight() << ")\n";
    return 0;
}
