#!/usr/bin/env bash
# The built manual pages as man shows them: in the C locale (a fresh root
# shell without LANG) in plain ASCII, with every Japanese character in an
# ASCII form and not one troff warning; in a UTF-8 locale with the
# characters themselves, also without a warning. A cat page that man-db
# saves from the C locale is then the readable ASCII form, never one with
# the characters dropped.
#
# Usage: man_pages_test.sh MAN_BUILD_DIR SCD_SOURCE_DIR
set -euo pipefail
pages=$1
sources=$2
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/man-pages.XXXXXX")
trap 'rm -rf "$work"' EXIT
checked=0
for scd in "$sources"/*.scd; do
  page="$pages/$(basename "$scd" .scd)"
  [ -s "$page" ] || { fail "the page of $(basename "$scd") is built"; continue; }
  checked=$((checked + 1))
  for locale in C C.UTF-8; do
    status=0
    env -u LANG -u LANGUAGE LC_ALL=$locale MANWIDTH=80 man --warnings=all -l "$page" \
      >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || fail "man -l $page in the locale $locale ends with $status"
    [ ! -s "$work/err" ] || fail "man -l $page in the locale $locale warns: $(head -n 3 "$work/err")"
  done
  env -u LANG -u LANGUAGE LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null >"$work/c"
  if LC_ALL=C grep -q '[^[:print:][:space:]]' <(sed 's/.\x08//g' "$work/c"); then
    fail "$page in the C locale is plain ASCII: $(LC_ALL=C grep -n '[^[:print:][:space:]]' "$work/c" | head -n 2)"
  fi
done
[ "$checked" -ge 5 ] || fail "every page is checked (only $checked)"

# The page with the most Japanese: its example recipient, in both forms.
send="$pages/kotobel2-send.1"
env -u LANG -u LANGUAGE LC_ALL=C MANWIDTH=80 man -l "$send" 2>/dev/null | sed 's/.\x08//g' >"$work/c"
env -u LANG -u LANGUAGE LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$send" 2>/dev/null | sed 's/.\x08//g' >"$work/utf8"
grep -q 'Send to the recipient yamada:' "$work/c" || fail "the C locale shows the recipient as yamada"
grep -q 'kotobel2-send --to yamada ka"nha"re' "$work/c" || fail "the C locale shows the half-width kana in an ASCII form"
grep -q 'Send to the recipient やまだ:' "$work/utf8" || fail "a UTF-8 locale shows the recipient as やまだ"
grep -q 'kotobel2-send --to やまだ ｶﾞﾝﾊﾞﾚ' "$work/utf8" || fail "a UTF-8 locale shows the half-width kana"

[ "$failures" -eq 0 ] || exit 1
echo "manual pages: $checked pages clean in the C and a UTF-8 locale"
