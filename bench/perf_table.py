#!/usr/bin/env python3
"""The performance table: start-up on empty, once-used and warm caches, the first race's hitches
after an install, the rendered race on two cores and with a hundred jet skis, the menu under the
consent dialog and the headless race, each beside the bare window's start-up where it is one. Run
under Xvfb from the repository root after a Release build:

    xvfb-run -a -s "-screen 0 1024x576x24" python3 bench/perf_table.py [--rounds N]
        [--compare OTHER_BUILD_DIR OTHER_ASSETS] [--write docs/performance.md]
        [--rows start-up]

Every round runs each build once per row, the builds alternating, and the table shows medians,
so that a shared machine's load falls on both alike. "Empty caches" means a program cache and a
Mesa shader cache of the round's own, both new; the two-core rows run under taskset -c 0,1 with
LP_NUM_THREADS=2.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from crowded_scene import write_crowded  # noqa: E402
from frame_bench import FPS_FROM_FRAME, HITCH_FRAMES, HITCH_LIMIT_MS, percentile, run  # noqa: E402

RACE = os.path.join(HERE, "scenarios", "race_level15.scn")
MENU = os.path.join(HERE, "scenarios", "menu.scn")
TWO_CORES = ["taskset", "-c", "0,1"]


def game(build, scenario, tmp, caches, prefs="", prefix=()):
    """One run of a build's game; returns (start-up ms, frame times)."""
    program, assets = build
    script = os.path.join(tmp, "run.scn")
    with open(script, "w") as f:
        f.write(prefs)
        with open(scenario) as s:
            f.write(s.read())
    log = os.path.join(tmp, "frames.log")
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(caches, "xdg"),
               MESA_SHADER_CACHE_DIR=os.path.join(caches, "mesa"))
    if prefix:
        env["LP_NUM_THREADS"] = "2"
    saved = dict(os.environ)
    os.environ.clear()
    os.environ.update(env)
    try:
        start, frames, _ = run(list(prefix) + [program, "--data-dir", os.path.join(tmp, "data"),
                                               "--fresh-data", "--scenario", script,
                                               "--frame-log", log, "--assets", assets], log)
    finally:
        os.environ.clear()
        os.environ.update(saved)
    return start, frames


def headless_x_realtime(bench_dir):
    out = subprocess.run([os.path.join(bench_dir, "bench_race"),
                          "--benchmark_filter=SixtySecondRace"], capture_output=True, text=True)
    match = re.search(r"x_realtime=([0-9.]+)([kM]?)", out.stdout)
    if not match:
        return float("nan")
    return float(match.group(1)) * {"": 1, "k": 1e3, "M": 1e6}[match.group(2)]


def chosen_quality(quality):
    # As the player's own choice, which the automatic quality leaves alone.
    return f"pref Graphics {quality}\npref GraphicsChosen 1\n"


def crowded_race(build, tmp, caches, prefs, add):
    """The race at high with level 15 crowded to a hundred jet skis, from a copy of the build's
    assets."""
    program, assets = build
    crowded = os.path.join(tmp, "crowded-assets")
    shutil.copytree(assets, crowded)
    write_crowded(os.path.join(assets, "scenes", "race.json"),
                  os.path.join(crowded, "scenes", "race.json"))
    _, frames = game((program, crowded), RACE, tmp, caches, prefs)
    steady = frames[FPS_FROM_FRAME:]
    add("race at high, level 15 with 100 jet skis: median (ms)", statistics.median(steady))
    add("race at high, level 15 with 100 jet skis: p95 (ms)", percentile(steady, 0.95))


def start_up_rows(build, add):
    with tempfile.TemporaryDirectory() as tmp:
        caches = os.path.join(tmp, "caches")
        # As a player's ~/.cache: Mesa makes only the last folder of its cache's path, and with
        # no parent to make it in it keeps no cache at all for that run.
        os.makedirs(caches)
        starts = [game(build, MENU, tmp, caches, "pref showConsent 1\n")[0] for _ in range(4)]
        add("exec to first swap, empty caches (ms)", starts[0])
        add("exec to first swap, second run (ms)", starts[1])
        add("exec to first swap, warm (ms)", starts[3])


def one_round(build, bench_dir, add):
    start_up_rows(build, add)
    with tempfile.TemporaryDirectory() as tmp:
        caches = os.path.join(tmp, "caches")
        os.makedirs(caches)
        for run_no in ("first", "second"):
            _, frames = game(build, RACE, tmp, caches)
            hitch = frames[1:1 + HITCH_FRAMES]
            add(f"race's first 3 s after an install, {run_no} run: worst frame (ms)", max(hitch))
            add(f"race's first 3 s after an install, {run_no} run: frames over "
                f"{HITCH_LIMIT_MS:g} ms", sum(1 for ms in hitch if ms > HITCH_LIMIT_MS))
        for quality, name in ((1, "high"), (0, "low")):
            _, frames = game(build, RACE, tmp, caches, chosen_quality(quality), TWO_CORES)
            steady = frames[FPS_FROM_FRAME:]
            add(f"race at {name} on 2 cores: median (ms)", statistics.median(steady))
            add(f"race at {name} on 2 cores: p95 (ms)", percentile(steady, 0.95))
        crowded_race(build, tmp, caches, chosen_quality(1), add)
        _, frames = game(build, MENU, tmp, caches)  # a fresh install asks for consent
        add("menu frame with the consent dialog's dim (ms)", statistics.median(frames[60:]))
        _, frames = game(build, MENU, tmp, caches, "pref showConsent 1\n")
        add("menu frame without it (ms)", statistics.median(frames[60:]))
    add("headless 60 s race of level 15 (x real time)", headless_x_realtime(bench_dir))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--compare", nargs=2, metavar=("BUILD_DIR", "ASSETS"))
    parser.add_argument("--write", metavar="MARKDOWN")
    parser.add_argument("--rows", choices=("all", "start-up"), default="all",
                        help="start-up: only the exec-to-first-swap rows, for quick checks")
    args = parser.parse_args()
    builds = {"now": (args.build, args.assets)}
    if args.compare:
        builds["before"] = tuple(args.compare)
    rows = {}  # row -> build -> values
    floors = []
    for _ in range(args.rounds):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "floor.log")
            start, _, _ = run([os.path.join(args.build, "bench", "gl_floor"), "120", log], log)
            floors.append(start)
        for name in sorted(builds, reverse=True):
            folder, assets = builds[name]
            build = (os.path.join(folder, "app", "jetski"), assets)

            def add(row, value, name=name):
                rows.setdefault(row, {}).setdefault(name, []).append(value)

            if args.rows == "start-up":
                start_up_rows(build, add)
            else:
                one_round(build, os.path.join(folder, "bench"), add)
    floor = statistics.median(floors)
    names = [n for n in ("before", "now") if n in builds]
    lines = [f"Medians of {args.rounds} alternating rounds; the bare SDL + GL window "
             f"(bench/floor/gl_floor) took {floor:.1f} ms from exec to its first swap.", "",
             "| figure | " + " | ".join(names) + " |", "|---|" + "---|" * len(names)]
    for row, by_build in rows.items():
        cells = []
        for name in names:
            value = statistics.median(by_build[name])
            cell = f"{value:.1f}"
            if row.startswith("exec to first swap"):
                cell += f" ({value / floor:.2f}x)"
            cells.append(cell)
        lines.append(f"| {row} | " + " | ".join(cells) + " |")
    table = "\n".join(lines)
    print(table)
    if args.write:
        # The table goes between its markers; the rest of the page is kept as it stands.
        begin, end = "<!-- perf_table begin -->", "<!-- perf_table end -->"
        text = open(args.write).read() if os.path.exists(args.write) else f"{begin}\n{end}\n"
        head, rest = text.split(begin, 1)
        tail = rest.split(end, 1)[1]
        with open(args.write, "w") as f:
            f.write(f"{head}{begin}\n{table}\n{end}{tail}")


if __name__ == "__main__":
    main()
