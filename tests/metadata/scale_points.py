#!/usr/bin/env python3
"""Checks what an LV2 host reads of the stepped parameters: each word at its own value, in the
parameter's own range. Reads the bundle's dsp.ttl through sordi, the LV2 project's parser.

Usage: scale_points.py BUNDLE_DIR
"""

import re
import subprocess
import sys
from pathlib import Path

EXPECTED = {
    "transpose": {-24: "-24", -1: "-1", 0: "0", 12: "+12", 24: "+24"},
    "autoWalkSpeed": {0: "Whole", 1: "Half", 2: "Quarter", 3: "8th", 4: "16th", 5: "32nd"},
    "autoWalkUnit": {0: "Straight", 1: "Dotted", 2: "Triplet"},
    "autoWalkEnabled": {0: "Off", 1: "On"},
    "leadMode": {0: "Off", 1: "On"},
    "modWheelToVel": {0: "Off", 1: "On"},
}

TRIPLE = re.compile(r'^(\S+) <([^>]+)> (.+) \.$')


def triples(dsp):
    ntriples = subprocess.run(["sordi", "-o", "ntriples", str(dsp)], check=True, capture_output=True, text=True).stdout
    for line in ntriples.splitlines():
        match = TRIPLE.match(line)
        if match:
            yield match.groups()


def literal(text):
    return text.split('"')[1] if text.startswith('"') else text


def main(argv):
    bundle = Path(argv[1])
    facts = list(triples(bundle / "dsp.ttl"))
    by_subject = {}
    for subject, predicate, obj in facts:
        by_subject.setdefault(subject, []).append((predicate, obj))

    problems = []
    for parameter, expected in EXPECTED.items():
        subject = next((s for s in by_subject if s.endswith("#" + parameter + ">") or s.endswith("/" + parameter + ">")
                        or s.endswith(":" + parameter + ">")), None)
        if subject is None:
            problems.append(f"{parameter}: not in dsp.ttl")
            continue
        points = {}
        for predicate, obj in by_subject[subject]:
            if predicate.endswith("#scalePoint"):
                point = dict((p.rsplit("#", 1)[-1], literal(o)) for p, o in by_subject.get(obj, []))
                points[round(float(point["value"]))] = point["label"]
            if predicate.endswith("#portProperty"):
                problems.append(f"{parameter}: port property {obj} on a parameter")
        for value, label in expected.items():
            if points.get(value) != label:
                problems.append(f"{parameter}: {label!r} expected at {value}, found {points.get(value)!r}")

    for problem in problems:
        print(problem)
    print("scale points as expected" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
