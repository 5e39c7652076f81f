"""Ardour 7's headless programs, run with their configuration, caches and the plug-in's settings
file inside one folder."""

import os
import subprocess
import sys
from pathlib import Path

ARDOUR_LIB = Path("/usr/lib/ardour7")
HERE = Path(__file__).resolve().parent


class ScriptFailed(Exception):
    """A session script or tool reported an error: running it again would not help."""


class PluginFault(ScriptFailed):
    """What the plug-in did, or a crash while the plug-in was torn down: never retried."""


class ArdourCrashed(Exception):
    """Ardour died or hung on its own before the script's report was complete."""


def _text(output):
    return output.decode(errors="replace") if isinstance(output, bytes) else (output or "")


class Ardour:
    def __init__(self, home, lv2_path, vst3_path):
        home = Path(home)
        # Every run of a session script: {"script", "exit_status", "outcome"}.
        self.runs = []
        self.env = dict(os.environ)
        self.env.update({
            "HOME": str(home),
            "XDG_CONFIG_HOME": str(home / ".config"),
            "XDG_CACHE_HOME": str(home / ".cache"),
            "XDG_DATA_HOME": str(home / ".local" / "share"),
            "XDG_STATE_HOME": str(home / ".local" / "state"),
            # What Debian's ardour7-lua wrapper sets, with this folder added to the data path:
            # Ardour finds Lua DSP scripts in its scripts/ and export presets in its export/.
            "LD_LIBRARY_PATH": str(ARDOUR_LIB),
            "ARDOUR_DATA_PATH": f"{HERE}:/usr/share/ardour7",
            "ARDOUR_CONFIG_PATH": "/etc/ardour7",
            "ARDOUR_DLL_PATH": str(ARDOUR_LIB),
            "VAMP_PATH": str(ARDOUR_LIB / "vamp"),
            "LV2_PATH": str(lv2_path),
            "VST3_PATH": str(vst3_path),
        })

    def _run(self, command, timeout):
        """The exit status (None after a timeout) and the output."""
        try:
            done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired as expired:
            return None, _text(expired.stdout) + _text(expired.stderr)
        return done.returncode, done.stdout + done.stderr

    def scan_vst3(self, bundle, timeout=60):
        """Ardour's Lua session knows a VST3 only from the scanner's cache."""
        status, output = self._run([str(ARDOUR_LIB / "ardour-vst3-scanner"), "-q", "-f", str(bundle)], timeout)
        if status != 0:
            raise ScriptFailed(f"ardour-vst3-scanner: exit status {status}\n{output}")

    def lua(self, script, report, *args, timeout=120):
        """Runs a Lua session script and returns the fields of each line of its report, up to the
        session's closing.

        Ardour 7.3's headless session runs some signal handlers on whichever thread emits them
        and now and then corrupts its heap, so it may crash or hang while it works: that run is
        Ardour's (ArdourCrashed, to be retried). Once the script closes the session, Ardour tears
        the plug-in down; a crash or hang from there on, or any exit status but 0 after a
        complete report, may be the plug-in's and fails at once."""
        report = Path(report)
        report.unlink(missing_ok=True)
        status, output = self._run([str(ARDOUR_LIB / "luasession"), str(HERE / script), str(report), *map(str, args)],
                                   timeout)
        lines = [line.split("\t") for line in report.read_text().splitlines()] if report.exists() else []
        ending = "no end (hung)" if status is None else f"exit status {status}"

        def outcome(failure, what):
            self.runs.append({"script": script, "exit_status": status, "outcome": what})
            return failure(f"{script}: {what} ({ending})\n{output}")

        if "\nError: " in "\n" + output:
            raise outcome(ScriptFailed, "the script reported an error")
        if lines[-1:] == [["closing"]]:
            raise outcome(PluginFault, "Ardour stopped while closing the session and the plug-in")
        if lines[-1:] != [["end"]]:
            raise outcome(ArdourCrashed, "Ardour stopped before the session was closed")
        if status != 0:
            raise outcome(PluginFault, "Ardour ended with a failure after closing the session")
        self.runs.append({"script": script, "exit_status": status, "outcome": "complete"})
        return [fields for fields in lines[:-1] if fields != ["closing"]]

    def fault(self, failure, what):
        """A failure found in what the last complete run made, noted as that run's outcome."""
        self.runs[-1]["outcome"] = what
        return failure(what)


def with_retries(step, attempts):
    """Runs the step until Ardour gets through it, at most the given number of times. Only
    Ardour's own crashes are retried; a plug-in fault ends the run at the first attempt."""
    for attempt in range(1, attempts + 1):
        try:
            return step()
        except ArdourCrashed as crash:
            print(f"attempt {attempt} of {attempts}: {crash}", file=sys.stderr)
            if attempt == attempts:
                raise
