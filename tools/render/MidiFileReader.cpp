/*
 * Parses a Standard MIDI File held in memory into a Song. The header is checked first; then each
 * MTrk chunk is read by a TrackReader that appends channel messages and sysex to song.events,
 * tempo changes to song.tempoChanges and time and key signatures to song.signatures, all stamped
 * with absolute ticks. All byte access goes through ByteReader, which refuses any read past its
 * range, and each track gets a reader of exactly its own chunk, so a damaged track cannot read
 * into the next. The first problem ends the parse with a message naming the track and byte offset;
 * after all tracks, the three lists are stably sorted by tick.
 */
#include "MidiFileReader.h"

#include "InputFile.h"

#include <algorithm>
#include <optional>

namespace midifilereader
{
namespace
{
    constexpr juce::uint8 metaStatus = 0xff, sysexStatus = 0xf0, escapeStatus = 0xf7;
    constexpr juce::uint8 endOfTrackType = 0x2f, tempoType = 0x51, timeSignatureType = 0x58, keySignatureType = 0x59;
    // These are the body lengths the standard fixes for each of these meta types; any other length
    // is refused.
    constexpr juce::uint32 tempoLength = 3, timeSignatureLength = 4, keySignatureLength = 2;

    // Packs four characters big-endian so the result compares directly with a chunk type read by
    // readBigEndian (4, ...): "MThd" becomes 0x4d546864.
    constexpr juce::uint32 chunkId (const char (&name)[5]) noexcept
    {
        return (juce::uint32) (juce::uint8) name[0] << 24 | (juce::uint32) (juce::uint8) name[1] << 16
             | (juce::uint32) (juce::uint8) name[2] << 8 | (juce::uint32) (juce::uint8) name[3];
    }

    /** Bounds-checked reading over a range of the file; offsets count from the start of the file. */
    class ByteReader
    {
    public:
        // position counts from begin; base is added only when an offset is reported in a message.
        ByteReader (const juce::uint8* begin, size_t length, size_t offsetInFile) noexcept
            : data (begin), size (length), base (offsetInFile) {}

        bool atEnd() const noexcept { return position >= size; }
        // position never passes size, because every advance checks remaining() or atEnd() first,
        // so this subtraction cannot wrap.
        size_t remaining() const noexcept { return size - position; }
        size_t fileOffset() const noexcept { return base + position; }
        const juce::uint8* current() const noexcept { return data + position; }

        // Looks without consuming, so readEvent can leave a data byte in place when running status
        // applies.
        bool peek (juce::uint8& value) const noexcept
        {
            if (atEnd())
                return false;

            value = data[position];
            return true;
        }

        bool read (juce::uint8& value) noexcept
        {
            if (! peek (value))
                return false;

            ++position;
            return true;
        }

        bool skip (size_t count) noexcept
        {
            if (remaining() < count)
                return false;

            position += count;
            return true;
        }

        // Reads the most significant byte first: 00 00 01 e0 gives 480.
        bool readBigEndian (int numBytes, juce::uint32& value) noexcept
        {
            if (remaining() < (size_t) numBytes)
                return false;

            value = 0;

            for (int i = 0; i < numBytes; ++i)
                value = value << 8 | data[position++];

            return true;
        }

        /** A variable-length number of at most four bytes, the most the standard allows. */
        bool readVariableLength (juce::uint32& value) noexcept
        {
            value = 0;

            for (int i = 0; i < 4; ++i)
            {
                juce::uint8 byte = 0;

                if (! read (byte))
                    return false;

                value = value << 7 | (byte & 0x7f);

                if ((byte & 0x80) == 0)
                    return true;
            }

            return false;
        }

        /** The next count bytes as a reader of their own; nothing when fewer remain. */
        std::optional<ByteReader> take (size_t count) noexcept
        {
            if (remaining() < count)
                return std::nullopt;

            ByteReader part (data + position, count, base + position);
            position += count;
            return part;
        }

    private:
        const juce::uint8* data;
        size_t size, base, position = 0;
    };

    juce::String hex (juce::uint32 byte)
    {
        // Pads to two digits, so 5 shows as 0x05.
        return "0x" + juce::String::toHexString ((int) byte).paddedLeft ('0', 2);
    }

    juce::Result failAt (int track, size_t offset, const juce::String& problem)
    {
        return juce::Result::fail ("track " + juce::String (track) + ", byte " + juce::String ((juce::int64) offset) + ": " + problem);
    }

    /** A track's events, read one by one onto the song's merged lists. */
    class TrackReader
    {
    public:
        TrackReader (ByteReader trackBytes, int trackNumber, Song& target)
            : bytes (trackBytes), number (trackNumber), song (target) {}

        // Stops at the end-of-track event or at the end of the chunk, whichever comes first. Bytes
        // after end-of-track are ignored, and a track without that event is still accepted. The
        // last tick reached, including the delta of end-of-track, can extend song.endTick.
        juce::Result read()
        {
            while (! bytes.atEnd() && ! ended)
                if (auto result = readEvent(); result.failed())
                    return result;

            song.endTick = std::max (song.endTick, tick);
            return juce::Result::ok();
        }

    private:
        juce::Result readEvent()
        {
            // Recorded before the delta is read, so a failure points at the start of the whole
            // event.
            eventStart = bytes.fileOffset();
            juce::uint32 delta = 0;

            if (! bytes.readVariableLength (delta))
                return fail ("a delta time that is cut short or longer than four bytes");

            tick += delta;
            juce::uint8 status = 0;

            if (! bytes.peek (status))
                return fail ("the track ends after a delta time, without its event");

            // A byte of 0x80 or more is a new status and is consumed. A smaller byte is the first
            // data byte of a message that reuses running status, so it stays for
            // readChannelMessage: in 90 3c 40 00 3e 40, the second note is read with status 0x90.
            if (status >= 0x80)
                bytes.skip (1);
            else if (runningStatus == 0)
                return fail ("data byte " + hex (status) + " with no status byte before it");
            else
                status = runningStatus;

            if (status == metaStatus)
                return readMeta();

            if (status == sysexStatus || status == escapeStatus)
                return readSysex (status);

            // 0xf1 to 0xfe are real-time or system common bytes, which have no place as events
            // here.
            if (status > sysexStatus)
                return fail ("status byte " + hex (status) + " cannot appear in a MIDI file");

            return readChannelMessage (status);
        }

        juce::Result readChannelMessage (juce::uint8 status)
        {
            // Meta events and sysex leave running status as it was. The standard cancels it
            // there, but files from writers that rely on it are common and still unambiguous.
            runningStatus = status;

            const auto kind = status & 0xf0;
            // Program change (0xc_) and channel pressure (0xd_) carry one data byte; every other
            // channel message carries two.
            const int dataBytes = kind == 0xc0 || kind == 0xd0 ? 1 : 2;
            juce::uint8 data[2] {};

            for (int i = 0; i < dataBytes; ++i)
            {
                if (! bytes.read (data[i]))
                    return fail ("a message is cut short by the end of the track");

                // A byte of 0x80 or more here means the message is missing data bytes.
                if (data[i] >= 0x80)
                    return fail ("status byte " + hex (data[i]) + " where a data byte belongs");
            }

            song.events.push_back ({ tick, dataBytes == 1 ? juce::MidiMessage (status, data[0])
                                                          : juce::MidiMessage (status, data[0], data[1]) });
            return juce::Result::ok();
        }

        juce::Result readMeta()
        {
            juce::uint8 type = 0;
            juce::uint32 length = 0;

            if (! bytes.read (type) || ! bytes.readVariableLength (length))
                return fail ("a meta event is cut short by the end of the track");

            // The body is taken before it is skipped. Because of that skip, a meta event that runs
            // past its track fails whatever its type, and unknown types are passed over whole.
            const auto* body = bytes.current();

            if (! bytes.skip (length))
                return fail ("a meta event of " + juce::String (length) + " bytes runs past the end of its track");

            switch (type)
            {
                case endOfTrackType:
                    // Setting this makes read() stop, even if bytes remain in the chunk.
                    ended = true;
                    return juce::Result::ok();

                case tempoType:
                    return readTempo (body, length);

                case timeSignatureType:
                    return keepSignature (type, body, length, timeSignatureLength, "time signature");

                case keySignatureType:
                    return keepSignature (type, body, length, keySignatureLength, "key signature");

                default:
                    // Names, texts, markers: a host never sends them to a plug-in.
                    return juce::Result::ok();
            }
        }

        juce::Result readTempo (const juce::uint8* body, juce::uint32 length)
        {
            if (length != tempoLength)
                return fail ("a tempo event of " + juce::String (length) + " bytes (3 expected)");

            // Three big-endian bytes give microseconds per quarter note: 07 a1 20 is 500000, that
            // is 120 bpm.
            const int micros = body[0] << 16 | body[1] << 8 | body[2];

            // Zero is refused before it is used as a divisor.
            if (micros == 0)
                return fail ("a tempo of 0 microseconds per quarter note");

            // A tempo of 1000 microseconds per quarter note would be 60000 bpm and is refused.
            if (60.0e6 / micros > Song::fastestBpm)
                return fail ("a tempo of " + juce::String (60.0e6 / micros, 0) + " bpm (at most "
                             + juce::String (Song::fastestBpm, 0) + ")");

            song.tempoChanges.push_back ({ tick, micros });
            return juce::Result::ok();
        }

        juce::Result keepSignature (juce::uint8 type, const juce::uint8* body, juce::uint32 length,
                                    juce::uint32 expected, const char* what)
        {
            if (length != expected)
                return fail (juce::String ("a ") + what + " of " + juce::String (length) + " bytes ("
                             + juce::String (expected) + " expected)");

            // The whole meta message is rebuilt as FF, type, length, then body, so the writer can
            // copy it out unchanged. The buffer is sized for the longer of the two, the four-byte
            // time signature.
            juce::uint8 raw[3 + timeSignatureLength] { metaStatus, type, (juce::uint8) length };
            std::copy (body, body + length, raw + 3);
            song.signatures.push_back ({ tick, juce::MidiMessage (raw, 3 + (int) length) });
            return juce::Result::ok();
        }

        // The length is checked against the track before anything is copied; only 0xf0 packets are
        // kept.
        juce::Result readSysex (juce::uint8 status)
        {
            juce::uint32 length = 0;

            if (! bytes.readVariableLength (length))
                return fail ("a sysex length that is cut short or longer than four bytes");

            const auto* body = bytes.current();

            if (! bytes.skip (length))
                return fail ("a sysex of " + juce::String (length) + " bytes runs past the end of its track");

            // 0xf7 packets carry raw bytes (sysex continuations, real-time bytes) that the
            // output file could not hold as messages of their own: they are left out.
            if (status == sysexStatus)
            {
                // One extra byte holds the status in front of the body; skip has already proved
                // that length bytes exist.
                juce::HeapBlock<juce::uint8> raw (length + 1);
                raw[0] = sysexStatus;
                std::copy (body, body + length, raw.get() + 1);
                song.events.push_back ({ tick, juce::MidiMessage (raw.get(), (int) length + 1) });
            }

            return juce::Result::ok();
        }

        juce::Result fail (const juce::String& problem) const { return failAt (number, eventStart, problem); }

        ByteReader bytes;
        int number;
        Song& song;
        // This is the absolute tick from the start of this track; each delta adds to it, and it
        // starts at zero for every track.
        juce::int64 tick = 0;
        // Stays 0 until the first channel message; a data byte seen before that fails.
        juce::uint8 runningStatus = 0;
        size_t eventStart = 0;
        bool ended = false;
    };

    // Only ticks are compared, so stable_sort keeps events that share a tick in the order they
    // were appended.
    bool byTick (const Song::Event& a, const Song::Event& b) noexcept { return a.tick < b.tick; }
} // namespace

juce::Result parse (const juce::uint8* data, size_t size, Song& song)
{
    ByteReader file (data, size, 0);
    juce::uint32 chunkType = 0, headerLength = 0;

    if (! file.readBigEndian (4, chunkType) || chunkType != chunkId ("MThd"))
        return juce::Result::fail ("not a Standard MIDI File (it does not start with \"MThd\")");

    // The header chunk must declare at least six bytes. take consumes the whole declared length,
    // so any extra header bytes are skipped.
    auto header = file.readBigEndian (4, headerLength) && headerLength >= 6 ? file.take (headerLength) : std::nullopt;
    juce::uint32 format = 0, numTracks = 0, division = 0;

    if (! header || ! header->readBigEndian (2, format) || ! header->readBigEndian (2, numTracks)
        || ! header->readBigEndian (2, division))
        return juce::Result::fail ("the file header is cut short");

    if (format == 2)
        return juce::Result::fail ("format 2 files (independent patterns) are not supported, only formats 0 and 1");

    if (format > 2)
        return juce::Result::fail ("unknown file format " + juce::String (format));

    if (numTracks == 0)
        return juce::Result::fail ("the file declares no tracks");

    if (format == 0 && numTracks != 1)
        return juce::Result::fail ("a format 0 file holds one track, this one declares " + juce::String (numTracks));

    // When the top bit of the division is clear, the value is ticks per quarter note: 0x01e0 is
    // 480.
    if ((division & 0x8000) != 0)
        return juce::Result::fail ("timed in SMPTE frames; only files timed in ticks per quarter note are supported");

    if (division == 0)
        return juce::Result::fail ("a resolution of 0 ticks per quarter note");

    song.ticksPerQuarter = (int) division;

    // track counts only MTrk chunks, advancing after each one is read. Unknown chunks do not count
    // toward numTracks, and chunks after the last declared track are never read.
    for (int track = 1; track <= (int) numTracks;)
    {
        const auto chunkStart = file.fileOffset();
        juce::uint32 length = 0;

        // Running out of bytes before numTracks tracks have been read fails, even if unknown
        // chunks were present.
        if (! file.readBigEndian (4, chunkType) || ! file.readBigEndian (4, length))
            return juce::Result::fail ("the file ends after " + juce::String (track - 1) + " of its "
                                       + juce::String (numTracks) + " tracks");

        const auto chunk = file.take (length);

        if (! chunk)
            return juce::Result::fail ("the chunk at byte " + juce::String ((juce::int64) chunkStart) + " declares "
                                       + juce::String (length) + " bytes but only "
                                       + juce::String ((juce::int64) file.remaining()) + " follow: the file is cut short");

        // The standard asks readers to skip chunks they do not know.
        if (chunkType != chunkId ("MTrk"))
            continue;

        if (auto result = TrackReader (*chunk, track, song).read(); result.failed())
            return result;

        ++track;
    }

    // Checked only once every track is read, since each track folds its own end into song.endTick.
    if (song.endTick > lastTick)
        return juce::Result::fail ("the file runs to tick " + juce::String (song.endTick) + "; at most "
                                   + juce::String (lastTick) + " are supported");

    // Tracks were read one after another; merging keeps, at equal ticks, track order and the
    // order within each track.
    std::stable_sort (song.events.begin(), song.events.end(), byTick);
    std::stable_sort (song.signatures.begin(), song.signatures.end(), byTick);
    std::stable_sort (song.tempoChanges.begin(), song.tempoChanges.end(),
                      [] (const Song::TempoChange& a, const Song::TempoChange& b) { return a.tick < b.tick; });
    return juce::Result::ok();
}

// readInputFile's messages already name the file; parse's messages get the path prefixed here.
juce::Result read (const juce::File& file, Song& song)
{
    juce::MemoryBlock bytes;

    if (auto result = readInputFile (file, largestFile, "MIDI file", bytes); result.failed())
        return result;

    if (auto result = parse (static_cast<const juce::uint8*> (bytes.getData()), bytes.getSize(), song); result.failed())
        return juce::Result::fail (file.getFullPathName() + ": " + result.getErrorMessage());

    return juce::Result::ok();
}
} // namespace midifilereader
