
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/modem/DialerCommandTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerCommandTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerCommandTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/DialerDeviceTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerDeviceTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerDeviceTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/DialerFailureTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerFailureTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerFailureTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/DialerFixture.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerFixture.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerFixture.cpp.o.d"
  "/work/wt/fix-line/tests/modem/DialerHangUpTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerHangUpTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerHangUpTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/DialerStallTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerStallTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/DialerStallTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/OpenFailureTextTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/OpenFailureTextTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/OpenFailureTextTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/PortsSectionTest.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/PortsSectionTest.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/PortsSectionTest.cpp.o.d"
  "/work/wt/fix-line/tests/modem/modem_dialer_test_autogen/mocs_compilation.cpp" "tests/modem/CMakeFiles/modem_dialer_test.dir/modem_dialer_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/modem/CMakeFiles/modem_dialer_test.dir/modem_dialer_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/modem/CMakeFiles/modem.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
