#!/bin/sh
# Runs a command under an X server of its own: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...].
# The server chooses a free display number itself and says which (-displayfd), so any number of
# these can start at once: choosing a number first and starting the server after, as xvfb-run -a
# does, lets two tests that start together end up on one display, or on none.
set -eu
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/jetski-xvfb.XXXXXX")
server=
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes the cookie whatever display it lands on; the client's entry names the display.
cookie=$(mcookie)
: >"$dir/server"
: >"$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -auth "$dir/server" -screen 0 "$screen" \
  3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
if ! read -r number <"$dir/display" || [ -z "$number" ]; then
  echo "with_xvfb.sh: the X server did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$number" . "$cookie"
status=0
DISPLAY=":$number" XAUTHORITY="$dir/client" "$@" || status=$?
exit "$status"
