#!/bin/sh
# The game in a real window on a virtual X display (Xvfb), played with a real pointer (xdotool): stage 0's
# pin is pulled by a drag and the clear screen's "Next" clicked, once at the window's first 540 x 960 and
# once after the window was resized to 720 x 1280, where the frame is drawn larger and the pointer must
# follow it. The trace of each run shows the pull, the clear and stage index 1 (and no rewarded video, which
# a click landing on "Watch an ad" beside "Next" would start).
#
# Usage: window_under_xvfb.sh DRIFTWAKE SCRATCH_FOLDER. Exit 0 passed, 1 failed, 77 skipped (no Xvfb).
set -u
exe=$1
out=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "skipped: no Xvfb or xdotool"; exit 77; }
rm -rf "$out"
mkdir -p "$out"

game=""
xvfb=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAILED: $*"
  for f in "$out"/*/out.txt; do [ -f "$f" ] && { echo "--- $f"; tail -5 "$f"; }; done
  exit 1
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
await() {
  n=0
  while ! sh -c "$1" >/dev/null 2>&1; do
    n=$((n + 1))
    [ "$n" -ge "$2" ] && return 1
    sleep 0.1
  done
}

# Xvfb picks a display number no other server uses and writes it once it listens.
Xvfb -displayfd 3 -screen 0 1000x1400x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
await "test -s '$out/display'" 100 || fail "Xvfb did not start: $(tail -1 "$out/xvfb.log")"
DISPLAY=:$(head -1 "$out/display")
export DISPLAY

# Where things are in a frame of 540 x 960: stage 0's upright pin (a press on it, then a drag up along it)
# and the clear screen's "Next". A frame of another size has them scaled.
pin_x=147 pin_y=620 pull_y=440
next_x=270 next_y=810

# play NAME WIDTH HEIGHT: one run of the game in a window resized to WIDTH x HEIGHT before the drag.
play() {
  name=$1 w=$2 h=$3
  d="$out/$name"
  mkdir -p "$d"
  "$exe" --scene game --stage 0 --data-dir "$d/data" --trace "$d/trace.jsonl" --seconds 60 --report-url none >"$d/out.txt" 2>&1 &
  game=$!
  await "xdotool search --name '^Driftwake\$'" 150 || fail "$name: no window"
  win=$(xdotool search --name '^Driftwake$' | head -1)
  await "grep -q '\"kind\":\"stage\"' '$d/trace.jsonl'" 200 || fail "$name: stage 0 never shown"
  sleep 1  # the window settles where it is shown
  if [ "$w" != 540 ]; then
    xdotool windowsize "$win" "$w" "$h"
    await "xdotool getwindowgeometry '$win' | grep -q 'Geometry: ${w}x${h}'" 50 || fail "$name: window not resized"
    sleep 0.5
  fi
  scale() { echo $(($1 * w / 540)); }
  # Each step its own call, a few frames apart, as a hand would move.
  xdotool mousemove --window "$win" "$(scale $pin_x)" "$(scale $pin_y)"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove --window "$win" "$(scale $pin_x)" "$(scale $(((pin_y + pull_y) / 2)))"
  sleep 0.2
  xdotool mousemove --window "$win" "$(scale $pin_x)" "$(scale $pull_y)"
  sleep 0.2
  xdotool mouseup 1
  await "grep -q '\"kind\":\"pin\"' '$d/trace.jsonl'" 50 || fail "$name: the drag did not pull the pin"
  await "grep -q '\"name\":\"ClearStage\"' '$d/trace.jsonl'" 300 || fail "$name: no clear"
  # The clear screen's buttons come in over a second or two: click until the next stage shows.
  sleep 1.5
  tries=0
  until grep -q '"index":1,"kind":"stage"' "$d/trace.jsonl"; do
    tries=$((tries + 1))
    [ "$tries" -gt 10 ] && fail "$name: \"Next\" not pressed"
    xdotool mousemove --window "$win" "$(scale $next_x)" "$(scale $next_y)"
    sleep 0.2
    xdotool click 1
    sleep 0.8
  done
  grep -q '"rewarded"' "$d/trace.jsonl" && fail "$name: a rewarded video was asked for"
  kill "$game"
  wait "$game"
  game=""
  echo "$name: pin pulled, stage cleared, Next pressed"
}

play window-540x960 540 960
play window-720x1280 720 1280
