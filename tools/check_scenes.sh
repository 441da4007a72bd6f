#!/bin/sh
# Fails when a committed scene is not what its generator makes from the level data now: the
# scenes are generated, and a hand edit or a forgotten regeneration would otherwise ship.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
check() {
  generator=$1 scene=$2
  shift 2
  python3 "$root/tools/$generator" --out "$out/scene.json" "$@" > /dev/null
  if ! cmp -s "$out/scene.json" "$root/$scene"; then
    echo "$scene is out of date: run python3 tools/$generator $* --out $scene" >&2
    status=1
  fi
}
check build_race_scene.py assets/scenes/race.json
check build_menu_scene.py assets/scenes/menu.json
check build_race_scene.py tests/fixtures/race_fixture.json --levels "$root/tests/fixtures/race_levels.json"
exit $status
