#!/usr/bin/env python3
"""Survey of whole computer battles: every scenario, many seeds.

Usage: tools/battle_survey.py BUILD_DIR [--seeds N] [--jobs J]

BUILD_DIR is a build folder (relative to where this is run, or absolute)
holding tarvik_survey and the game folder game/. Each battle is fought by
the computer on both sides, headless, watched from the American flagship;
tarvik_survey plays it exactly as the game would and watches the tables
between rounds. The table printed at the end shows, per scenario:

- the longest time any flagship with somewhere to go stood on one square
  (it must be at most an hour), and which flagship, where and when;
- the battles in which some guide chain ran in a circle;
- the battles whose result counts as lost every aircraft destroyed;
- the air strikes the Japanese admirals directed (each order, redirections
  included), the bombs and torpedoes Japanese sections released on ships, and
  in how many of the battles with Japanese strikes some of them attacked.

Exit code 0 when every check holds (in scenario 3, every battle with Japanese
strikes sees them attack), 1 when one fails, 2 for a bad command line or a
missing build.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

SCENARIOS = {1: "Y\n", 2: "N\n2\n", 3: "N\n3\n", 4: "N\n4\n", 5: "N\n5\n"}
# No sound card, no restore, no human admirals, watched from the American
# flagship, no auto-save; then the result panels.
KEYS = "N\nN\nN\nN\nY\nN\nY\n" + "Space\n" * 400
MEASURES = re.compile(
    r"survey still=(\d+) ship=(\S+) x=(\d+) y=(\d+) from=(\d+):(\d+) loops=(\d+) "
    r"lost=(\d+),(\d+) destroyed=(\d+),(\d+) strikes=(\d+),(\d+) drops=(\d+),(\d+)")
STILL_LIMIT = 60  # minutes


def battle(program, game, scenario, seed):
    run = subprocess.run([program, "--dir", game, "--headless", "--script", "-", "--seed", str(seed)],
                         input=SCENARIOS[scenario] + KEYS, capture_output=True, text=True, timeout=900)
    found = MEASURES.search(run.stderr)
    if run.returncode != 1 or not found:
        return {"scenario": scenario, "seed": seed, "error": "exit %d: %s" % (run.returncode, run.stderr[-300:])}
    v = found.groups()
    n = [int(x) for x in v[2:5]] + [int(x) for x in v[5:]]
    hours = int(v[4])
    return {
        "scenario": scenario, "seed": seed, "still": int(v[0]), "ship": v[1], "x": n[0], "y": n[1],
        "from": "day %d %d:%s" % (1 + hours // 24, hours % 24, v[5]),
        "loops": n[4], "lost": (n[5], n[6]), "destroyed": (n[7], n[8]),
        "strikes": (n[9], n[10]), "drops": (n[11], n[12]),
    }


def main():
    parser = argparse.ArgumentParser(description="Survey of whole computer battles.")
    parser.add_argument("build", help="the build folder with tarvik_survey and game/")
    parser.add_argument("--seeds", type=int, default=20, help="seeds 1..N of each scenario (20)")
    parser.add_argument("--jobs", type=int, default=4, help="battles fought at once (4)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "tarvik_survey")
    game = os.path.join(build, "game")
    if not os.access(program, os.X_OK) or not os.path.isdir(game):
        print("battle_survey: no %s or no %s (build the project first)" % (program, game), file=sys.stderr)
        return 2

    jobs = [(s, seed) for s in SCENARIOS for seed in range(1, args.seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda j: battle(program, game, *j), jobs))

    ok = True
    for r in results:
        if "error" in r:
            ok = False
            print("scenario %d seed %d: %s" % (r["scenario"], r["seed"], r["error"]), file=sys.stderr)
    good = [r for r in results if "error" not in r]

    print("| scenario | battles | longest stand (min) | where | guide loops | lost = destroyed"
          " | largest gap (US, JA) | JA strike orders | JA drops | JA strikes attacked |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for s in SCENARIOS:
        rs = [r for r in good if r["scenario"] == s]
        if not rs:
            continue
        worst = max(rs, key=lambda r: r["still"])
        where = "%s (%d, %d) from %s, seed %d" % (worst["ship"], worst["x"], worst["y"], worst["from"],
                                                 worst["seed"]) if worst["still"] else "-"
        loops = sum(1 for r in rs if r["loops"])
        equal = sum(1 for r in rs if r["lost"] == r["destroyed"])
        gap = tuple(max(r["destroyed"][n] - r["lost"][n] for r in rs) for n in (0, 1))
        strikes = sum(r["strikes"][1] for r in rs)
        drops = sum(r["drops"][1] for r in rs)
        striking = [r for r in rs if r["strikes"][1] > 0]
        dropped = sum(1 for r in striking if r["drops"][1] > 0)
        print("| %d | %d | %d | %s | %d | %d of %d | %d, %d | %d | %d | %d of %d |" % (
            s, len(rs), worst["still"], where, loops, equal, len(rs), gap[0], gap[1], strikes, drops,
            dropped, len(striking)))
        if worst["still"] > STILL_LIMIT or loops or equal != len(rs):
            ok = False
        if s == 3 and dropped != len(striking):
            ok = False
    print()
    print("every check holds" if ok else "some check fails")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
