#!/usr/bin/env python3
"""Times whole headless battles, the computer on both sides, watched from the
American flagship as a player would watch them (look views, Bridge Plots,
panels), on one or more builds side by side.

    tools/battle_bench.py BUILD [BUILD ...] [--runs N] [--seeds 1 2 ...] [--scenarios 1 2 ...] [--same]

For every scenario and seed each build plays the same battle N times (the
builds taking turns, so a busy machine slows them alike). The table gives,
per scenario, each build's median wall time and median user time over all
its runs, and each build's speed against the first build (its median times
divided into the first's). Build folders are taken relative to where this is
run. Exit code 0, or 1 when a battle does not end as it should (the game's
exit code 1) or, with --same (builds that must play the same battles), two
builds' transcripts of one battle differ.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

SCENARIOS = {1: ["Y"], 2: ["N", "2"], 3: ["N", "3"], 4: ["N", "4"], 5: ["N", "5"]}
# No sound card, no restore, no human admirals, watched from the American
# flagship, no auto-save; then keys for the result panels.
ANSWERS = ["N", "N", "N", "N", "Y", "N"]
KEYS = 3000


def script(scenario):
    keys = ["Y" if n % 50 == 49 else "Space" for n in range(KEYS)]
    return "\n".join(SCENARIOS[scenario] + ANSWERS + keys) + "\n"


def play(build, script_path, seed):
    """One battle; returns (wall seconds, user seconds, exit code, transcript)."""
    program = os.path.join(build, "tarvik")
    game = os.path.join(build, "game")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run([program, "--headless", "--dir", game, "--script", script_path, "--seed", str(seed)],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False, timeout=600)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, after.ru_utime - before.ru_utime, done.returncode, done.stdout


def main():
    parser = argparse.ArgumentParser(description="Times whole headless battles on builds side by side.")
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1])
    parser.add_argument("--scenarios", type=int, nargs="+", default=sorted(SCENARIOS))
    parser.add_argument("--same", action="store_true", help="the builds' transcripts must be identical")
    args = parser.parse_args()
    for build in args.builds:
        if not os.path.exists(os.path.join(build, "tarvik")):
            print("no program in %s" % build, file=sys.stderr)
            return 1
    failed = False
    print("%-9s %-40s %9s %9s %8s %8s" % ("scenario", "build", "wall s", "user s", "wall x", "user x"))
    with tempfile.TemporaryDirectory() as work:
        for scenario in args.scenarios:
            path = os.path.join(work, "script%d" % scenario)
            with open(path, "w") as f:
                f.write(script(scenario))
            walls = {b: [] for b in args.builds}
            users = {b: [] for b in args.builds}
            for seed in args.seeds:
                transcripts = {}
                for _ in range(args.runs):
                    for build in args.builds:
                        wall, user, code, out = play(build, path, seed)
                        walls[build].append(wall)
                        users[build].append(user)
                        if code != 1:
                            print("scenario %d seed %d on %s: exit code %d" % (scenario, seed, build, code))
                            failed = True
                        transcripts.setdefault(build, out)
                if args.same and len(set(transcripts.values())) > 1:
                    print("scenario %d seed %d: the builds' transcripts differ" % (scenario, seed))
                    failed = True
            first = args.builds[0]
            for build in args.builds:
                wall, user = statistics.median(walls[build]), statistics.median(users[build])
                print("%-9d %-40s %9.3f %9.3f %8.2f %8.2f" % (
                    scenario, build[-40:], wall, user, statistics.median(walls[first]) / wall,
                    statistics.median(users[first]) / user))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
