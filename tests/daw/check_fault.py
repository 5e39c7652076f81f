#!/usr/bin/env python3
"""Puts a stand-in for a faulty plug-in (scripts/zorbanel_fault.lua, samples beyond full scale)
where Zorbanel goes and checks that the session run fails at once: at its first play, found by
the probe after the plug-in, never retried.

Usage: check_fault.py WORK
"""

import json
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def main(work):
    work = Path(work)
    done = subprocess.run([sys.executable, str(HERE / "run_session.py"), "Lua", "Zorbanel Test Fault",
                           str(work / "no-plugins"), str(work)], capture_output=True, text=True)
    runs = json.loads((work / "runs.json").read_text()) if (work / "runs.json").exists() else []
    plays = [run for run in runs if run["script"] == "play_session.lua"]
    failures = []
    if done.returncode != 1:
        failures.append(f"the run ended with exit status {done.returncode}, not 1")
    if len(plays) != 1:
        failures.append(f"the session was played {len(plays)} times, not once")
    elif "beyond full scale" not in plays[0]["outcome"]:
        failures.append(f"the play ended: {plays[0]['outcome']}")
    if failures:
        print("\n".join(failures), f"\nruns: {runs}\n{done.stderr}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
