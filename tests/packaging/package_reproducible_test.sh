#!/usr/bin/env bash
# Builds the package a second time from the same tree, into another folder,
# and compares each .deb byte for byte with the first build's. When the
# tree has no changes that are not committed, the second build runs the
# README's commands in a fresh clone of it: `scripts/build-deb` there, and
# the install of its package (simulated: package_install installs one).
#
# Usage: package_reproducible_test.sh SOURCE_DIR FIRST_FOLDER SECOND_FOLDER
set -euo pipefail
source=$1
first=$2
second=$3
failures=0

if git -C "$source" rev-parse --git-dir >/dev/null 2>&1 && [ -z "$(git -C "$source" status --porcelain)" ]; then
  clone=$second.clone
  rm -rf "$clone" "$second"
  echo "the second build: scripts/build-deb in a fresh clone ($clone)"
  git clone -q "$source" "$clone"
  (cd "$clone" && scripts/build-deb) >"$second.log" 2>&1 \
    || { tail -n 40 "$second.log"; echo "FAILED: scripts/build-deb in a fresh clone (log: $second.log)" >&2; exit 1; }
  (cd "$clone" && apt-get install --simulate ./build-deb/kotobel2_*_amd64.deb) >>"$second.log" 2>&1 \
    || { tail -n 20 "$second.log"; echo "FAILED: apt-get takes the clone's package (log: $second.log)" >&2; exit 1; }
  mv "$clone/build-deb" "$second"
  rm -rf "$clone"
else
  echo "the second build: from the tree, which has changes that are not committed"
  "$source/scripts/build-deb" "$second" >"$second.log" 2>&1 \
    || { tail -n 40 "$second.log"; echo "FAILED: the second build (log: $second.log)" >&2; exit 1; }
fi

compared=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  compared=$((compared + 1))
  if [ ! -f "$second/$name" ]; then
    echo "FAILED: the second build made $name" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$deb" "$second/$name"; then
    echo "FAILED: $name is the same in both builds; the files that differ:" >&2
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") >&2 || true
    mkdir -p "$second/a" "$second/b"
    dpkg-deb -x "$deb" "$second/a"
    dpkg-deb -x "$second/$name" "$second/b"
    diff -rq "$second/a" "$second/b" >&2 || true
    failures=$((failures + 1))
  fi
done
[ "$compared" -ge 2 ] || { echo "FAILED: the first build made the package and its -dbgsym package" >&2; exit 1; }

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package reproducible: $compared .deb files the same in both builds"
