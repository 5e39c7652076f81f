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


class ArdourCrashed(Exception):
    """Ardour died or hung before the script's report was complete."""


def _text(output):
    return output.decode(errors="replace") if isinstance(output, bytes) else (output or "")


class Ardour:
    def __init__(self, home, lv2_path, vst3_path):
        home = Path(home)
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
        """Runs a Lua session script and returns the fields of each line of its report.

        Ardour 7.3's headless session runs some signal handlers on whichever thread emits them
        and now and then corrupts its heap, so it may crash or hang at any point. A report that
        ends in "end" is complete, whatever the process did after writing it."""
        report = Path(report)
        report.unlink(missing_ok=True)
        status, output = self._run([str(ARDOUR_LIB / "luasession"), str(HERE / script), str(report), *map(str, args)],
                                   timeout)
        if "\nError: " in "\n" + output:
            raise ScriptFailed(f"{script}:\n{output}")
        lines = [line.split("\t") for line in report.read_text().splitlines()] if report.exists() else []
        if not lines or lines[-1] != ["end"]:
            ending = "no end" if status is None else f"exit status {status}"
            raise ArdourCrashed(f"{script} stopped before the end of its report ({ending})\n{output}")
        if status != 0:
            print(f"{script}: Ardour ended with exit status {status} after a complete report", file=sys.stderr)
        return lines[:-1]


def with_retries(step, attempts):
    """Runs the step until Ardour gets through it, at most the given number of times."""
    for attempt in range(1, attempts + 1):
        try:
            return step()
        except ArdourCrashed as crash:
            print(f"attempt {attempt} of {attempts}: {crash}", file=sys.stderr)
            if attempt == attempts:
                raise
