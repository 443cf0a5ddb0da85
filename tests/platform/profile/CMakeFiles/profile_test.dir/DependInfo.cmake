
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/platform/profile/AtomicFileTest.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/AtomicFileTest.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/AtomicFileTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/profile/ProfileBatchTest.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileBatchTest.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileBatchTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/profile/ProfileHostileTest.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileHostileTest.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileHostileTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/profile/ProfileReadTest.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileReadTest.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileReadTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/profile/ProfileWriteTest.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileWriteTest.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/ProfileWriteTest.cpp.o.d"
  "/work/wt/fix-line/tests/platform/profile/profile_test_autogen/mocs_compilation.cpp" "tests/platform/profile/CMakeFiles/profile_test.dir/profile_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/platform/profile/CMakeFiles/profile_test.dir/profile_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
