#!/bin/sh
# Starts KOTOBEL2 from the user's own program folder.
#
# The program keeps its settings file, KOTOBEL2.INI, beside its executable,
# and the installed folder is not the user's to write. So every user has a
# program folder of their own, ${XDG_DATA_HOME:-~/.local/share}/kotobel2,
# holding a copy of the executable and the user's settings file. The
# executable is copied there when it is missing or differs from the
# installed one (after an upgrade); the default settings file only when the
# user has none, so the phone book is never overwritten.
#
# The build writes the project's version into this file as it installs it.
set -eu

version='@KOTOBEL2_VERSION@'
usage='usage: kotobel2 [PROGRAM ARGUMENTS]
       kotobel2 --forget [--settings]
       kotobel2 --help | --version'

installed=$(dirname "$(readlink -f "$0")")/..
program=$installed/lib/kotobel2/kotobel2
default_ini=$installed/share/kotobel2/KOTOBEL2.INI
folder=${XDG_DATA_HOME:-$HOME/.local/share}/kotobel2

# Removes the user's copy of the program and, with --settings, the settings
# file too; the folder goes once nothing else is left in it.
forget() {
  rm -f -- "$folder/kotobel2" "$folder"/kotobel2.new.*
  if [ "$1" = yes ]; then
    rm -f -- "$folder/KOTOBEL2.INI" "$folder"/KOTOBEL2.INI.tmp*
    echo "kotobel2: removed your copy of the program and your settings file from $folder"
  elif [ -e "$folder/KOTOBEL2.INI" ]; then
    echo "kotobel2: removed your copy of the program; your settings file $folder/KOTOBEL2.INI is kept (kotobel2 --forget --settings removes it too)"
  else
    echo "kotobel2: removed your copy of the program from $folder"
  fi
  rmdir -- "$folder" 2>/dev/null || true
}

case ${1:-} in
  --help)
    [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
    echo "$usage"
    echo
    echo "Starts KOTOBEL2 from your program folder $folder,"
    echo "copying the installed program there when it has changed. --forget removes"
    echo "that copy; --settings removes your settings file (your phone book) too."
    exit 0 ;;
  --version)
    [ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
    echo "kotobel2 $version"
    exit 0 ;;
  --forget)
    case $#:${2:-} in
      1:) forget no ;;
      2:--settings) forget yes ;;
      *) echo "$usage" >&2; exit 2 ;;
    esac
    exit 0 ;;
esac

mkdir -p "$folder"
if ! cmp -s "$program" "$folder/kotobel2"; then
  # A copy under another name, then a rename: a copy that is running keeps
  # its old file, and no half-copied program is ever started.
  cp "$program" "$folder/kotobel2.new.$$"
  mv -f "$folder/kotobel2.new.$$" "$folder/kotobel2"
fi
if [ ! -e "$folder/KOTOBEL2.INI" ]; then
  cp -n "$default_ini" "$folder/KOTOBEL2.INI"
fi

# Under Wayland a program cannot place its own window, so the position it
# stores would be lost; where the session has XWayland, the program runs on
# X11.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ]; then
  QT_QPA_PLATFORM=xcb
  export QT_QPA_PLATFORM
fi

cd "$folder"
exec "$folder/kotobel2" "$@"
