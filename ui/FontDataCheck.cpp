/*
 * On Linux and BSD, checks with FreeType that the bytes open as a font face; on other platforms
 * every buffer is accepted.
 */
#include "ui/FontDataCheck.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 #include <ft2build.h>
 #include FT_FREETYPE_H
#endif

bool isLoadableFontData (const void* data, size_t size)
{
   #if JUCE_LINUX || JUCE_BSD
    FT_Library library = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return false;

    FT_Face face = nullptr;
    // Face index 0 is the file's first face, and any nonzero status counts as unloadable; the face
    // and library are released either way.
    const auto loadable = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;

    if (face != nullptr)
        FT_Done_Face (face);

    FT_Done_FreeType (library);
    return loadable;
   #else
    juce::ignoreUnused (data, size);
    return true;
   #endif
}
