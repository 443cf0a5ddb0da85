
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/encoder/EncoderBufferTest.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderBufferTest.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderBufferTest.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/EncoderEdgeCaseTest.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderEdgeCaseTest.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderEdgeCaseTest.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/EncoderHarness.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderHarness.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderHarness.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/EncoderMappingTest.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderMappingTest.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderMappingTest.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/EncoderReentryTest.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderReentryTest.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderReentryTest.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/EncoderTableTest.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderTableTest.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/EncoderTableTest.cpp.o.d"
  "/work/wt/fix-line/tests/encoder/encoder_test_autogen/mocs_compilation.cpp" "tests/encoder/CMakeFiles/encoder_test.dir/encoder_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/encoder/CMakeFiles/encoder_test.dir/encoder_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/encoder/CMakeFiles/encoder.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
