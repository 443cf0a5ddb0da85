#!/usr/bin/env bash
# Every program of build/tools/ and of a program's own folder (such as
# build/kotobel2-modem/) that the README tells a user to run is built
# by ./run, so that it is there after the one command the README starts with.
#   run_targets_test.sh SOURCE
set -euo pipefail
source=$1
targets=$(sed -n 's/.*TARGETS="\([^"]*\)" scripts\/build build.*/\1/p' "$source/run")
[ -n "$targets" ] || { echo "FAIL: ./run names no targets"; exit 1; }
failures=0
for program in $(grep -oE 'build/(tools/[a-z_]+|kotobel2-[a-z]+)/[a-z0-9_-]+' "$source/README.md" | sort -u); do
  name=${program##*/}
  if ! grep -qw -- "$name" <<<"$targets"; then
    echo "FAIL: the README runs $program, which ./run does not build (it builds: $targets)"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "every program the README runs is built by ./run"
exit "$failures"
