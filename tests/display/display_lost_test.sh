#!/usr/bin/env bash
# A window run whose X server goes away ends with exit 4 and says so; a display that cannot be
# opened is named, with how to go on headless. Runs its own Xvfb (exit 77, a skip, without one).
# Usage: display_lost_test.sh MECHCITY ASSETS
set -uo pipefail
mechcity=$1
assets=$2
command -v Xvfb > /dev/null || { echo "skipped: no Xvfb (scripts/install-deps installs it)"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  for f in "$work"/*.txt; do echo "--- $f"; cat "$f"; done
  exit 1
}

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=":$(cat "$work/display")"

export LIBGL_ALWAYS_SOFTWARE=1
DISPLAY=$display "$mechcity" --window --assets "$assets" --data-dir "$work/data" \
  --log "$work/log.txt" --duration 60 > "$work/out.txt" 2> "$work/err.txt" &
game=$!
# The first scene is up once the consent panel has been logged.
for _ in $(seq 300); do
  grep -q "Privacy consent panel shown" "$work/log.txt" 2> /dev/null && break
  kill -0 "$game" 2> /dev/null || break
  sleep 0.1
done
grep -q "Privacy consent panel shown" "$work/log.txt" 2> /dev/null || fail "the window run did not start"
kill "$xvfb"
wait "$xvfb" 2> /dev/null
xvfb=
wait "$game"
rc=$?
[ "$rc" -eq 4 ] || fail "exit $rc after the X server went away, expected 4"
grep -q "mechcity: lost the display" "$work/err.txt" || fail "no line says the display was lost"

# A display number with no server behind it. Not the one just freed: another Xvfb on the machine
# (a parallel test's) may take that number at once.
for n in $(seq 29000 29999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
display=":$n"
DISPLAY=$display "$mechcity" --window --assets "$assets" --data-dir "$work/data" --duration 1 \
  > "$work/out.txt" 2> "$work/err.txt"
rc=$?
[ "$rc" -eq 3 ] || fail "exit $rc for --window on a dead display, expected 3"
grep -q "the display \"$display\" (DISPLAY) could not be opened" "$work/err.txt" ||
  fail "the dead display is not named"
grep -q -- "--headless" "$work/err.txt" || fail "no word on running headless"
DISPLAY=$display "$mechcity" --assets "$assets" --data-dir "$work/data" --duration 0.2 \
  > "$work/out.txt" 2> "$work/err.txt"
rc=$?
[ "$rc" -eq 0 ] || fail "exit $rc for a default run on a dead display, expected 0 (headless)"
grep -q "could not be opened: running headless" "$work/err.txt" || fail "no headless line"
echo "ok"
