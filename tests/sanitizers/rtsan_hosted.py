#!/usr/bin/env python3
"""Sorts the RealtimeSanitizer reports of the hosted plug-ins (a log written with
halt_on_error=0) by where each call came from, and fails when any came from our code.

The sanitizer's suppressions name any frame of a stack, so a framework wrapper that locks or
allocates in the very function that calls our processBlock cannot be suppressed without hiding
our code beneath it (and matching them costs a symbolized stack per call, not per report). Here
a report is the framework's when every frame between the intercepted
call and the host's call into the plug-in is the framework's, the VST3 SDK's or the C++ library's;
it is ours otherwise. The framework's reports are listed per module, so the Zorbanel binaries
can be held against the pass-through plug-in of the same framework.

    rtsan_hosted.py LOG
"""
import collections
import functools
import re
import subprocess
import sys

FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (.*?)(?: \((/[^ +)]+)(?:\+(0x[0-9a-f]+))?\)| [^ ]+:\d+|$)", re.M)
FRAMEWORK = re.compile(r"^(void |bool |int |float |non-virtual thunk to |virtual thunk to )?"
                       r"(juce::|Steinberg::|std::|operator new|operator delete|__|pthread_|malloc|calloc|realloc|free)")
# Where the plug-in's binary starts: the host's call into a wrapper.
HOST = re.compile(r"juce::(VST3PluginInstance|lv2_host)::|TestBody")


# Link-time optimisation gives a function it also calls through a local alias a second name,
# ".LTHUNK<n>", which the symbolizer may report instead of the real one.
LTO_THUNK = re.compile(r"^\.LTHUNK\d+")


@functools.lru_cache(maxsize=None)
def named_symbols(module):
    """The module's functions by address, without the link-time thunks' aliases."""
    listing = subprocess.run(["nm", "-C", "--defined-only", module], capture_output=True, text=True).stdout
    symbols = {}
    for line in listing.splitlines():
        address, kind, name = (line.split(" ", 2) + ["", ""])[:3]
        if kind in ("t", "T", "W", "w", "i") and not LTO_THUNK.match(name):
            symbols.setdefault(int(address, 16), re.sub(r" \[clone [^]]*\]$", "", name))
    return symbols


def real_name(function, module, offset):
    """The function's own name where the symbolizer gave its link-time thunk's alias."""
    if not LTO_THUNK.match(function) or not module or not offset:
        return function
    symbols = named_symbols(module)
    start = max((a for a in symbols if a <= int(offset, 16)), default=None)
    return symbols[start] if start is not None else function


def reports(text):
    for chunk in text.split("ERROR: RealtimeSanitizer")[1:]:
        call = re.search(r"`([^`]+)`", chunk)
        frames = [(real_name(function, module, offset), module)
                  for function, module, offset in FRAME.findall(chunk.split("SUMMARY:")[0])]
        yield (call.group(1) if call else "?"), frames


def main():
    text = open(sys.argv[1], errors="replace").read()
    ours, framework = collections.Counter(), collections.Counter()

    for call, frames in reports(text):
        inside = []
        for function, module in frames:
            if HOST.search(function):
                break
            inside.append((function, module))

        plugin = next((module.rsplit("/", 1)[-1] for _, module in inside if module.endswith(".so")
                       and "libc" not in module and "libstdc++" not in module), "the host")
        names = [re.sub(r"\(.*", "", f) for f, _ in inside if f != call]
        site = " < ".join(names[:3]) or "(the host's own call)"

        if any(not FRAMEWORK.match(f) for f in names):
            ours[(plugin, call, site)] += 1
        else:
            framework[(plugin, call, site)] += 1

    for title, found in (("The framework's own", framework), ("Our code's", ours)):
        print(f"{title}: {sum(found.values())}")
        for (plugin, call, site), n in sorted(found.items()):
            print(f"  {plugin}: {call} in {site} ({n})")

    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main())
