#!/usr/bin/env python3
"""Screenshots of the look view, made by the game itself.

Plays seeded battles headless with a human admiral, taking a shot at every
message the player acknowledges, then reads the clock, the sky and the compass
of each shot and keeps, in docs/screenshots/: from the historic battle (human
Admiral Nagumo) the flagship's first view of its carriers, a night view, the
first dawn and the view nearest noon with clouds; from scenario 4 (human
Admiral Yamamoto) the first daylight view among the battleships; and the first
daylight view looking diagonally.

    tools/look_shots.py [BUILD_DIR [OUT_DIR]]   (default: build docs/screenshots)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "screenshots")
WAITS = 600  # waits scripted; the run ends where the script does
SEED = int(os.environ.get("LOOK_SHOTS_SEED", "1"))

# The game's colour numbers the shots are read by.
DIAL, NIGHT_SKY = 14, 39
DAY_SKY, TWILIGHT_SKY = range(32, 39), range(40, 47)
CLOUD = range(57, 74)
# The clock (y up from the bottom of the 480-row screen) and its scale.
CX, CY, S = 600, 440, 3
CLOCK_POINTS = [(0, 0), (4, 7), (7, 4), (8, 0), (7, -5), (4, -8), (-1, -9), (-5, -8),
                (-8, -5), (-9, 0), (-8, 4), (-5, 7), (-1, 8)]
MINUTE_POINTS = [(0, 8), (5, 7), (8, 3), (8, -3), (5, -7), (0, -8), (-5, -7), (-8, -3),
                 (-8, 3), (-5, 7)]


def read_png(path):
    """Palette indices of an 8-bit indexed PNG, as rows from the top."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for x in range(width if kind else 0):  # a row with no filter is as stored
            a = cur[x - 1] if x else 0
            b = prev[x]
            c = prev[x - 1] if x else 0
            if kind == 1:
                cur[x] = (cur[x] + a) & 255
            elif kind == 2:
                cur[x] = (cur[x] + b) & 255
            elif kind == 3:
                cur[x] = (cur[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[x] = (cur[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(cur)
        prev = cur
    return rows


def at(rows, x, y):
    return rows[479 - y][x]


def along(rows, tx, ty, colour, lo=0.45, hi=0.9):
    """How many points between lo and hi of the way from the centre to
    (tx, ty) have the colour."""
    hits = 0
    for k in range(10):
        f = lo + (hi - lo) * k / 9
        hits += at(rows, round(CX + (tx - CX) * f), round(CY + (ty - CY) * f)) == colour
    return hits


def read_clock(rows, hand_colour):
    """(hour 1..12, minute, afternoon) shown by the clock."""
    m = max(range(10), key=lambda i: along(rows, CX + S * MINUTE_POINTS[i][0],
                                           CY + S * MINUTE_POINTS[i][1], hand_colour, 0.5, 1.0))

    def tip(h):
        n = 1 if h == 12 else h + 1
        px, py = CX + S * CLOCK_POINTS[h][0], CY + S * CLOCK_POINTS[h][1]
        qx, qy = CX + S * CLOCK_POINTS[n][0], CY + S * CLOCK_POINTS[n][1]
        return px + int((qx - px) * m / 10), py + int((qy - py) * m / 10)

    h = max(range(1, 13), key=lambda i: along(rows, *tip(i), DIAL))
    afternoon = at(rows, 597, 436) == hand_colour and at(rows, 593, 432) != hand_colour
    return h, m * 6, afternoon


def sky(rows):
    top = at(rows, 320, 478)
    if top == NIGHT_SKY or top == 5:
        return "night"
    if top in TWILIGHT_SKY:
        return "twilight"
    return "day"


def diagonal_look(rows):
    """The compass sits lower and further right for a diagonal look."""
    return at(rows, 70, 440) == 10


# The clicks of a turn: the Signal Book's caption, and its Finish. Either
# click also acknowledges a message; Finish with the book closed falls below
# the nearest row a ship can be picked in, so it does nothing.
BOOK, FINISH = "click 100 409", "click 180 376"


def start(game, build, work, answers, place):
    """Starts one seeded battle: the start-up answers, the force placed with
    a click in its box, then a shot at a wait, the book opened and Finish,
    over and over (a message takes one of the clicks, a turn both)."""
    script = answers.split() + ["click %d %d" % place, "Y"]
    for k in range(WAITS):
        script += ["shot c%04d.png" % k, BOOK, FINISH]
    with open(os.path.join(work, "script"), "w") as f:
        f.write("\n".join(script) + "\n")
    return subprocess.Popen([game, "--headless", "--dir", os.path.join(build, "game"), "--seed",
                             str(SEED), "--script", "script"], cwd=work,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shots_of(work, stop_after_noon):
    """The shots of a run, as (path, sky, minutes of the day, cloud pixels,
    diagonal)."""
    shots = []
    for k in range(WAITS):
        path = os.path.join(work, "c%04d.png" % k)
        if not os.path.exists(path):
            break
        rows = read_png(path)
        kind = sky(rows)
        h, m, pm = read_clock(rows, 13 if kind == "night" else 4)
        hour = (h % 12) + (12 if pm else 0)
        if h == 12 and not pm and kind == "day":
            hour = 12  # the clock keeps the morning's A until noon has passed
        minutes = hour * 60 + m
        clouds = sum(at(rows, x, y) in CLOUD for y in range(330, 470, 4)
                     for x in range(80, 560, 4))
        shots.append((path, kind, minutes, clouds, diagonal_look(rows)))
        if stop_after_noon and minutes > 13 * 60 and kind == "day":
            break  # past noon of the first day
    return shots


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else OUT
    game = os.path.join(build, "tarvik")
    picked = {}
    listing = os.environ.get("LOOK_SHOTS_LIST")
    runs = [
        # The historic battle with a human Admiral Nagumo: Akagi's force,
        # placed in the middle of its box on the Tactical Map.
        ("historic", "Y N N Y N N", (143, 143)),
        # Scenario 4 with a human Admiral Yamamoto: the battleships.
        ("battleships", "N 4 N N Y N N", (115, 170)),
        # Scenario 5 opens at first light: its dawn, when the historic battle
        # has no wait in the morning twilight.
        ("first light", "N 5 N N Y N N", (129, 129)),
    ]
    os.makedirs(out, exist_ok=True)
    # The battles are played side by side; their shots are read in order.
    works = [tempfile.mkdtemp(prefix="look_shots.") for _ in runs]
    try:
        for game_run in [start(game, build, work, answers, place)
                         for work, (name, answers, place) in zip(works, runs)]:
            game_run.wait()
        for work, (name, answers, place) in zip(works, runs):
            shots = shots_of(work, name == "historic")
            keep = {}
            if name == "historic":
                if shots:
                    keep["carriers"] = shots[0][0]  # the flagship's first view
                for path, kind, minutes, clouds, diag in shots:
                    if kind == "night" and "night" not in keep:
                        keep["night"] = path
                    if kind == "twilight" and minutes < 12 * 60 and "dawn" not in keep:
                        keep["dawn"] = path
                days = [s for s in shots if s[1] == "day" and s[3] > 0]
                if days:
                    keep["noon"] = min(days, key=lambda s: abs(s[2] - 12 * 60))[0]
            elif name == "battleships":
                days = [s for s in shots if s[1] == "day"]
                if days:
                    keep["battleships"] = days[0][0]
            elif "dawn" not in picked:
                dawns = [s for s in shots if s[1] == "twilight" and s[2] < 12 * 60]
                if dawns:
                    keep["dawn"] = dawns[0][0]
            diagonals = [s for s in shots if s[4] and s[1] == "day"]
            if diagonals and "diagonal" not in picked:
                keep["diagonal"] = diagonals[0][0]
            for what, path in sorted(keep.items()):
                shutil.copy(path, os.path.join(out, "look_%s.png" % what))
                print("look_%s.png from %s %s" % (what, name, os.path.basename(path)))
                picked[what] = path
            if listing:
                for path, kind, minutes, clouds, diag in shots:
                    print(name, os.path.basename(path), kind, "%02d:%02d" % divmod(minutes, 60),
                          clouds, "diagonal" if diag else "straight")
    finally:
        for work in works:
            shutil.rmtree(work, ignore_errors=True)
    return 0 if all(k in picked for k in ("night", "noon", "dawn", "carriers", "battleships")) else 1


if __name__ == "__main__":
    sys.exit(main())
