#pragma once

#include <cstddef>

/** Whether font file data can be made into a typeface. JUCE 7 on Linux dereferences a null face
    when FreeType rejects the data, so the data is tried with FreeType first there; elsewhere the
    framework reports failure itself and every file counts as loadable. */
bool isLoadableFontData (const void* data, size_t size);
