#!/usr/bin/env python3
"""Puts a stand-in for a faulty plug-in (scripts/zorbanel_fault.lua, samples beyond full scale)
where Zorbanel goes and checks that the session run fails at once: at the first play Ardour gets
through, found by the probe after the plug-in, never retried. (Plays Ardour itself stopped are
retried before it.)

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
    completed = [run for run in runs if run["script"] == "play_session.lua" and run["exit_status"] == 0]
    failures = []
    if done.returncode != 1:
        failures.append(f"the run ended with exit status {done.returncode}, not 1")
    if len(completed) != 1:
        failures.append(f"Ardour got through {len(completed)} plays of the session, not one")
    elif "beyond full scale" not in completed[0]["outcome"] or runs[-1] is not completed[0]:
        failures.append(f"the play Ardour got through ended: {completed[0]['outcome']}, and was not the last run")
    if failures:
        print("\n".join(failures), f"\nruns: {runs}\n{done.stderr}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
