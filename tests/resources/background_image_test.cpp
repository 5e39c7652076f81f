#include "ResourceFiles.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// The background is drawn at twice the canvas size so it stays sharp on scaled windows.
TEST (BackgroundImage, DecodesAtTwiceTheCanvasSize)
{
    const auto image = juce::ImageFileFormat::loadFrom (resourceFile ("background.png"));
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1600);
    EXPECT_EQ (image.getHeight(), 828);
}
