
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/tools/fakemodem/FakeModemAnswerTest.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemAnswerTest.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemAnswerTest.cpp.o.d"
  "/work/wt/fix-line/tests/tools/fakemodem/FakeModemDialTest.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemDialTest.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemDialTest.cpp.o.d"
  "/work/wt/fix-line/tests/tools/fakemodem/FakeModemHelpersTest.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemHelpersTest.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemHelpersTest.cpp.o.d"
  "/work/wt/fix-line/tests/tools/fakemodem/FakeModemProgramTest.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemProgramTest.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/FakeModemProgramTest.cpp.o.d"
  "/work/wt/fix-line/tests/tools/fakemodem/WavTones.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/WavTones.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/WavTones.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/ByteEscape.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/ByteEscape.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/ByteEscape.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/CommandLine.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/CommandLine.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/CommandLine.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/DialPlan.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/DialPlan.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/__/__/__/tools/fakemodem/DialPlan.cpp.o.d"
  "/work/wt/fix-line/tests/tools/fakemodem/fakemodem_test_autogen/mocs_compilation.cpp" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/fakemodem_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/tools/fakemodem/CMakeFiles/fakemodem_test.dir/fakemodem_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
