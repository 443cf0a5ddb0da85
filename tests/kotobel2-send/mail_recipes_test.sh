#!/usr/bin/env bash
# The README's mail recipes, taken from the README itself and run on a mail
# with long headers as an MTA runs them: the ~/.forward line through
# /bin/sh, the procmail recipes through procmail. Each must hand
# kotobel2-send only the body (or only the subject); --code-only is added
# to the recipe's command, so that the code it would dial is printed
# instead, and compared with pagercode's code of that text.
#
# Usage: mail_recipes_test.sh SOURCE_DIR KOTOBEL2_SEND PAGERCODE
set -euo pipefail
source=$1
send=$2
pagercode=$3
if ! command -v procmail >/dev/null || ! command -v formail >/dev/null; then
  echo "skipped: procmail is not installed (scripts/setup-debian test installs it)"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/mail-recipes.XXXXXX")
trap '[ "${KEEP:-0}" = 1 ] || rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# kotobel2-send on the PATH, with the per-user settings file of the sample
# phone book (やまだ たろう is an NTT DOCOMO pager, end code ##).
mkdir -p "$work/bin" "$work/data/kotobel2"
ln -s "$(realpath "$send")" "$work/bin/kotobel2-send"
cmake -DINPUT="$source/scripts/tryout-settings.ini" -DOUTPUT="$work/data/kotobel2/KOTOBEL2.INI" \
  -P "$source/app/ShiftJisCrlf.cmake"
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/data"
end=$(sed -n 's/^NTT DOCOMO終了コード=//p' "$source/scripts/tryout-settings.ini" | tr -d '\r')

# A mail as an MTA hands it on: headers longer than any pager message, a
# blank line, the body.
{
  printf 'From alerts@example.org Sun Jan  3 07:00:00 2027\n'
  printf 'Return-Path: <alerts@example.org>\n'
  printf 'Received: from monitor.example.org (monitor.example.org [192.0.2.7]) by mail.example.org with ESMTP id 4A1B2C3D4E5F for <yamada@example.org>; Sun, 3 Jan 2027 07:00:00 +0900\n'
  printf 'From: Monitoring <alerts@example.org>\n'
  printf 'To: yamada@example.org\n'
  printf 'Subject:   DB 2\n'
  printf 'Message-ID: <20270103070000.4A1B2C3D4E5F@monitor.example.org>\n'
  printf 'Date: Sun, 3 Jan 2027 07:00:00 +0900\n'
  printf '\n'
  printf 'WEB 1\n'
  printf '\n'
} >"$work/mail"

# The lines of the README's code blocks: the .forward line, and each
# procmail recipe (a ":0" line and the action after it).
forward=$(grep -E '^"\| .*kotobel2-send' "$source/README.md" | head -n 1)
[ -n "$forward" ] || fail "the README has a .forward line"
body_recipe=$(grep -A1 -xF ':0 bc' "$source/README.md" | head -n 2)
subject_recipe=$(grep -A1 -xF ':0 hc' "$source/README.md" | head -n 2)
[ -n "$body_recipe" ] || fail "the README has a procmail recipe for the body (:0 bc)"
[ -n "$subject_recipe" ] || fail "the README has a procmail recipe for the subject (:0 hc)"

expect() { "$pagercode" --end "$end" "$1"; }

# ~/.forward: the MTA runs what follows the "|" with /bin/sh.
command=${forward#\"|}
command=${command%\"}
code=$(sh -c "$command --code-only" <"$work/mail" 2>"$work/forward.err") || true
[ "$code" = "$(expect 'WEB 1')" ] || fail ".forward hands on the body alone: got '$code' ($(cat "$work/forward.err"))"

# procmail, as the delivery agent of the mail, with the recipe as its
# rcfile; the recipe's command writes the code into a file.
run_procmail() { # NAME RECIPE
  {
    printf 'SHELL=/bin/sh\nPATH=%s\nXDG_DATA_HOME=%s\nDEFAULT=/dev/null\nLOGFILE=%s\n' \
      "$PATH" "$XDG_DATA_HOME" "$work/$1.log"
    printf '%s --code-only > %s 2>&1\n' "$2" "$work/$1.code"
  } >"$work/$1.rc"
  procmail -m "$work/$1.rc" <"$work/mail" || true
  # A carbon copy (c) is delivered by a process of its own, which may end
  # after procmail: wait up to 10 s for the code.
  local i
  for i in $(seq 100); do
    grep -q . "$work/$1.code" 2>/dev/null && break
    sleep 0.1
  done
  sleep 0.1
  cat "$work/$1.code" 2>/dev/null || true
}
code=$(run_procmail body "$body_recipe")
[ "$code" = "$(expect 'WEB 1')" ] || fail "procmail's ':0 bc' hands on the body alone: got '$code'"
code=$(run_procmail subject "$subject_recipe")
[ "$code" = "$(expect 'DB 2')" ] || fail "procmail's ':0 hc' with formail hands on the subject alone: got '$code'"

[ "$failures" -eq 0 ] || exit 1
echo "mail recipes: the body and the subject reach kotobel2-send alone"
