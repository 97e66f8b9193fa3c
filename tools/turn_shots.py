#!/usr/bin/env python3
"""Screenshots of the player's turn, made by the game itself.

Plays the historic battle headless as Admiral Fletcher with a seeded die:
places Yorktown's force on the Tactical Map, then at the first turn takes the
bridge with the flagship's report, the Tactical Map, the Signal Book opened
over it with an order half composed, and the Bridge Plot, into
docs/screenshots/; last it looks out South, the way the force steams, and
keeps the flagship seen end-on (look_endon.png).

    tools/turn_shots.py [BUILD_DIR [OUT_DIR]]   (default: build docs/screenshots)
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")

SCRIPT = """Y
N
N
N
Y
N
click 233 129
Y
shot turn_bridge.png
Space
click 350 409
click 234 128
shot turn_map.png
click 100 409
click 100 120
click 100 136
shot turn_book.png
click 100 184
click 50 376
click 570 409
shot turn_plot.png
click 100 409
click 100 232
click 100 216
click 50 376
shot look_endon.png
click 180 376
"""


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else OUT
    program = os.path.join(build, "tarvik")
    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "game")
        shutil.copytree(os.path.join(build, "game"), game)
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        # The run ends at the next turn, where the script does (exit code 3).
        subprocess.run([program, "--headless", "--dir", game, "--script", script, "--seed", "1"],
                       cwd=tmp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        os.makedirs(out, exist_ok=True)
        for name in ("turn_bridge.png", "turn_map.png", "turn_book.png", "turn_plot.png", "look_endon.png"):
            shot = os.path.join(tmp, name)
            if not os.path.exists(shot):
                sys.exit("no " + name + ": the turn did not go as scripted")
            shutil.copy(shot, os.path.join(out, name))
            print(os.path.join(out, name))


if __name__ == "__main__":
    main()
