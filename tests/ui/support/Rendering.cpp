/*
 * Helpers that paint into a fresh, cleared ARGB image and then read or save the result.
 * renderComponent reuses renderImage and shifts the origin so that the requested area's top-left
 * corner lands at the image's corner.
 */
#include "support/Rendering.h"

juce::Image renderImage (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

juce::Image renderComponent (juce::Component& component, juce::Rectangle<int> area)
{
    return renderImage (area.getWidth(), area.getHeight(), [&] (juce::Graphics& g)
    {
        g.setOrigin (-area.getPosition());
        component.paintEntireComponent (g, true);
    });
}

juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

void writePng (const juce::Image& image, const juce::File& file)
{
    // The old file is deleted first because FileOutputStream appends to a file that already
    // exists, so a shorter PNG would otherwise keep stale trailing bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
