/*
 * Compares a captured picture with a reference pixel by pixel, keeping the largest single-channel
 * difference and the share of pixels off by more than closeEnough. It also finds where a reference
 * sits inside a larger capture by trying every offset. describe prints both figures beside their
 * limits for failure messages.
 */
#include "host/PictureDifference.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace
{
// Takes the largest of the red, green and blue absolute differences and ignores alpha; (10,200,50)
// against (13,190,50) gives 10.
int channelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()) });
}
} // namespace

PictureDifference PictureDifference::between (const juce::Image& picture, const juce::Image& reference)
{
    // Pictures of different sizes get the largest possible difference, which fails acceptable().
    if (picture.getBounds() != reference.getBounds())
        return { 255, 1.0 };

    PictureDifference d;
    int beyond = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const int channel = channelDifference (picture.getPixelAt (x, y), reference.getPixelAt (x, y));
            d.worst = std::max (d.worst, channel);
            // A pixel counts once, however many of its channels are off.
            beyond += channel > closeEnough ? 1 : 0;
        }

    // For example, 150 pixels beyond closeEnough in an 800 × 414 picture give 150 / 331200 ≈
    // 0.00045, under the 0.001 allowed.
    d.shareBeyond = beyond / (double) (picture.getWidth() * picture.getHeight());
    return d;
}

juce::Point<int> PictureDifference::bestPlaceOf (const juce::Image& reference, const juce::Image& within)
{
    // A sparse grid of the reference's pixels tells the places apart at a fraction of the cost.
    constexpr int gridStep = 7;
    juce::Point<int> best;
    auto bestTotal = std::numeric_limits<long>::max();

    // Tries every offset where the reference fits whole; a reference larger than the picture
    // leaves best at (0, 0).
    for (int top = 0; top + reference.getHeight() <= within.getHeight(); ++top)
        for (int left = 0; left + reference.getWidth() <= within.getWidth(); ++left)
        {
            long total = 0;

            // Rows stop once the total reaches the best so far, since that place can no longer
            // win; ties keep the earliest place found.
            for (int y = 0; y < reference.getHeight() && total < bestTotal; y += gridStep)
                for (int x = 0; x < reference.getWidth(); x += gridStep)
                    total += channelDifference (reference.getPixelAt (x, y), within.getPixelAt (left + x, top + y));

            if (total < bestTotal)
            {
                bestTotal = total;
                best = { left, top };
            }
        }

    return best;
}

std::string PictureDifference::describe() const
{
    std::ostringstream text;
    text << "worst channel difference " << worst << " (at most " << worstAllowed << "), " << shareBeyond * 100.0
         << " % of pixels off by more than " << closeEnough << " (at most " << shareAllowedBeyondClose * 100.0 << " %)";
    return text.str();
}
