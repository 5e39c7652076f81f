#pragma once

#include <juce_core/juce_core.h>

/** The text of --help: synopsis, options, examples and exit statuses. */
juce::String usageText();
