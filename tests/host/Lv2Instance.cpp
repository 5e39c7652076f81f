/*
 * Loads the LV2 binary under test with dlopen and drives it through its raw descriptor, playing
 * the host's side by hand. The URID table behind map is shared by the features given at
 * instantiation, by run when it builds atom sequences, and by the readers that decode the output,
 * so each URI keeps one ID across them all. Once isValid holds, connectRequiredPorts must come
 * before run. run fills the input sequence, sets the output capacity and calls the plug-in.
 * eventsOut, parameterValuesSent and midiSent then read what that last run wrote.
 */
#include "host/Lv2Instance.h"
#include "host/LoadedLibraries.h"
#include "host/PluginLocations.h"
#include "realtime/RealtimeStretch.h"

// The SDK's headers come with the framework, not ours to hold to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wzero-as-null-pointer-constant"
#pragma GCC diagnostic ignored "-Wparentheses"
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#pragma GCC diagnostic pop

#include <dlfcn.h>

#include <cstring>

namespace
{
// The size of each atom port's buffer. The buffers are held in uint64_t storage, so sequences get
// the 8-byte alignment LV2 atoms need.
constexpr size_t atomBufferBytes = 64 * 1024;

LV2_Atom_Sequence* sequenceIn (std::vector<uint64_t>& storage)
{
    return reinterpret_cast<LV2_Atom_Sequence*> (storage.data());
}
} // namespace

struct Lv2Instance::Features
{
    explicit Features (Lv2Instance& owner)
    {
        const auto intType = owner.map (LV2_ATOM__Int);
        // Each option points at a member of this Features object, which lives as long as the
        // instance. The array ends with an entry that has no key and no value, as an LV2 options
        // list must.
        options = { { LV2_OPTIONS_INSTANCE, 0, owner.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlock },
                    { LV2_OPTIONS_INSTANCE, 0, owner.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlock },
                    { LV2_OPTIONS_INSTANCE, 0, owner.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
                    { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
        features = { { LV2_URID__map, &owner.uridMap },
                     { LV2_OPTIONS__options, options.data() },
                     { LV2_BUF_SIZE__boundedBlockLength, nullptr } };
        // Null-terminated, as instantiate expects; the pointers into features stay valid because
        // the vector is never resized after this.
        list = { &features[0], &features[1], &features[2], nullptr };
    }

    // The block-length bounds match the fixed block run passes, and the sequence size matches the
    // atom buffers.
    int32_t maxBlock = blockSize, minBlock = 1, sequenceSize = (int32_t) atomBufferBytes;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> features;
    std::vector<const LV2_Feature*> list;
};

// features is built last, after urids and uridMap exist, because its constructor maps URIs and
// points at uridMap.
Lv2Instance::Lv2Instance()
    : atomInStorage (atomBufferBytes / sizeof (uint64_t)),
      atomOutStorage (atomBufferBytes / sizeof (uint64_t)),
      left ((size_t) blockSize),
      right ((size_t) blockSize),
      features (std::make_unique<Features> (*this))
{
    const auto folder = juce::File (PluginLocations::lv2Folder()).getChildFile ("Zorbanel.lv2");
    const auto bundle = folder.getFullPathName().toStdString() + "/";
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than mid-run;
    // RTLD_LOCAL keeps its symbols out of the global namespace.
    library = dlopen ((bundle + "libZorbanel.so").c_str(), RTLD_NOW | RTLD_LOCAL);

    // Only the copy under test may be in the process, or what runs could be another one.
    if (library == nullptr || ! librariesLoadedOutside ("libZorbanel.so", folder).isEmpty())
        return;

    const auto entry = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    // Only descriptor index 0 is used; a missing entry point or descriptor leaves handle null, so
    // isValid is false.
    descriptor = entry != nullptr ? entry (0) : nullptr;

    if (descriptor != nullptr)
        handle = descriptor->instantiate (descriptor, sampleRate, bundle.c_str(), features->list.data());
}

Lv2Instance::~Lv2Instance()
{
    // An instance that never got a handle has nothing to tear down.
    if (handle != nullptr)
    {
        descriptor->deactivate (handle);
        descriptor->cleanup (handle);
    }

    // The framework's message thread and leak checks live in the library: it stays loaded, as
    // hosts keep plug-in libraries loaded.
}

LV2_URID Lv2Instance::map (const std::string& uri)
{
    // emplace leaves an existing entry alone, so a seen URI keeps its ID, and new ones get the
    // table's size plus one. The first URI gets 1, the second 2, and the first again gets 1; 0 is
    // never handed out.
    return urids.emplace (uri, (LV2_URID) urids.size() + 1).first->second;
}

void Lv2Instance::connectRequiredPorts()
{
    // Each audio output holds exactly blockSize floats, the frame count run passes.
    descriptor->connect_port (handle, audioOutLeft, left.data());
    descriptor->connect_port (handle, audioOutRight, right.data());
    descriptor->connect_port (handle, atomIn, atomInStorage.data());
    descriptor->connect_port (handle, atomOut, atomOutStorage.data());
    descriptor->activate (handle);
}

void Lv2Instance::run (const std::vector<TimedMidi>& midi)
{
    auto* in = sequenceIn (atomInStorage);
    in->atom.type = map (LV2_ATOM__Sequence);
    // The type is set first, since clearing only resets the size to an empty sequence body.
    lv2_atom_sequence_clear (in);

    for (const auto& m : midi)
    {
        // Rounded up to whole 8-byte words: a 16-byte event header plus 3 MIDI bytes gives
        // (16+3+7)/8 = 3 words.
        std::vector<uint64_t> event ((sizeof (LV2_Atom_Event) + m.bytes.size() + 7) / 8);
        auto* e = reinterpret_cast<LV2_Atom_Event*> (event.data());
        e->time.frames = m.position;
        e->body.type = map (LV2_MIDI__MidiEvent);
        e->body.size = (uint32_t) m.bytes.size();
        std::memcpy (e + 1, m.bytes.data(), m.bytes.size());
        // Capacity is the buffer minus the sequence's atom header; an event that no longer fits is
        // not appended.
        lv2_atom_sequence_append_event (in, (uint32_t) atomBufferBytes - sizeof (LV2_Atom), e);
    }

    // The host tells the plug-in the room it has in the atom size of the output.
    auto* out = sequenceIn (atomOutStorage);
    out->atom.type = map (LV2_ATOM__Chunk);
    out->atom.size = (uint32_t) (atomBufferBytes - sizeof (LV2_Atom));

    {
        const RealtimeStretch audioThread;
        descriptor->run (handle, blockSize);
    }
}

std::vector<const LV2_Atom_Event*> Lv2Instance::eventsOut() const
{
    std::vector<const LV2_Atom_Event*> events;
    const auto* out = reinterpret_cast<const LV2_Atom_Sequence*> (atomOutStorage.data());

    // The SDK's LV2_ATOM_SEQUENCE_FOREACH, written out: its expansion would bring the SDK's
    // warnings into this file.
    for (auto* event = lv2_atom_sequence_begin (&out->body); ! lv2_atom_sequence_is_end (&out->body, out->atom.size, event);
         event = lv2_atom_sequence_next (event))
        events.push_back (event);

    return events;
}

std::map<std::string, float> Lv2Instance::parameterValuesSent() const
{
    // at looks up without adding, so a URI never mapped throws std::out_of_range instead of
    // getting a new ID.
    const auto find = [this] (const std::string& uri) { return urids.at (uri); };
    std::map<std::string, float> values;

    for (const auto* event : eventsOut())
    {
        if (event->body.type != find (LV2_ATOM__Object))
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != find (LV2_PATCH__Set))
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // The key/pointer pairs end with 0; a key the object lacks leaves its pointer null.
        lv2_atom_object_get (object, find (LV2_PATCH__property), &property, find (LV2_PATCH__value), &value, 0);

        if (property == nullptr || value == nullptr || value->type != find (LV2_ATOM__Float))
            continue;

        // The property's body is a URID, turned back into its URI by a linear search of the table.
        const auto urid = reinterpret_cast<const LV2_Atom_URID*> (property)->body;

        for (const auto& [uri, id] : urids)
            if (id == urid)
                values[uri] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }

    return values;
}

std::vector<std::vector<uint8_t>> Lv2Instance::midiSent() const
{
    std::vector<std::vector<uint8_t>> messages;

    for (const auto* event : eventsOut())
        if (event->body.type == urids.at (LV2_MIDI__MidiEvent))
        {
            // The MIDI bytes follow the event header directly, body.size of them.
            const auto* bytes = reinterpret_cast<const uint8_t*> (event + 1);
            messages.emplace_back (bytes, bytes + event->body.size);
        }

    return messages;
}

bool Lv2Instance::restoreState (const std::string& wrapperStateText)
{
    const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));

    if (state == nullptr)
        return false;

    struct Stored
    {
        Lv2Instance& self;
        const std::string& text;
    } stored { *this, wrapperStateText };

    // Having no captures, the lambda converts to the C retrieve function pointer; the Stored
    // object, passed as the handle, carries the instance and the text.
    const auto retrieve = [] (LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
    {
        auto& s = *static_cast<Stored*> (h);

        // Only the "<URI>:StateString" key is answered; any other key gets null, which the plug-in
        // sees as no stored value.
        if (key == s.self.map (std::string (ZORBANEL_LV2_URI) + ":StateString"))
        {
            *size = s.text.size() + 1;
            *type = s.self.map (LV2_ATOM__String);
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            // The reported size counts the terminating null, and the pointer stays valid because
            // wrapperStateText outlives the restore call.
            return s.text.c_str();
        }

        return nullptr;
    };

    // The call passes no flags and no features, and only LV2_STATE_SUCCESS counts as restored.
    return state->restore (handle, retrieve, &stored, 0, nullptr) == LV2_STATE_SUCCESS;
}
