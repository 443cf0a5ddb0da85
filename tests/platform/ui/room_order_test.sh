#!/usr/bin/env bash
# The rooms of the dialog host include downhill only: a header of the
# dialog host is included by its room and name ("host/CWnd.h"), and a room
# includes only its own headers and those of the rooms below it.
#
#   room_order_test.sh UI_FOLDER ROOM...   (the rooms from the lowest up)
set -euo pipefail
ui=$1
shift
rooms=("$@")
failures=0
fail() {
  echo "room_order_test: $*" >&2
  failures=$((failures + 1))
}

# Every header of the dialog host, by name, and the room that holds it.
declare -A room_of
for room in "${rooms[@]}"; do
  [ -d "$ui/$room" ] || { fail "no room $room in $ui"; continue; }
  for header in "$ui/$room"/*.h; do
    room_of[$(basename "$header")]=$room
  done
done
for folder in "$ui"/*/; do
  printf '%s\n' "${rooms[@]}" | grep -qx "$(basename "$folder")" || fail "the folder $folder is no room of the list"
done

below=()
for room in "${rooms[@]}"; do
  allowed=" $room ${below[*]} "
  for file in "$ui/$room"/*.cpp "$ui/$room"/*.h; do
    [ -e "$file" ] || continue
    while IFS= read -r name; do
      if [[ $name == */* ]]; then
        target=${name%%/*}
        if [ -n "${room_of[${name#*/}]+x}" ] && [ "${room_of[${name#*/}]}" = "$target" ]; then
          [[ $allowed == *" $target "* ]] || fail "$room/$(basename "$file") includes $name, of a room above it"
        elif printf '%s\n' "${rooms[@]}" | grep -qx "$target"; then
          fail "$room/$(basename "$file") includes $name, which is not there"
        fi
      elif [ -n "${room_of[$name]+x}" ]; then
        fail "$room/$(basename "$file") includes $name without its room (${room_of[$name]}/$name)"
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done
  below+=("$room")
done

[ "$failures" -eq 0 ] || exit 1
echo "room_order_test: ${rooms[*]}: every include goes downhill"
