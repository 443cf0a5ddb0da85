
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/platform/serial/Comm.cpp" "platform/serial/CMakeFiles/platform_serial.dir/Comm.cpp.o" "gcc" "platform/serial/CMakeFiles/platform_serial.dir/Comm.cpp.o.d"
  "/work/wt/fix-line/platform/serial/ControllingTerminal.cpp" "platform/serial/CMakeFiles/platform_serial.dir/ControllingTerminal.cpp.o" "gcc" "platform/serial/CMakeFiles/platform_serial.dir/ControllingTerminal.cpp.o.d"
  "/work/wt/fix-line/platform/serial/PortMap.cpp" "platform/serial/CMakeFiles/platform_serial.dir/PortMap.cpp.o" "gcc" "platform/serial/CMakeFiles/platform_serial.dir/PortMap.cpp.o.d"
  "/work/wt/fix-line/platform/serial/SerialSystem.cpp" "platform/serial/CMakeFiles/platform_serial.dir/SerialSystem.cpp.o" "gcc" "platform/serial/CMakeFiles/platform_serial.dir/SerialSystem.cpp.o.d"
  "/work/wt/fix-line/platform/serial/platform_serial_autogen/mocs_compilation.cpp" "platform/serial/CMakeFiles/platform_serial.dir/platform_serial_autogen/mocs_compilation.cpp.o" "gcc" "platform/serial/CMakeFiles/platform_serial.dir/platform_serial_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
