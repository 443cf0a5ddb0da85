#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed launcher
# with a temporary data home, both with spaces in their paths. The installed
# program is replaced by a stub that reports how it was started, so that the
# launcher's copies, its choice of platform and the exit code can be checked
# without a display.
#
# Usage: launcher_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/launcher test.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

same() { # same FILE_A FILE_B WHAT
  cmp -s "$1" "$2" || fail "$3"
}

# Installed as the README says: stripped, so that the program and each
# user's copy of it are small.
grep -qF -- 'cmake --install build --strip' "$source/README.md" || fail "the README installs a stripped program"
cmake --install "$build" --strip --prefix "$prefix" >/dev/null

# --- what is installed ----------------------------------------------------

installed="$prefix/lib/kotobel2/kotobel2"
[ -x "$installed" ] || fail "the program is installed"
if readelf -S "$installed" | grep -qE '\.(symtab|debug_info)'; then
  fail "the installed program is stripped of symbols and debug information"
fi
[ "$(stat -c %s "$installed")" -lt "$(stat -c %s "$build/app/kotobel2")" ] \
  || fail "the installed program is smaller than the build's"
[ "$("$installed" --version)" = "$("$build/app/kotobel2" --version)" ] || fail "the stripped program still runs"
same "$build/app/KOTOBEL2.INI.default" "$prefix/share/kotobel2/KOTOBEL2.INI" "the default settings file is installed"
same "$source/resources/icons/109.svg" "$prefix/share/icons/hicolor/scalable/apps/kotobel2.svg" "the icon is installed"
[ -x "$prefix/bin/kotobel2" ] || fail "the launcher is installed and executable"
# Installed stripped, so it is compared by what it does, not byte for byte.
[ "$("$prefix/bin/pagercode" --version 2>/dev/null)" = "$("$build/tools/pagercode/pagercode" --version)" ] \
  || fail "pagercode is installed"
[ "$("$prefix/bin/kotobel2-send" --version 2>/dev/null)" = "$("$build/kotobel2-send/kotobel2-send" --version)" ] \
  || fail "the command-line sender is installed"
for size in 48 128; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/kotobel2.png"
  # The PNG header: signature, IHDR, then width and height as 32-bit numbers.
  dims=$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')
  [ "$dims" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "the $size px icon is installed at its size (got '$dims')"
done
for scd in "$source"/docs/man/*.scd; do
  page=$(basename "$scd" .scd)
  section=${page##*.}
  [ -s "$prefix/share/man/man$section/$page" ] || fail "the manual page $page is installed"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "the AppStream metainfo is installed"
entry="$prefix/share/applications/kotobel2.desktop"
grep -qxF "Exec=\"$prefix/bin/kotobel2\"" "$entry" || fail "the desktop entry starts the launcher by its quoted full path"
grep -qxF "Icon=kotobel2" "$entry" || fail "the desktop entry names the icon"
grep -qxF "Type=Application" "$entry" || fail "the desktop entry is an application"

# The gateway's units, where systemd looks for this prefix (chosen at
# install time, not at the configure), each service naming kotobel2d under
# it, quoted for the blank in its path.
[ -x "$prefix/bin/kotobel2d" ] || fail "the gateway is installed"
for folder in lib/systemd/system share/systemd/user; do
  for unit in kotobel2d.socket kotobel2d.service; do
    [ -s "$prefix/$folder/$unit" ] || fail "the unit $unit is installed in $folder"
    grep -qxF "$prefix/$folder/$unit" "$build/install_manifest.txt" \
      || fail "the install manifest lists $folder/$unit, so that the README's removal removes it"
  done
  grep -qE "^ExecStart=\"$prefix/bin/kotobel2d\"( |\$)" "$prefix/$folder/kotobel2d.service" \
    || fail "the service in $folder starts $prefix/bin/kotobel2d: $(grep ExecStart "$prefix/$folder/kotobel2d.service")"
done

# --- the launcher, with a stub for the program ------------------------------

# The stub prints where it runs from, its working folder, its platform and
# its arguments, then ends with exit code 7. A second stub differs from it.
stub() {
  printf '#!/bin/sh\n# stub %s\nprintf "%%s\\n" "$0" "$PWD" "${QT_QPA_PLATFORM:-}" "$@"\nexit 7\n' "$1" \
    >"$prefix/lib/kotobel2/kotobel2"
  chmod +x "$prefix/lib/kotobel2/kotobel2"
}

# Runs the launcher with a clean environment plus the given assignments;
# its output goes to $work/out, its exit code to $status.
launch() {
  status=0
  env -i PATH="$PATH" HOME="$work/home" "$@" "$prefix/bin/kotobel2" "an argument" >"$work/out" 2>"$work/err" || status=$?
}

data="$work/data home"
folder="$data/kotobel2"

stub one
launch XDG_DATA_HOME="$data"
[ "$status" -eq 7 ] || fail "the program's exit code is passed through (got $status: $(cat "$work/err"))"
same "$prefix/lib/kotobel2/kotobel2" "$folder/kotobel2" "the program is copied into the user's folder"
same "$prefix/share/kotobel2/KOTOBEL2.INI" "$folder/KOTOBEL2.INI" "the default settings file is copied into the user's folder"
[ "$(sed -n 1p "$work/out")" = "$folder/kotobel2" ] || fail "the user's copy is started, not the installed program"
[ "$(sed -n 2p "$work/out")" = "$folder" ] || fail "the program runs in the user's folder"
[ "$(sed -n 4p "$work/out")" = "an argument" ] || fail "arguments are passed on"

printf '; my phone book\r\n' >>"$folder/KOTOBEL2.INI"
cp "$folder/KOTOBEL2.INI" "$work/kept.ini"
launch XDG_DATA_HOME="$data"
same "$work/kept.ini" "$folder/KOTOBEL2.INI" "an existing settings file is never overwritten"

stub two
launch XDG_DATA_HOME="$data"
same "$prefix/lib/kotobel2/kotobel2" "$folder/kotobel2" "a changed program is copied again"
same "$work/kept.ini" "$folder/KOTOBEL2.INI" "the settings file stays when the program is copied again"
ls "$folder" | grep -q '\.new' && fail "no partial copy is left behind"

launch
[ -x "$work/home/.local/share/kotobel2/kotobel2" ] || fail "without XDG_DATA_HOME the folder is ~/.local/share/kotobel2"

# --- the launcher's own options ---------------------------------------------

# Runs the launcher with the given arguments and XDG_DATA_HOME=$data.
launch_args() {
  status=0
  env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$data" "$prefix/bin/kotobel2" "$@" >"$work/out" 2>"$work/err" || status=$?
}

version=$(sed -n 's/^project(kotobel2 VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
launch_args --version
[ "$status" -eq 0 ] && [ "$(cat "$work/out")" = "kotobel2 $version" ] || fail "--version prints 'kotobel2 $version' (got $status: $(cat "$work/out"))"
launch_args --help
[ "$status" -eq 0 ] && grep -q -- '--forget \[--settings\]' "$work/out" || fail "--help prints the usage"
for args in "--forget --now" "--forget --settings x" "--version x" "--help x"; do
  # shellcheck disable=SC2086
  launch_args $args
  [ "$status" -eq 2 ] || fail "'$args' is a usage error (got $status)"
  [ -x "$folder/kotobel2" ] || fail "'$args' leaves the program copy alone"
done

touch "$folder/kotobel2.new.123"
launch_args --forget
[ "$status" -eq 0 ] || fail "--forget succeeds (got $status: $(cat "$work/err"))"
[ ! -e "$folder/kotobel2" ] || fail "--forget removes the user's copy of the program"
[ ! -e "$folder/kotobel2.new.123" ] || fail "--forget removes a partial copy"
same "$work/kept.ini" "$folder/KOTOBEL2.INI" "--forget keeps the settings file"
grep -qF "$folder/KOTOBEL2.INI is kept" "$work/out" || fail "--forget says that the settings file is kept"
launch XDG_DATA_HOME="$data"
same "$prefix/lib/kotobel2/kotobel2" "$folder/kotobel2" "the program is copied again after --forget"
same "$work/kept.ini" "$folder/KOTOBEL2.INI" "the kept settings file is used after --forget"

launch_args --forget --settings
[ "$status" -eq 0 ] || fail "--forget --settings succeeds (got $status: $(cat "$work/err"))"
[ ! -e "$folder" ] || fail "--forget --settings removes the program copy, the settings file and the empty folder (left: $(ls -A "$folder"))"

mkdir -p "$folder"
touch "$folder/notes.txt"
launch_args --forget --settings
[ -e "$folder/notes.txt" ] || fail "--forget leaves a file of the user's own in the folder"

# --- the platform ------------------------------------------------------------

launch XDG_DATA_HOME="$data" WAYLAND_DISPLAY=wayland-0 DISPLAY=:9
[ "$(sed -n 3p "$work/out")" = "xcb" ] || fail "under Wayland with XWayland the program runs on X11"
launch XDG_DATA_HOME="$data" WAYLAND_DISPLAY=wayland-0
[ -z "$(sed -n 3p "$work/out")" ] || fail "under Wayland without XWayland the platform is left to Qt"
launch XDG_DATA_HOME="$data" DISPLAY=:9
[ -z "$(sed -n 3p "$work/out")" ] || fail "under X11 the platform is left to Qt"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "launcher: all checks passed"
