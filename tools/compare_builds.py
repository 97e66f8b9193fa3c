#!/usr/bin/env python3
"""Plays the same seeded headless games on two builds and compares what the
player would see, byte for byte: the transcript, the exit code and every shot.

For every scenario and seed it plays two games on each build:
- watch: the computer on both sides, a shot every few waits and every kind of
  `shot-effect` armed again and again (planes, salvoes, splashes, hits), keys
  pressed through the whole battle and its results;
- turn: a human American admiral who places his force with a click in the
  marked box, then through several turns opens the Tactical Map, the Signal
  Book, the Bridge Plot and the Radar, clicks in them and composes orders,
  with a shot after every step.
The historic scenario is also watched on the 16-colour display.

    tools/compare_builds.py BASE_BUILD NEW_BUILD [SEED ...]   (default seeds 1 2 3)

Build folders are taken relative to where it is run. Exits 0 when every game
is the same on both builds, 1 when any differs (each difference is listed).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from look_shots import read_png  # noqa: E402

SCENARIOS = ["Y", "N 2", "N 3", "N 4", "N 5"]
EFFECTS = ["planes", "flash", "splash", "burst"]
WATCH_LINES = 3000
SHOT_EVERY = 1
TURNS = 40
BOX_COLOUR = 62  # the placement box on the Tactical Map

# One turn of a player who looks at everything, with a shot between the
# steps. Clicks only: a click also acknowledges a message, and a key pressed
# while the turn waits for a click would stay queued ahead of every later one.
TURN = """shot
click 320 240
shot
click 350 409
click 234 128
shot
click 450 376
shot
click 100 409
click 100 120
click 100 136
shot
click 100 184
click 50 376
shot
click 570 409
shot
click 100 200
shot
click 600 250
shot
click 460 409
shot
click 100 409
click 100 232
click 100 216
click 50 376
shot
click 130 376
shot
click 180 376
shot
click 320 240
shot
click 320 240
shot
click 320 240
"""


def run(build, work, script, seed, extra=()):
    """Plays one game in its own copy of the build's game folder; returns
    (exit code, transcript, {shot name: bytes})."""
    os.makedirs(work)
    game = os.path.join(work, "game")
    shutil.copytree(os.path.join(build, "game"), game)
    with open(os.path.join(work, "script"), "w") as f:
        f.write(script)
    done = subprocess.run([os.path.join(build, "tarvik"), "--headless", "--dir", game, "--script", "script",
                           "--seed", str(seed), *extra], cwd=work, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, check=False, timeout=300)
    shots = {}
    for name in sorted(os.listdir(work)):
        if name.endswith(".png"):
            with open(os.path.join(work, name), "rb") as f:
                shots[name] = f.read()
    return done.returncode, done.stdout, shots


def watch_script(scenario):
    answers = (scenario + " N N N N N N").split()
    lines = answers[:-1] + ["shot-effect e0_%s.png %s" % (k, k) for k in EFFECTS] + answers[-1:]
    for n in range(WATCH_LINES):
        if n % SHOT_EVERY == 0:
            lines.append("shot w%04d.png" % n)
            lines += ["shot-effect e%04d_%s.png %s" % (n, k, k) for k in EFFECTS]
        lines.append("Y" if n % 50 == 49 else "Space")
    return "\n".join(lines) + "\n"


def box_centre(build, work, scenario, seed):
    """Where the placement box is, from a shot of the placement itself."""
    script = "\n".join((scenario + " N N N Y N").split() + ["shot place.png"]) + "\n"
    _, _, shots = run(build, work, script, seed)
    if "place.png" not in shots:
        return 234, 128
    path = os.path.join(work, "place.png")
    rows = read_png(path)
    xs = [x for y in range(20, 392) for x in range(18, 392) if rows[y][x] == BOX_COLOUR]
    ys = [y for y in range(20, 392) for x in range(18, 392) if rows[y][x] == BOX_COLOUR]
    if not xs:
        return 234, 128
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def turn_script(scenario, x, y):
    lines = (scenario + " N N N Y N").split() + ["click %d %d" % (x, y), "Y"]
    k = 0
    for _ in range(TURNS):
        for line in TURN.splitlines():
            if line == "shot":
                line = "shot t%04d.png" % k
                k += 1
            lines.append(line)
    return "\n".join(lines) + "\n"


def first_difference(a, b):
    la, lb = a.splitlines(), b.splitlines()
    for i in range(max(len(la), len(lb))):
        if i >= len(la) or i >= len(lb) or la[i] != lb[i]:
            return i + 1
    return 0


def compare(job):
    name, script, seed, extra, base, new, tmp = job
    ra = run(base, os.path.join(tmp, name, "base"), script, seed, extra)
    rb = run(new, os.path.join(tmp, name, "new"), script, seed, extra)
    faults = []
    if ra[0] != rb[0]:
        faults.append("exit code %d, now %d" % (ra[0], rb[0]))
    if ra[1] != rb[1]:
        faults.append("transcript differs from line %d" % first_difference(ra[1], rb[1]))
    names = sorted(set(ra[2]) | set(rb[2]))
    for shot in names:
        if ra[2].get(shot) != rb[2].get(shot):
            faults.append("shot %s differs" % shot if shot in ra[2] and shot in rb[2] else
                          "shot %s only in %s" % (shot, "the base" if shot in ra[2] else "the new build"))
    shutil.rmtree(os.path.join(tmp, name), ignore_errors=True)
    return name, len(ra[1].splitlines()), len(names), faults


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    base, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seeds = [int(s) for s in sys.argv[3:]] or [1, 2, 3]
    tmp = tempfile.mkdtemp(prefix="compare_builds.")
    try:
        jobs = []
        for n, scenario in enumerate(SCENARIOS, 1):
            for seed in seeds:
                x, y = box_centre(base, os.path.join(tmp, "place%d_%d" % (n, seed)), scenario, seed)
                jobs.append(("watch-%d-seed%d" % (n, seed), watch_script(scenario), seed, (), base, new, tmp))
                jobs.append(("turn-%d-seed%d" % (n, seed), turn_script(scenario, x, y), seed, (), base, new, tmp))
        jobs.append(("watch-1-seed%d-16colours" % seeds[0], watch_script("Y"), seeds[0], ("--16-colours",),
                     base, new, tmp))
        same = True
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            for name, lines, shots, faults in pool.map(compare, jobs):
                print("%-26s %5d lines %4d shots  %s" % (name, lines, shots, "same" if not faults else "DIFFERENT"))
                for fault in faults[:10]:
                    print("    " + fault)
                same = same and not faults
        print("every game the same" if same else "the builds differ")
        return 0 if same else 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
