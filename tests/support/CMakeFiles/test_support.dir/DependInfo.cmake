
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/support/MessageBoxRecorder.cpp" "tests/support/CMakeFiles/test_support.dir/MessageBoxRecorder.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/MessageBoxRecorder.cpp.o.d"
  "/work/wt/fix-line/tests/support/PlainIni.cpp" "tests/support/CMakeFiles/test_support.dir/PlainIni.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/PlainIni.cpp.o.d"
  "/work/wt/fix-line/tests/support/PtyModem.cpp" "tests/support/CMakeFiles/test_support.dir/PtyModem.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/PtyModem.cpp.o.d"
  "/work/wt/fix-line/tests/support/ScriptedSerialSystem.cpp" "tests/support/CMakeFiles/test_support.dir/ScriptedSerialSystem.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/ScriptedSerialSystem.cpp.o.d"
  "/work/wt/fix-line/tests/support/SjisLiteral.cpp" "tests/support/CMakeFiles/test_support.dir/SjisLiteral.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/SjisLiteral.cpp.o.d"
  "/work/wt/fix-line/tests/support/TempSettingsFile.cpp" "tests/support/CMakeFiles/test_support.dir/TempSettingsFile.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/TempSettingsFile.cpp.o.d"
  "/work/wt/fix-line/tests/support/test_support_autogen/mocs_compilation.cpp" "tests/support/CMakeFiles/test_support.dir/test_support_autogen/mocs_compilation.cpp.o" "gcc" "tests/support/CMakeFiles/test_support.dir/test_support_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
