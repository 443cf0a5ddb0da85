# Writes the desktop entry ENTRY_OUT from ENTRY_IN at install time, with
# the launcher's full path under the prefix of this install in its Exec
# line. The path is quoted as desktop entries require: within the quotes a
# backslash, double quote, backquote and dollar sign are escaped with a
# backslash, which the file's own string rules double again; a percent
# sign is written twice.
set(path "${CMAKE_INSTALL_PREFIX}/bin/kotobel2")
string(REPLACE "\\" "\\\\\\\\" path "${path}")
foreach(char "\"" "`" "$")
  string(REPLACE "${char}" "\\\\${char}" path "${path}")
endforeach()
string(REPLACE "%" "%%" path "${path}")
file(READ "${ENTRY_IN}" entry)
string(REPLACE "@LAUNCHER@" "${path}" entry "${entry}")
file(WRITE "${ENTRY_OUT}" "${entry}")
