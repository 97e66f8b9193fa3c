#!/usr/bin/env python3
"""The island seen from close by, made by the game itself.

Plays scenario 3 headless as Admiral Spruance with a seeded die, as a player
would, through the Signal Book:

1. Enterprise's force is placed in the corner of its box nearest the island;
   its first orders: "Task force steer for South 1 West 0" (the sea south of
   Tarvik), "Task force speed 30 knots" and "Game cycle 60 minutes".
2. At the first turn that finds the flagship not moving (it has reached that
   sector): "Task force steer for Tarvik", "Task force speed 10 knots" and
   "Game cycle 6 minutes". The force closes the island from the south, where
   the island's ground and runway lie just inside the reef.
3. At the first turn after that which finds the flagship not moving again
   (held off the reef), "Look N", and the view is kept as
   docs/screenshots/look_island.png.

Each stage is found from the run before it: the script is played again with
the same seed, longer each time, so the stages are where the game put them.

    tools/island_shot.py [BUILD_DIR [OUT_DIR]]   (default: build docs/screenshots)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no cache in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from look_shots import read_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")
SEED = 1
TURNS = 60  # turn waits scripted after each stage

# The clicks of a turn: the Signal Book's caption, its Send and Finish, and
# the y of each line of a book page (16 pixels a line from 120).
BOOK, SEND, FINISH = (100, 409), (50, 376), (180, 376)


def line(k):
    return 120 + 16 * k


# The orders, line by line through the book's pages.
TASK_FORCE, LOOK, GAME = line(0), line(7), line(8)
STEER, SPEED = line(0), line(1)
FOR = line(0)
SOUTH, WEST = line(1), line(1)
TARVIK = line(2)
COUNT = [line(k) for k in range(13)]
KNOTS_10, KNOTS_30 = line(4), line(10)
CYCLE_6, CYCLE_60 = line(4), line(7)
NORTH = line(2)

FIRST_ORDERS = [
    [TASK_FORCE, STEER, FOR, SOUTH, COUNT[1], WEST, COUNT[0]],
    [TASK_FORCE, SPEED, KNOTS_30],
    [GAME, CYCLE_60],
]
CLOSE_IN = [
    [TASK_FORCE, STEER, FOR, TARVIK],
    [TASK_FORCE, SPEED, KNOTS_10],
    [GAME, CYCLE_6],
]

# Scenario 3, no sound, no restore, the computer plays Admiral Yamamoto, a
# human Admiral Spruance, no saves.
ANSWERS = ["N", "3", "N", "N", "N", "Y", "N"]
# Enterprise's box runs from sector (31, 33) to (33, 35); the island is in
# (26, 26), to the south west.
PLACE_SECTOR = (31, 33)

# The game's colour numbers of the island's ground and of its runway.
GROUND, RUNWAY = 12, 6
CAPTION_TOP = 397  # the view ends at the caption band


def map_click(sx, sy):
    """A click in the middle of a sector of the Tactical Map: 7 pixels a
    sector, column 0 from x 21, row 52 from y 20 (north at the top)."""
    return 21 + 7 * sx + 3, 384 - 7 * sy + 3


def click(p):
    return "click %d %d" % p


def orders(lines):
    """The book opened, each order chosen line by line and sent."""
    s = [click(BOOK)]
    for order in lines:
        s += [click((100, y)) for y in order] + [click(SEND)]
    return s


def script(stages, last=None):
    """The whole script: the questions, the placement, the first turn, then
    a shot at each wait and two clicks that go on from any of them (the
    caption opens the book at a turn, or acknowledges a message; Finish
    ends the turn). stages maps the number of a shot taken at a turn wait to
    the orders given there instead; last is the shot after which the look is
    taken and the script ends."""
    s = ANSWERS + [click(map_click(*PLACE_SECTOR)), "Y", "Space"]
    s += orders(FIRST_ORDERS) + [click(FINISH)]
    for k in range(max(stages, default=0) + TURNS):
        s.append("shot s%03d.png" % k)
        if k == last:
            return s + [click(BOOK), click((100, LOOK)), click((100, NORTH)), click(SEND),
                        "shot island.png"]
        s += orders(stages[k]) + [click(FINISH)] if k in stages else [click(BOOK), click(FINISH)]
    return s


def play(game, build, work, lines):
    for name in os.listdir(work):
        if name.endswith(".png"):
            os.remove(os.path.join(work, name))
    with open(os.path.join(work, "script"), "w") as f:
        f.write("\n".join(lines) + "\n")
    # The run ends where the script does (exit code 3).
    run = subprocess.run([game, "--headless", "--dir", os.path.join(build, "game"), "--seed",
                          str(SEED), "--script", "script"], cwd=work, capture_output=True,
                         text=True, check=False)
    return run.stdout


def turn_waits(work):
    """Numbers of the shots taken at a turn's wait: the message panel empty."""
    waits, k = [], 0
    while os.path.exists(os.path.join(work, "s%03d.png" % k)):
        rows = read_png(os.path.join(work, "s%03d.png" % k))
        if len({rows[y][x] for y in range(425, 470, 3) for x in range(10, 630, 3)}) == 1:
            waits.append(k)
        k += 1
    return waits


def reports(transcript):
    """The flagship reports that open the turns, in order, the panel lines
    joined."""
    text = " ".join(transcript.split())
    return re.findall(r"(?:am|pm|Noon|Midnight)\. Flagship \w+ heading \w+ (?:at \d+ knots|but not moving)",
                      text)


def stopped_after(transcript, waits, after):
    """The first turn wait after shot `after` whose report finds the flagship
    not moving; the first report is the opening turn's, before any shot."""
    for report, k in zip(reports(transcript)[1:], waits):
        if k > after and report.endswith("not moving"):
            return k
    return None


def land_in_view(path):
    rows = read_png(path)
    seen = [rows[y][x] for y in range(CAPTION_TOP) for x in range(640)]
    return seen.count(GROUND), seen.count(RUNWAY)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    out_dir = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else OUT
    game = os.path.join(build, "tarvik")
    work = tempfile.mkdtemp(prefix="island_shot.")
    try:
        out = play(game, build, work, script({}))
        arrived = stopped_after(out, turn_waits(work), -1)
        if arrived is None:
            sys.exit("the force never reached the sea south of the island")
        stages = {arrived: CLOSE_IN}
        out = play(game, build, work, script(stages))
        held = stopped_after(out, turn_waits(work), arrived)
        if held is None:
            sys.exit("the force never came to the island's reef")
        play(game, build, work, script(stages, held))
        shot = os.path.join(work, "island.png")
        if not os.path.exists(shot):
            sys.exit("no look toward the island: the turn did not go as scripted")
        ground, runway = land_in_view(shot)
        print("the look north at shot %d: %d ground pixels, %d runway and road pixels"
              % (held, ground, runway))
        if ground < 1000 or runway < 100:
            sys.exit("the island is not plainly in the view")
        os.makedirs(out_dir, exist_ok=True)
        shutil.copy(shot, os.path.join(out_dir, "look_island.png"))
        print(os.path.join(out_dir, "look_island.png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
