# Run by `cmake --install`: writes the gateway's units with the path of
# kotobel2d under the prefix of this install (which --prefix may change
# after the configure) and installs them where systemd looks for that
# prefix. Set by the install rule: UNITS_SOURCE (this folder), UNITS_BINARY
# (where the written units go first), SYSTEM_DIR and USER_DIR (folders
# chosen at configure time, empty for the default below), and
# PC_SYSTEM_DIR and PC_USER_DIR (the folders of systemd's pkg-config file).
#
# The default: for the prefix /usr, the folders of systemd's pkg-config
# file; under any other prefix, PREFIX/lib/systemd/system, which systemd
# reads for /usr/local, and PREFIX/share/systemd/user, which the user
# manager reads for ~/.local (as $XDG_DATA_HOME) and for /usr/local (in
# $XDG_DATA_DIRS).
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr" AND PC_SYSTEM_DIR)
  set(system_dir "${PC_SYSTEM_DIR}")
else()
  set(system_dir "${prefix}/lib/systemd/system")
endif()
if(prefix STREQUAL "/usr" AND PC_USER_DIR)
  set(user_dir "${PC_USER_DIR}")
else()
  set(user_dir "${prefix}/share/systemd/user")
endif()
foreach(kind system user)
  string(TOUPPER ${kind} KIND)
  if(${KIND}_DIR)
    if(IS_ABSOLUTE "${${KIND}_DIR}")
      set(${kind}_dir "${${KIND}_DIR}")
    else()
      set(${kind}_dir "${prefix}/${${KIND}_DIR}")
    endif()
  endif()
endforeach()

# ExecStart takes a path in double quotes, with a backslash and a double
# quote escaped, when it holds a blank or a quote; a percent sign starts a
# specifier, so it is written twice.
set(path "${prefix}/bin/kotobel2d")
string(REPLACE "%" "%%" path "${path}")
if(path MATCHES "[ \t\"'\\\\]")
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  set(path "\"${path}\"")
endif()
set(KOTOBEL2D_PATH "${path}")

foreach(kind system user)
  configure_file("${UNITS_SOURCE}/${kind}/kotobel2d.service.in" "${UNITS_BINARY}/${kind}/kotobel2d.service" @ONLY)
  file(INSTALL DESTINATION "${${kind}_dir}" TYPE FILE
    FILES "${UNITS_SOURCE}/${kind}/kotobel2d.socket" "${UNITS_BINARY}/${kind}/kotobel2d.service")
endforeach()
