#!/usr/bin/env python3
"""Screenshots of the battle effects, made by the game itself.

Plays the historic scenario headless, the computer on both sides, watched
from the Japanese flagship with a fixed seed. The script arms one
`shot-effect` of each kind (planes launching, a salvo's flash, splashes, a
hit's burst), so each is taken the first time such an effect holds the
screen. Writes docs/screenshots/effect_*.png. (A burning ship is in the look
views of tools/look_shots.py.)

    tools/effect_shots.py [BUILD_DIR [OUT_DIR]]   (default: build docs/screenshots)
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.environ.get("EFFECT_SHOTS_OUT", os.path.join(ROOT, "docs", "screenshots"))
WAITS = 1500
SEED = int(os.environ.get("EFFECT_SHOTS_SEED", "1"))
KINDS = ["planes", "flash", "splash", "burst"]


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else OUT
    game = os.path.join(build, "tarvik")
    work = tempfile.mkdtemp(prefix="effect_shots.")
    try:
        # Armed before the last start-up answer, so the dawn launch is caught.
        script = "Y N N N N N".split()
        script += ["shot-effect effect_%s.png %s" % (k, k) for k in KINDS]
        script += ["N"]
        script += ["Space"] * WAITS
        with open(os.path.join(work, "script"), "w") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run([game, "--headless", "--dir", os.path.join(build, "game"), "--seed",
                        str(SEED), "--script", "script"], cwd=work, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        os.makedirs(out, exist_ok=True)
        found = 0
        for k in KINDS:
            path = os.path.join(work, "effect_%s.png" % k)
            if os.path.exists(path):
                shutil.copy(path, os.path.join(out, "effect_%s.png" % k))
                print("effect_%s.png" % k)
                found += 1
            else:
                print("no %s effect was seen" % k)
        return 0 if found == len(KINDS) else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
