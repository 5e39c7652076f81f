#!/usr/bin/env python3
"""One check of what Ardour showed and played, from the results run_session.py wrote.

Usage: check_session.py WORK CHECK
"""

import json
import sys
from pathlib import Path

import scenario
import wave_file

MIDI_MESSAGE, SOUND_START = 1, 2
# How far a tone may start from its note-on and still count as that note's tone.
NEAR = 2048
# The test tone must start this close to the sample of its note-on.
ONSET_TOLERANCE = 2


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def track_time(results, where, kind):
    """The probe's entries of one kind, in the track's time: Ardour runs a track ahead of its
    transport by the track's playback latency, so that its output lines up at the master bus."""
    latency = results["playback_latency"]
    return [(sample + latency, tuple(data)) for k, sample, *data in results["probes"][where] if k == kind]


def is_note(message):
    return message[0] & 0xE0 == 0x80


def notes(entries):
    return [(sample, message) for sample, message in entries if is_note(message)]


def check_walked_notes(results):
    region = [(scenario.at(ticks), message) for ticks, message in scenario.REGION]
    fed = notes(track_time(results, "before", MIDI_MESSAGE))
    expect(fed == region, f"Ardour fed the plug-in {fed}, not the region's notes {region} "
                          f"{results['playback_latency']} samples ahead of its transport")
    walked = notes(track_time(results, "after", MIDI_MESSAGE))
    expect(walked == scenario.WALKED, f"the plug-in sent {walked}, expected {scenario.WALKED}")


def check_controls(results, when, values):
    shown = results["controls"][when]
    expected = {label: scenario.control_value(results["format"], label, value) for label, value in values.items()}
    wrong = {label: shown.get(label) for label, value in expected.items()
             if shown.get(label) is None or abs(shown[label] - value) > 1e-4}
    expect(not wrong, f"Ardour's controls read {shown} ({when}), expected {expected}")


def check_parameters_on_a_new_instance(results):
    check_controls(results, "new-instance", scenario.DEFAULT_VALUES)


def check_parameters_after_reload(results):
    check_controls(results, "set", scenario.SET_VALUES)
    check_controls(results, "reload", scenario.SET_VALUES)


def tone_starts(results):
    """Each tone's note-on with the sound start nearest to it, in the track's time."""
    starts = [sample for sample, _ in track_time(results, "after", SOUND_START)]
    return [(on, min(starts, key=lambda s: abs(s - on), default=None)) for on, _ in scenario.TONES]


def check_test_tone_on_a_default_midi_track(results):
    expect(results["strict_io"], "the MIDI track was made without strict I/O, not as Ardour makes it by default")
    expect(results["plugin_outputs"]["audio"] == 2, f"Ardour kept {results['plugin_outputs']['audio']} of the "
                                                     "plug-in's 2 audio outputs")
    expect(results["track_outputs"]["audio"] == 2, f"the track has {results['track_outputs']['audio']} audio outputs")
    missing = [on for on, start in tone_starts(results) if start is None or abs(start - on) > NEAR]
    expect(not missing, f"no tone after the plug-in near the note-ons at {missing}")
    # Two tones overlap while a legato walk hands over; nothing louder may come out.
    peak = results["peaks"]["after"]
    expect(scenario.TONE_PEAK <= peak <= 2 * scenario.TONE_PEAK, f"the plug-in's loudest sample is {peak}")


def check_test_tone_onset(results):
    errors = [(on, None if start is None else start - on) for on, start in tone_starts(results)]
    expect(all(e is not None and abs(e) <= ONSET_TOLERANCE for _, e in errors),
           "tone onset errors in samples (first sound minus its note-on): "
           + ", ".join(f"{e} at {on}" for on, e in errors))


def check_export(results):
    exported = Path(results["export"])
    for channel in (0, 1):
        samples = wave_file.read_channel(exported, channel)
        expect(len(samples) == scenario.SESSION_END, f"the export has {len(samples)} frames, "
                                                     f"not the session's {scenario.SESSION_END}")
        starts = wave_file.sound_starts(samples, scenario.SILENCE_BEFORE_START)
        for on, held_until in scenario.TONES:
            expect(any(abs(s - on) <= NEAR for s in starts), f"no tone near {on} in channel {channel + 1}: {starts}")
            # Away from its attack and the next note, the tone holds its peak level.
            peak = max(abs(s) for s in samples[on + NEAR // 2:held_until - NEAR // 2])
            expect(abs(peak - scenario.TONE_PEAK) < 0.02 * scenario.TONE_PEAK,
                   f"the tone at {on} peaks at {peak:.4f} in channel {channel + 1}, not {scenario.TONE_PEAK:.4f}")


def check_silent_after_the_last_release(results):
    exported = Path(results["export"])
    for channel in (0, 1):
        tail = wave_file.read_channel(exported, channel)[scenario.SILENT_FROM:]
        loudest = max((abs(s) for s in tail), default=0.0)
        expect(tail and loudest < scenario.SILENCE,
               f"channel {channel + 1} still sounds after the last note's release (up to {loudest:.6f} "
               f"from sample {scenario.SILENT_FROM} on)")


def check_saved_state(results):
    saved = results["saved_state"]
    expected = {scenario.PARAMETER_IDS[label]: float(value) for label, value in scenario.SET_VALUES.items()}
    wrong = {name: saved.get(name) for name, value in expected.items()
             if saved.get(name) is None or abs(saved[name] - value) > 1e-4}
    expect(not wrong, f"the plug-in's state in the saved session holds {saved}, expected {expected}")


CHECKS = {
    "WalkedNotes": check_walked_notes,
    "ParametersOnANewInstance": check_parameters_on_a_new_instance,
    "ParametersAfterReload": check_parameters_after_reload,
    "TestToneOnADefaultMidiTrack": check_test_tone_on_a_default_midi_track,
    "TestToneOnset": check_test_tone_onset,
    "Export": check_export,
    "SilentAfterTheLastRelease": check_silent_after_the_last_release,
    "SavedState": check_saved_state,
}


def main(work, check):
    results = json.loads((Path(work) / "results.json").read_text())
    try:
        CHECKS[check](results)
    except CheckFailed as failure:
        print(f"{results['format']} in Ardour: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in CHECKS:
        print(__doc__, "CHECK is one of", ", ".join(CHECKS), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
