#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The walk trail's segments drawn as round-ended strokes, a dark halo under a blue core, straight
    into the pixels of one small image at the device's resolution, then laid over the picture in
    one blit. Each stroke's coverage is the share of a pixel it covers across its edge, and the
    strokes are composited one after the other as drawing them one by one would, so the overlap of
    neighbouring segments still builds the trail's density; what it saves is a stroked path, an
    edge table and a clip region per stroke. The buffers are kept from frame to frame. Message
    thread only. */
class TrailRaster
{
public:
    /** Starts a picture for a context: its device pixels per component unit, and where the
        component's origin falls between device pixels (each coordinate in 0 … 1). */
    void begin (float deviceScale, juce::Point<float> originFraction);

    /** A stroke from p to q (component units) whose halo is black at alpha × 0.25 and one and a
        half units wider than its core, which is #64c8ff at alpha × 1.4 (at most 1) and 7 × width
        wide. Strokes are drawn in the order they are added. */
    void addSegment (juce::Point<float> p, juce::Point<float> q, float alpha, float width);

    /** Lays the strokes, within the context's clip, over what the context holds. */
    void draw (juce::Graphics& g);

private:
    struct Stroke
    {
        float px, py, qx, qy; // device pixels from the picture's origin
        float haloRadius, coreRadius, haloAlpha, coreAlpha;
    };

    void rasterise (const Stroke&, juce::Rectangle<int> area);

    float scale = 1.0f;
    juce::Point<float> origin;
    std::vector<Stroke> strokes;
    std::vector<float> premultiplied; // r, g, b, a per pixel of the area drawn
    juce::Rectangle<int> area;        // device pixels from the picture's origin
    juce::Image image;
};
