#!/usr/bin/env python3
"""Frame time, start-up, hitch and memory of the windowed game, each beside its floor from the
same run. Run under Xvfb from the repository root after a Release build:

    xvfb-run -a -s "-screen 0 1024x576x24" python3 bench/frame_bench.py [--runs N]
        [--compare OTHER_GAME OTHER_ASSETS]

The game is run with --frame-log; the floor is bench's gl_floor (bare SDL + OpenGL 3.3). The
game's program cache is warm in every timed run (an untimed run fills it first), as is Mesa's own.
--compare runs another build (an older one, with its own assets) in the same rounds, so a change
is measured against its past under the same load.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FPS_FROM_FRAME = 240  # the race's steady part: after the load, the brief and the first 3 s
HITCH_FRAMES = 180  # the first 3 s at the scenario's fixed 1/60 s frames
HITCH_LIMIT_MS = 25.0


def read_log(path):
    with open(path) as f:
        lines = f.read().split()
    assert lines[0] == "first-swap", path
    return int(lines[1]), [float(x) for x in lines[2:]]


def rss_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return 0.0


def run(command, log):
    """Runs a program to its end; returns (ms from exec to first swap, frame times, peak RSS)."""
    peak = [0.0]
    before = time.time() * 1000.0
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def sample():
        while process.poll() is None:
            peak[0] = max(peak[0], rss_mb(process.pid))
            time.sleep(0.1)

    sampler = threading.Thread(target=sample)
    sampler.start()
    process.wait()
    sampler.join()
    if process.returncode != 0:
        raise SystemExit(f"{command[0]} exited with {process.returncode}")
    first_swap, frames = read_log(log)
    return first_swap - before, frames, peak[0]


def game(program, scenario, quality, log, data, assets=None):
    pref = os.path.join(data, "quality.scn")
    with open(pref, "w") as f:
        # As the player's own choice, which the automatic quality leaves alone.
        f.write(f"pref Graphics {quality}\npref GraphicsChosen 1\n")
        with open(scenario) as s:
            f.write(s.read())
    extra = ["--assets", assets] if assets else []
    return run([program, "--data-dir", data, "--fresh-data", "--scenario", pref,
                "--frame-log", log] + extra, log)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--compare", nargs=2, metavar=("GAME", "ASSETS"))
    args = parser.parse_args()
    program = os.path.join(args.build, "app", "jetski")
    race = os.path.join(HERE, "scenarios", "race_level15.scn")
    menu = os.path.join(HERE, "scenarios", "menu.scn")
    results = {}

    def add(key, value):
        results.setdefault(key, []).append(value)

    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "frames.log")
        # The game keeps its linked programs in the user's cache folder; the rounds use one of
        # their own, filled by an untimed run, so that every timed run is a player's later run.
        # Mesa's own cache stays where it was: it also follows XDG_CACHE_HOME.
        user_cache = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
        os.environ.setdefault("MESA_SHADER_CACHE_DIR", os.path.join(user_cache, "mesa_shader_cache"))
        os.environ["XDG_CACHE_HOME"] = os.path.join(tmp, "cache")
        game(program, menu, 1, log, tmp)
        for _ in range(args.runs):
            start, frames, peak = run([os.path.join(args.build, "bench", "gl_floor"), "600", log],
                                      log)
            add("floor start-up ms", start)
            add("floor median frame ms", statistics.median(frames[1:]))
            add("floor RSS MB", peak)
            start, frames, peak = game(program, menu, 1, log, tmp)
            add("menu start-up ms", start)
            add("menu worst of first 3 s ms", max(frames[:HITCH_FRAMES]))
            if args.compare:
                start, frames, peak = game(args.compare[0], menu, 1, log, tmp, args.compare[1])
                add("other: menu start-up ms", start)
                add("other: menu worst of first 3 s ms", max(frames[:HITCH_FRAMES]))
                _, frames, peak = game(args.compare[0], race, 1, log, tmp, args.compare[1])
                add("other: race median frame ms", statistics.median(frames[FPS_FROM_FRAME:]))
                add("other: race worst of first 3 s ms", max(frames[1:1 + HITCH_FRAMES]))
                add("other: race RSS MB", peak)
            for quality, name in ((1, "high"), (0, "low")):
                _, frames, peak = game(program, race, quality, log, tmp)
                steady = frames[FPS_FROM_FRAME:]
                add(f"race {name} median frame ms", statistics.median(steady))
                add(f"race {name} p95 frame ms", percentile(steady, 0.95))
                add(f"race {name} worst of first 3 s ms", max(frames[1:1 + HITCH_FRAMES]))
                add(f"race {name} frames over {HITCH_LIMIT_MS:g} ms in first 3 s",
                    sum(1 for ms in frames[1:1 + HITCH_FRAMES] if ms > HITCH_LIMIT_MS))
                add(f"race {name} RSS MB", peak)
    print(f"median of {args.runs} runs (each run's values in brackets)")
    for key, values in results.items():
        shown = ", ".join(f"{v:.1f}" for v in values)
        print(f"  {key:42s} {statistics.median(values):8.1f}   [{shown}]")


if __name__ == "__main__":
    main()
