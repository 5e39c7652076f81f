#!/usr/bin/env python3
"""Corrects the Turtle files the framework writes into the LV2 bundle.

Debian's JUCE 7.0.5 writes a few statements that the LV2 specifications do not allow. Each
correction below changes only what no host loads differently, so that `lv2_validate` passes.
The build runs this on the freshly written files after every link. A correction whose text is
missing fails the build: the framework's output has changed and the correction needs a fresh look.

Usage: correct_metadata.py BUNDLE_DIR
"""

import re
import sys
from pathlib import Path


class FrameworkOutputChanged(Exception):
    pass


def replace_once(text, old, new, why):
    if text.count(old) != 1:
        raise FrameworkOutputChanged(f"expected once: {old!r} ({why})")
    return text.replace(old, new)


def define_program_key(manifest):
    """The default preset stores the program under a key no vocabulary defines; declaring it
    (a property with a label) keeps the preset as it is."""
    match = re.search(r"<([^<>\s]+:Program)>", manifest)
    if match is None:
        raise FrameworkOutputChanged("no program key in the default preset")
    return (manifest.rstrip("\n") + "\n\n"
            f"<{match.group(1)}>\n"
            "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;\n"
            "\trdfs:label \"Program\" .\n")


def declare_project(dsp):
    """doap:maintainer and doap:release describe a doap:Project."""
    return replace_once(dsp, "\ta lv2:Plugin ;\n", "\ta lv2:Plugin , doap:Project ;\n",
                        "maintainer and release need a project")


def drop_empty_mailbox(dsp):
    """An empty foaf:mbox resolves to the Turtle file's own address, which hosts show as the
    author's e-mail."""
    return replace_once(dsp, "\t\tfoaf:mbox <> ;\n", "", "empty mailbox")


def drop_no_user_resize_extension(ui):
    """ui:noUserResize is a feature, not extension data; the UI still answers for it."""
    return replace_once(ui, "\t\tui:noUserResize ,\n", "", "noUserResize is not extension data")


def drop_options_interface_feature(ui):
    """opts:interface is extension data (listed as such already), not a feature."""
    return replace_once(ui, "\t\topts:interface ,\n\t\topts:options ;", "\t\topts:options ;",
                        "options interface is not a feature")


PARAMETER_BLOCK = re.compile(r"(?m)^plug:\S+\n\ta lv2:Parameter ;\n.*?\.\n", re.S)


def stepped_parameters_in_their_own_range(dsp):
    """The framework gives a stepped parameter's scale points normalised values (0 ... 1) while
    its range is the real one (-24 ... 24), so a host would show each word at the wrong value;
    and it marks the parameter lv2:enumeration (lv2:toggled for a switch), port properties that
    an lv2:Parameter may not have. The points get their real values; the port properties go."""
    def correct(block):
        if "lv2:scalePoint" not in block:
            return block
        minimum = float(re.search(r"lv2:minimum (\S+) ;", block).group(1))
        maximum = float(re.search(r"lv2:maximum (\S+?)\s*;", block).group(1))
        points = re.findall(r"rdf:value (\S+) ;", block)
        steps = len(points) - 1

        def real_value(match):
            index = points.index(match.group(1))
            return f"rdf:value {round(minimum + (maximum - minimum) * index / steps):d} ;"

        block = re.sub(r"\tlv2:portProperty lv2:enumeration[^;]*;\n", "", block)
        return re.sub(r"rdf:value (\S+) ;", real_value, block)

    corrected, found = PARAMETER_BLOCK.subn(lambda m: correct(m.group(0)), dsp)
    if found == 0 or "lv2:portProperty lv2:enumeration" in corrected:
        raise FrameworkOutputChanged("stepped parameters not found as expected")
    return corrected


CORRECTIONS = {
    "manifest.ttl": [define_program_key],
    "dsp.ttl": [declare_project, drop_empty_mailbox, stepped_parameters_in_their_own_range],
    "ui.ttl": [drop_no_user_resize_extension, drop_options_interface_feature],
}


def correct_bundle(bundle):
    for name, corrections in CORRECTIONS.items():
        path = bundle / name
        text = path.read_text(encoding="utf-8")
        for correct in corrections:
            text = correct(text)
        path.write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        correct_bundle(Path(argv[1]))
    except (OSError, FrameworkOutputChanged) as error:
        print(f"correct_metadata.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
