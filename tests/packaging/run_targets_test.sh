#!/usr/bin/env bash
# Every program of build/tools/ that the README tells a user to run is built
# by ./run, so that it is there after the one command the README starts with.
#   run_targets_test.sh SOURCE
set -euo pipefail
source=$1
targets=$(sed -n 's/.*TARGETS="\([^"]*\)" scripts\/build build.*/\1/p' "$source/run")
[ -n "$targets" ] || { echo "FAIL: ./run names no targets"; exit 1; }
failures=0
for program in $(grep -o 'build/tools/[a-z_]*/[a-z_]*' "$source/README.md" | sort -u); do
  name=${program##*/}
  if ! grep -qw -- "$name" <<<"$targets"; then
    echo "FAIL: the README runs $program, which ./run does not build (it builds: $targets)"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every program the README runs is built by ./run"
exit "$failures"
