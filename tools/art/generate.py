#!/usr/bin/python3
"""Writes every embedded resource the plug-in draws from: the layout and theme documents,
the sprite art and the background. Run with Debian's python3 (fonttools and cairo).

    /usr/bin/python3 tools/art/generate.py --out resources/
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import layout_document  # noqa: E402
import sprite_buttons  # noqa: E402
import sprite_keys  # noqa: E402
import sprite_markers  # noqa: E402
import sprite_panels  # noqa: E402
import sprite_steppers  # noqa: E402
import sprite_wheels  # noqa: E402
import theme_document  # noqa: E402
from fonts import FontBook  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def resources(book):
    files = {
        "figma-elements.json": layout_document.document(book),
        "theme.json": theme_document.document(),
        "background.png": background.render(book),
    }
    files.update(sprite_buttons.files(book))
    files.update(sprite_panels.files(book))
    files.update(sprite_steppers.files(book))
    files.update(sprite_markers.files(book))
    files.update(sprite_keys.files())
    files.update(sprite_wheels.files())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder to write the resources into")
    parser.add_argument("--fonts", default=os.path.join(REPO, "resources", "fonts"),
                        help="folder holding the installed font files (scripts/install-fonts.sh)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, content in sorted(resources(FontBook(args.fonts)).items()):
        data = content.encode("utf-8") if isinstance(content, str) else content
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
