#!/usr/bin/env bash
# Checks the built package without installing it: lintian on the .changes
# (and so on every .deb it lists) finds no error, no warning and no
# informational tag that debian/ does not override with its reason; every
# program is stripped, and its debugging symbols are in the -dbgsym package
# under its build id.
#
# Usage: package_contents_test.sh DEBS_FOLDER VERSION
set -euo pipefail
debs=$1
version=$2
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

deb=$debs/kotobel2_${version}_amd64.deb
dbgsym=$debs/kotobel2-dbgsym_${version}_amd64.deb
changes=$debs/kotobel2_${version}_amd64.changes
for file in "$deb" "$dbgsym" "$changes"; do
  [ -f "$file" ] || { fail "the build made $(basename "$file") (found: $(ls "$debs"))"; exit 1; }
done

# --- lintian ------------------------------------------------------------------

# Informational and pedantic tags are shown too, so that one that is not
# overridden fails here as well; the experimental ones are left to lintian.
status=0
tags=$(lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$changes" 2>&1) || status=$?
tags=$(grep -v 'running with root privileges is not recommended' <<<"$tags" || true)
[ "$status" -eq 0 ] && [ -z "$tags" ] || fail "lintian finds nothing in the package (exit $status):
$tags"

# --- stripped programs and their debugging symbols ------------------------------

work=$(mktemp -d "${TMPDIR:-/tmp}/package contents.XXXXXX")
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/deb"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
programs=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ] || continue
  programs=$((programs + 1))
  name=${file#"$work/deb"}
  sections=$(readelf -S -W "$file")
  grep -qE '\.debug_|\.symtab' <<<"$sections" && fail "$name is stripped of its symbols and debugging sections"
  id=$(readelf -n "$file" | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p')
  if [ -z "$id" ]; then
    fail "$name carries a build id"
    continue
  fi
  debug=$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  if [ ! -f "$debug" ]; then
    fail "the -dbgsym package holds the debugging symbols of $name"
  elif ! grep -q '\.debug_info' <<<"$(readelf -S -W "$debug" 2>/dev/null)"; then
    fail "the -dbgsym package's file of $name holds its debugging information"
  fi
done < <(find "$work/deb" -type f -perm -u+x -print0)
[ "$programs" -ge 5 ] || fail "the package holds its five compiled programs (found $programs)"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package contents: $programs programs, all checks passed"
