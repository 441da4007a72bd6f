#!/usr/bin/env python3
"""The race scene with level 15's rivals multiplied to a crowd, in a grid behind the start: what
the many-rivals benchmarks race, headless (bench_race) and rendered (perf_table.py).

    python3 bench/crowded_scene.py ASSETS OUT_SCENE [--rivals N]

writes ASSETS/scenes/race.json crowded to N rivals (99 by default) as OUT_SCENE.
"""
import argparse
import copy
import json

RIVALS = 99


def crowd(scene, rivals=RIVALS):
    """Adds rivals to level 15's group, copies of its first, until it holds `rivals`."""
    levels = next(o for o in scene["objects"] if o.get("name") == "Levels")
    level = next(o for o in levels["children"] if o.get("name") == "Level15")
    group = next(o for o in level["children"] if o.get("name") == "Rivals")
    children = group["children"]
    model = children[0]
    for i in range(len(children), rivals):
        rival = copy.deepcopy(model)
        rival["name"] = f"Rival{i + 1}"
        rival["position"] = [-22.5 + 5.0 * (i % 10), 0.0, -6.0 - 7.0 * (i // 10)]
        children.append(rival)
    return scene


def write_crowded(assets_scene, out_scene, rivals=RIVALS):
    with open(assets_scene) as f:
        scene = json.load(f)
    with open(out_scene, "w") as f:
        json.dump(crowd(scene, rivals), f)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--rivals", type=int, default=RIVALS)
    args = parser.parse_args()
    write_crowded(f"{args.assets}/scenes/race.json", args.out, args.rivals)


if __name__ == "__main__":
    main()
