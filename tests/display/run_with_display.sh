#!/usr/bin/env bash
# Runs a test program that needs a display: the one there is, else a virtual one under Xvfb with
# Mesa's software GL. Exit 77 (a skip) only when no display can be made.
set -uo pipefail
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
if command -v xvfb-run > /dev/null; then
  export LIBGL_ALWAYS_SOFTWARE=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
fi
echo "skipped: no display and no xvfb-run to make one (scripts/install-deps installs it)"
exit 77
