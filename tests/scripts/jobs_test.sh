#!/usr/bin/env bash
# scripts/play and scripts/test build and test with JOBS parallel jobs when it is set, every core
# otherwise, and refuse a JOBS that is no positive whole number. Runs copies of the scripts
# against stand-ins for cmake, ctest, dpkg-query and the game that only record their arguments.
# Usage: jobs_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/repo/build/release" "$work/bin"
cp "$source_dir"/scripts/{play,test,install-deps} "$work/repo/scripts/"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho 64\n' > "$work/bin/nproc"
printf '#!/bin/sh\necho "mechcity $*" >> "%s/calls"\n' "$work" > "$work/repo/build/release/mechcity"
chmod +x "$work"/bin/* "$work/repo/build/release/mechcity"
export PATH="$work/bin:$PATH"
failed=0
check() {  # check NAME EXPECTED-PATTERN: every parallel call of the run uses that job count
  if ! grep -q -- "-j" "$work/calls" || grep -- "-j" "$work/calls" | grep -vq -- "$2"; then
    echo "FAIL: $1"
    cat "$work/calls"
    failed=1
  fi
  rm -f "$work/calls"
}
JOBS=3 bash "$work/repo/scripts/play" --help > /dev/null
check "play with JOBS=3" "-j 3\b"
bash "$work/repo/scripts/play" > /dev/null
check "play without JOBS uses every core" "-j 64\b"
JOBS=2 bash "$work/repo/scripts/test" > /dev/null
check "test with JOBS=2" "-j 2\b"
bash "$work/repo/scripts/test" > /dev/null
check "test without JOBS uses every core" "-j 64\b"
for bad in 0 -1 two ""; do
  if JOBS=$bad bash "$work/repo/scripts/test" > /dev/null 2>&1 && [ -n "$bad" ]; then
    echo "FAIL: JOBS=$bad was taken"
    failed=1
  fi
  rm -f "$work/calls"
done
[ "$failed" -eq 0 ] && echo ok
exit "$failed"
