#!/usr/bin/env python3
"""Screenshots of the look view, made by the game itself.

Plays the historic scenario headless with a human Admiral Nagumo and a fixed
seed, taking a shot at every message the player acknowledges, then reads the
clock and the sky of each shot and keeps: the first dawn, the view nearest
noon (with clouds), and a night view, in docs/screenshots/.

    tools/look_shots.py [BUILD_DIR]      (default: build)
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
WAITS = 1500  # acknowledgements scripted; the run ends where the script does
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
        for x in range(width):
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


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    game = os.path.join(build, "tarvik")
    work = tempfile.mkdtemp(prefix="look_shots.")
    try:
        script = os.environ.get("LOOK_SHOTS_ANSWERS", "Y N N Y N N").split()
        for k in range(WAITS):
            script += ["shot c%04d.png" % k, "Space"]
        with open(os.path.join(work, "script"), "w") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run([game, "--headless", "--dir", os.path.join(build, "game"), "--seed",
                        str(SEED), "--script", "script"], cwd=work, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)
        shots = []
        for k in range(WAITS):
            path = os.path.join(work, "c%04d.png" % k)
            if not os.path.exists(path):
                break
            rows = read_png(path)
            kind = sky(rows)
            h, m, pm = read_clock(rows, 13 if kind == "night" else 4)
            h24 = (h % 12) + (12 if pm else 0)
            clouds = sum(at(rows, x, y) in CLOUD for y in range(330, 470, 4)
                         for x in range(80, 560, 4))
            shots.append((k, path, kind, h24 * 60 + m, clouds))
            if h24 * 60 + m > 13 * 60 and kind == "day":
                break  # past noon of the first day
        picked = {}
        for k, path, kind, minutes, clouds in shots:
            if kind == "night" and "night" not in picked:
                picked["night"] = path
            if kind == "twilight" and minutes < 12 * 60 and "dawn" not in picked:
                picked["dawn"] = path
        days = [s for s in shots if s[2] == "day" and s[4] > 0]
        if days:
            picked["noon"] = min(days, key=lambda s: abs(s[3] - 12 * 60))[1]
        os.makedirs(OUT, exist_ok=True)
        for name, path in sorted(picked.items()):
            shutil.copy(path, os.path.join(OUT, "look_%s.png" % name))
            print("look_%s.png from %s" % (name, os.path.basename(path)))
        if os.environ.get("LOOK_SHOTS_LIST"):
            for k, path, kind, minutes, clouds in shots:
                print(k, kind, "%02d:%02d" % divmod(minutes, 60), clouds)
        return 0 if len(picked) == 3 else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
