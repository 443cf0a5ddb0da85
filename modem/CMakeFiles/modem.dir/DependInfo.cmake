
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/modem/ModemDialer.cpp" "modem/CMakeFiles/modem.dir/ModemDialer.cpp.o" "gcc" "modem/CMakeFiles/modem.dir/ModemDialer.cpp.o.d"
  "/work/wt/fix-line/modem/OpenFailureText.cpp" "modem/CMakeFiles/modem.dir/OpenFailureText.cpp.o" "gcc" "modem/CMakeFiles/modem.dir/OpenFailureText.cpp.o.d"
  "/work/wt/fix-line/modem/modem_autogen/mocs_compilation.cpp" "modem/CMakeFiles/modem.dir/modem_autogen/mocs_compilation.cpp.o" "gcc" "modem/CMakeFiles/modem.dir/modem_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
