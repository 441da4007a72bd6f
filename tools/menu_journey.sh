#!/bin/sh
# Plays the menus with the keyboard alone, as a player would, from the boot splash to a started
# race of level 2, and keeps a picture of every screen in docs/screenshots/menu_*.png.
# Needs xdotool and Xvfb:  xvfb-run -a -s "-screen 0 1280x720x24" tools/menu_journey.sh [GAME]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/app/jetski}
shots=$root/docs/screenshots
data=$(mktemp -d)
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data" "$work"' EXIT

# Level 1 won and enough coins for the stunt ski, as after a few races.
printf 'pref LevelsUnlocked 2\npref EarnedCoins 1650\n' > "$work/seed.scn"
"$game" --headless --data-dir "$data" --fresh-data --scenario "$work/seed.scn" > /dev/null

cd "$work"
"$game" --data-dir "$data" 2> "$work/game.log" &
pid=$!
sleep 2
window=$(xdotool search --sync --pid "$pid" | head -n 1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

key() { xdotool key --window "$window" "$@"; sleep "${pause:-0.3}"; }
shot() {
  key F12
  sleep 0.5
  # F12 keeps its pictures in the data folder's screenshots/.
  mv "$(ls -t "$data"/screenshots/jetski-*.png | head -n 1)" "$shots/menu_$1.png"
}

# A first start asks for consent; the splash waits for the answer.
sleep 1; shot consent
key Return; sleep 1; shot splash
sleep 6.8; shot main
key Down; key Return; sleep 0.6; shot settings
key Escape; sleep 0.6  # the focus is back on SETTINGS
key Up; key Return; sleep 2.2; shot levels
key Return; sleep 2.2; shot garage
key Up; key Return; sleep 0.6; shot garage_locked
key Down; key Return; sleep 0.6; shot garage_bought
key Up; key Return; key Tab; key Return; sleep 0.6; shot not_enough_coins
key Escape; sleep 0.6  # the focus is back on BUY
key Left; key Return; key Down; key Return; sleep 1.8; shot loading
sleep 4.7; key Return; sleep 1.5; shot race
grep -q "Level Started : 2" "$work/game.log" && echo "race of level 2 started"
