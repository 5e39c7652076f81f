#pragma once

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/** The built LV2 binary driven through the bare LV2 C interface, the way a host such as Ardour
    or jalv drives it: only the ports a test connects are connected, and everything the plug-in
    writes to its atom output is kept for the test to read. */
class Lv2Instance
{
public:
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 48000.0;

    /** Instantiates the plug-in; check isValid() before use. */
    Lv2Instance();
    ~Lv2Instance();

    bool isValid() const noexcept { return handle != nullptr; }

    /** Port indices of the LV2 as its metadata declares them. */
    enum Port : uint32_t
    {
        audioOutLeft = 0,
        audioOutRight = 1,
        atomIn = 2,
        atomOut = 3,
        latency = 4,
        freeWheeling = 5,
        enabled = 6
    };

    /** Connects the ports a host must connect: the audio outputs and both atom ports. */
    void connectRequiredPorts();

    /** Runs one block after queueing raw MIDI messages at the given sample positions. */
    struct TimedMidi
    {
        uint32_t position;
        std::vector<uint8_t> bytes;
    };
    void run (const std::vector<TimedMidi>& midi = {});

    /** The patch:Set messages of the last run, as property URI → value. */
    std::map<std::string, float> parameterValuesSent() const;

    /** The MIDI messages of the last run. */
    std::vector<std::vector<uint8_t>> midiSent() const;

    const std::vector<float>& audioOut (int channel) const { return channel == 0 ? left : right; }

    /** Restores the state the framework's LV2 wrapper keeps: the plug-in's own state block, in
        the text form the wrapper stores. */
    bool restoreState (const std::string& wrapperStateText);

    LV2_URID map (const std::string& uri);

private:
    std::vector<const LV2_Atom_Event*> eventsOut() const;

    std::map<std::string, LV2_URID> urids;
    LV2_URID_Map uridMap { this, [] (LV2_URID_Map_Handle self, const char* uri)
                           { return static_cast<Lv2Instance*> (self)->map (uri); } };

    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;

    std::vector<uint64_t> atomInStorage, atomOutStorage;
    std::vector<float> left, right;

    struct Features;
    std::unique_ptr<Features> features;
};
