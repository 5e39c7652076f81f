#!/usr/bin/env python3
"""Runs the plug-in in Ardour 7 headless and writes what Ardour showed and played into
WORK/results.json for the checks in check_session.py.

Usage: run_session.py FORMAT PLUGIN_ID BUNDLE_FOLDER WORK
  FORMAT         LV2 or VST3
  PLUGIN_ID      the plug-in's URI or name, as Ardour knows it
  BUNDLE_FOLDER  the folder holding the built bundle (LV2_PATH or VST3_PATH)
  WORK           a folder of the build tree, emptied first
"""

import json
import shutil
import sys
from pathlib import Path

import saved_state
import scenario
import wave_file
from ardour import Ardour, ArdourCrashed, PluginFault, ScriptFailed, with_retries
from midi_region import SessionFile

NAME = "zorbanel"
# Each step runs again when Ardour crashes or hangs on its own (see Ardour.lua in ardour.py).
ATTEMPTS = 8


def controls(report, when):
    return {fields[2]: float(fields[3]) for fields in report if fields[:2] == ["control", when]}


def create(ardour, work, plugin_format, plugin_id):
    session = work / NAME
    shutil.rmtree(session, ignore_errors=True)
    values = [f"{label}={scenario.control_value(plugin_format, label, value)}"
              for label, value in scenario.SET_VALUES.items()]
    report = ardour.lua("create_session.lua", work / "create.report", session, NAME, plugin_format, plugin_id, *values,
                        timeout=60)

    session_file = SessionFile(session, NAME)
    session_file.set_tempo(scenario.TEMPO)
    session_file.set_session_range(scenario.SAMPLE_RATE, scenario.SESSION_END)
    session_file.add_midi_region("Walk", "walk.mid", scenario.REGION, scenario.REGION_LENGTH)
    session_file.save()
    return report


def play(ardour, work):
    exports = work / "export"
    shutil.rmtree(exports, ignore_errors=True)
    exports.mkdir()
    report = ardour.lua("play_session.lua", work / "play.report", work / NAME, NAME, scenario.SESSION_END, exports,
                        timeout=90)
    (exported,) = exports.glob("*.wav")
    # The probe after the plug-in saw every sample the plug-in made: any beyond full scale or no
    # number is the plug-in's fault, whatever the export holds.
    made = int(next(f[2] for f in report if f[:2] == ["beyond-full-scale", "after"]))
    if made:
        raise ardour.fault(PluginFault, f"the plug-in's output held {made} samples beyond full scale or no number")
    # With the plug-in's output clean, such samples in the export are Ardour's: 7.3 now and then
    # writes into memory it has freed.
    for channel in (0, 1):
        if not all(abs(sample) <= 1.0 for sample in wave_file.read_channel(exported, channel)):
            raise ardour.fault(ArdourCrashed, f"the export's channel {channel + 1} holds samples beyond full "
                                              "scale or no number, which the plug-in's output did not")
    return report, exported


def results(plugin_format, created, played, exported):
    first = {fields[0]: fields[1:] for fields in created}
    return {
        "format": plugin_format,
        "strict_io": first["strict-io"] == ["true"],
        "plugin_outputs": dict(zip(("audio", "midi"), map(int, first["plugin-outputs"]))),
        "track_outputs": dict(zip(("audio", "midi"), map(int, first["track-outputs"]))),
        "controls": {"new-instance": controls(created, "new-instance"), "set": controls(created, "set"),
                     "reload": controls(played, "reload")},
        "playback_latency": int(next(f[1] for f in played if f[0] == "playback-latency")),
        "peaks": {f[1]: int(f[2]) / 1e6 for f in played if f[0] == "peak"},
        "probes": {where: [list(map(int, f[2:])) for f in played if f[:2] == ["probe", where]]
                   for where in ("before", "after")},
        "export": str(exported),
    }


def main(plugin_format, plugin_id, bundle_folder, work):
    work = Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)

    ardour = Ardour(work / "home", bundle_folder, bundle_folder)
    if plugin_format == "VST3":
        ardour.scan_vst3(Path(bundle_folder) / "Zorbanel.vst3")

    try:
        created = with_retries(lambda: create(ardour, work, plugin_format, plugin_id), ATTEMPTS)
        played, exported = with_retries(lambda: play(ardour, work), ATTEMPTS)
    finally:
        # Every run of Ardour, with why it ended, for a look at what was retried.
        (work / "runs.json").write_text(json.dumps(ardour.runs, indent=1))
    outcome = results(plugin_format, created, played, exported)
    outcome["runs"] = ardour.runs
    if plugin_format == "LV2":
        # Ardour 7.3's controls never read an LV2's values back; the plug-in's own state shows them.
        try:
            outcome["saved_state"] = saved_state.parameters(work / NAME, NAME, plugin_id)
        except (OSError, ValueError, saved_state.StateUnreadable) as unreadable:
            outcome["saved_state"] = {"unreadable": str(unreadable)}
    (work / "results.json").write_text(json.dumps(outcome, indent=1))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    try:
        sys.exit(main(*sys.argv[1:]))
    except (ScriptFailed, ArdourCrashed) as failure:
        print(failure, file=sys.stderr)
        sys.exit(1)
