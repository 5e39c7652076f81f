"""What the Ardour tests play and set, shared by the session driver and the checks."""

from midi_region import TICKS_PER_BEAT

SAMPLE_RATE = 48000
# At 125 beats per minute one of Ardour's 1920 ticks per beat is exactly 12 samples, so every
# note of the region lies on a whole sample.
TEMPO = 125
SAMPLES_PER_TICK = SAMPLE_RATE * 60 // (TEMPO * TICKS_PER_BEAT)
BEAT = TICKS_PER_BEAT

VELOCITY = 100


def note_on(note):
    return (0x90, note, VELOCITY)


def note_off(note):
    return (0x80, note, 0)


# The region, in ticks from the session start. First a walk with the default C major scale: the
# anchor C4, E4 walks two scale keys up, and after E4's release D4 walks one more. Then two
# single notes, each after silence, whose tones start on their own.
REGION = [
    (1 * BEAT, note_on(60)),
    (1 * BEAT + BEAT // 2, note_on(64)),
    (2 * BEAT, note_off(64)),
    (2 * BEAT + BEAT // 4, note_on(62)),
    (3 * BEAT, note_off(62)),
    (3 * BEAT + BEAT // 2, note_off(60)),
    (5 * BEAT + 100, note_on(67)),
    (5 * BEAT + 100 + BEAT // 2, note_off(67)),
    (7 * BEAT + 333, note_on(72)),
    (7 * BEAT + 333 + BEAT // 2, note_off(72)),
]
REGION_LENGTH = 9 * BEAT
# Played and exported up to here: the region and the last tone's release.
SESSION_END = REGION_LENGTH * SAMPLES_PER_TICK

# Set through Ardour's controls before the session is saved, as plain values. Transpose moves
# every walked note, so the played notes show the plug-in restored it; auto walk and lead mode
# stay off so the walk below holds, and mod wheel to velocity, which only auto walk ticks use,
# goes on to show a switch restored.
SET_VALUES = {"Transpose": 2, "Auto Walk Speed": 5, "Auto Walk Unit": 2, "Auto Walk": 0, "Synth Lead Mode": 0,
              "Mod Wheel to Velocity": 1}
DEFAULT_VALUES = {"Transpose": 0, "Auto Walk Speed": 3, "Auto Walk Unit": 0, "Auto Walk": 0, "Synth Lead Mode": 0,
                  "Mod Wheel to Velocity": 0}
RANGES = {"Transpose": (-24, 24), "Auto Walk Speed": (0, 5), "Auto Walk Unit": (0, 2), "Auto Walk": (0, 1),
          "Synth Lead Mode": (0, 1), "Mod Wheel to Velocity": (0, 1)}


def control_value(plugin_format, label, value):
    """What Ardour's control reads for a plain value: LV2 properties hold the value itself,
    VST3 parameters are normalised to 0 … 1."""
    if plugin_format == "LV2":
        return float(value)
    low, high = RANGES[label]
    return (value - low) / (high - low)

# Samples of silence after which sound counts as starting again (50 ms), as the probe counts.
SILENCE_BEFORE_START = 2400

OVERLAP = SAMPLE_RATE * 2 // 1000  # a legato walk ends the old note 2 ms after the new one starts


def at(ticks):
    return ticks * SAMPLES_PER_TICK


# What the plug-in sends, in samples of the track's time: transpose +2 puts the anchor on D4
# (62); E4, two scale keys from the anchor's key, walks two keys on to F4 (65), and D4, one key
# from it, one more to G4 (67). Each walk ends the note before it after the overlap.
WALKED = [
    (at(1 * BEAT), note_on(62)),
    (at(1 * BEAT + BEAT // 2), note_on(65)),
    (at(1 * BEAT + BEAT // 2) + OVERLAP, note_off(62)),
    (at(2 * BEAT), note_off(65)),
    (at(2 * BEAT + BEAT // 4), note_on(67)),
    (at(3 * BEAT), note_off(67)),
    (at(5 * BEAT + 100), note_on(69)),
    (at(5 * BEAT + 100 + BEAT // 2), note_off(69)),
    (at(7 * BEAT + 333), note_on(74)),
    (at(7 * BEAT + 333 + BEAT // 2), note_off(74)),
]

# The walked notes that start after silence, and where each one's tone is held alone:
# (note-on sample, end of the held part).
TONES = [(at(1 * BEAT), at(1 * BEAT + BEAT // 2)),
         (at(5 * BEAT + 100), at(5 * BEAT + 100 + BEAT // 2)),
         (at(7 * BEAT + 333), at(7 * BEAT + 333 + BEAT // 2))]
TONE_PEAK = 0.3 * VELOCITY / 127
# The test tone's release after its note-off (processor/SineSynth.h), and a margin for the block
# that ends it: after that nothing may sound.
TONE_RELEASE = SAMPLE_RATE // 10
SILENT_FROM = max(sample for sample, message in WALKED if message[0] == 0x80) + TONE_RELEASE + SAMPLE_RATE // 100
# Below this the export counts as silent (−100 dB).
SILENCE = 1e-5

# The parameters' IDs in the plug-in's saved state, which holds their plain values.
PARAMETER_IDS = {"Transpose": "transpose", "Auto Walk Speed": "autoWalkSpeed", "Auto Walk Unit": "autoWalkUnit",
                 "Auto Walk": "autoWalkEnabled", "Synth Lead Mode": "leadMode", "Mod Wheel to Velocity": "modWheelToVel"}
