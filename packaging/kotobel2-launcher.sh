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
set -eu

installed=$(dirname "$(readlink -f "$0")")/..
program=$installed/lib/kotobel2/kotobel2
default_ini=$installed/share/kotobel2/KOTOBEL2.INI
folder=${XDG_DATA_HOME:-$HOME/.local/share}/kotobel2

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
