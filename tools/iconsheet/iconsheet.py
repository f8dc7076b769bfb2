#!/usr/bin/env python3
"""Contact sheet of every icon: each SVG under resources/Sprites/Icons drawn at 64 px with its name.

Usage: tools/iconsheet/iconsheet.py [OUT.png]   (default: tools/iconsheet/contact_sheet.png)

Runs headless through ImageMagick's montage; the icons are plain shapes (no text, no filters), so
its built-in SVG renderer draws them as the game does.
"""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICONS = os.path.join(ROOT, "resources", "Sprites", "Icons")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tools", "iconsheet", "contact_sheet.png")
    montage = shutil.which("montage")
    if montage is None:
        print("iconsheet: ImageMagick's montage is not installed", file=sys.stderr)
        return 1
    icons = sorted(f for f in os.listdir(ICONS) if f.endswith(".svg"))
    if not icons:
        print("iconsheet: no icons under " + ICONS, file=sys.stderr)
        return 1
    cmd = [montage, "-background", "#DDE3EA", "-label", "%t", "-pointsize", "9"]
    cmd += [os.path.join(ICONS, f) for f in icons]
    cmd += ["-tile", "10x", "-geometry", "64x64+8+8", out]
    result = subprocess.run(cmd)
    if result.returncode != 0:
        return result.returncode
    print("iconsheet: %d icons -> %s" % (len(icons), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
