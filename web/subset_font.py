#!/usr/bin/env python3
"""Cuts a font down to the characters the game can show.

usage: subset_font.py FONT OUT DIR...

Keeps every character found in the text files under the given folders
(scene layouts, tables, the sources' string literals), all of ASCII, kana,
CJK punctuation and the full-width forms, so that names typed or made up at
run time from kana still render.
"""
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".json", ".csv", ".txt", ".cpp", ".h"}
RANGES = [(0x20, 0x7E), (0x3000, 0x303F), (0x3040, 0x309F), (0x30A0, 0x30FF), (0xFF00, 0xFFEF), (0x2010, 0x2027)]


def characters(folders):
    chars = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    for lo, hi in RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    return {c for c in chars if ord(c) >= 0x20}


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    font, out, folders = argv[1], argv[2], argv[3:]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in characters(folders)])
    sub.subset(loaded)
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, out, options)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
