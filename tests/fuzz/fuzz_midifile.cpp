// Standard MIDI Files given to zorbanel-render.

#include "FuzzSupport.h"
#include "MidiFileReader.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    Song song;
    midifilereader::parse (data, size, song);
    return 0;
}
