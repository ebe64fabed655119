#!/usr/bin/env python3
"""Writes Kelbo's SVG picture sources into assets/Images and the picture
manifest (resource path + raster size) into tools/art/manifest.txt.

    python3 tools/art/make_art.py          # regenerate
    python3 tools/art/make_art.py --check  # fail if committed files differ

The SVGs are committed; the build only needs rsvg-convert, not Python.
"""

import os
import sys

# Keep the source tree free of __pycache__ folders.
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(HERE, "manifest.txt")


def collect():
    pics = []
    seen = set()

    def emit(p):
        if p.res in seen:
            raise SystemExit("duplicate picture " + p.res)
        seen.add(p.res)
        pics.append(p)

    characters.build(emit)
    ui.build(emit)
    return pics


def manifest_text(pics):
    lines = ["# resource-path pixel-width pixel-height (written by make_art.py)"]
    for p in sorted(pics, key=lambda q: q.res):
        lines.append("%s %d %d" % (p.res, p.px[0], p.px[1]))
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    pics = collect()
    files = {os.path.join(ASSETS, p.res + ".svg"): p.svg() for p in pics}
    files[MANIFEST] = manifest_text(pics)
    stale = []
    for fn, content in sorted(files.items()):
        old = None
        if os.path.exists(fn):
            with open(fn, encoding="utf-8") as f:
                old = f.read()
        if old == content:
            continue
        if check:
            stale.append(os.path.relpath(fn, ROOT))
            continue
        os.makedirs(os.path.dirname(fn), exist_ok=True)
        with open(fn, "w", encoding="utf-8") as f:
            f.write(content)
    # SVGs under assets/Images that the generator no longer makes.
    known = set(files)
    for dirpath, _, names in os.walk(os.path.join(ASSETS, "Images")):
        for name in names:
            fn = os.path.join(dirpath, name)
            if name.endswith(".svg") and fn not in known:
                if check:
                    stale.append(os.path.relpath(fn, ROOT) + " (not generated)")
                else:
                    os.remove(fn)
    if check:
        if stale:
            print("out of date; run tools/art/make_art.py:\n  " + "\n  ".join(stale))
            return 1
        print("%d pictures up to date" % len(pics))
    return 0


if __name__ == "__main__":
    sys.exit(main())
