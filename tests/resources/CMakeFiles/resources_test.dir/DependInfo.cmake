
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tests/resources/DialogTemplatesTest.cpp" "tests/resources/CMakeFiles/resources_test.dir/DialogTemplatesTest.cpp.o" "gcc" "tests/resources/CMakeFiles/resources_test.dir/DialogTemplatesTest.cpp.o.d"
  "/work/wt/fix-line/tests/resources/IconResourcesTest.cpp" "tests/resources/CMakeFiles/resources_test.dir/IconResourcesTest.cpp.o" "gcc" "tests/resources/CMakeFiles/resources_test.dir/IconResourcesTest.cpp.o.d"
  "/work/wt/fix-line/tests/resources/resources_test_autogen/mocs_compilation.cpp" "tests/resources/CMakeFiles/resources_test.dir/resources_test_autogen/mocs_compilation.cpp.o" "gcc" "tests/resources/CMakeFiles/resources_test.dir/resources_test_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/resources/CMakeFiles/resources.dir/DependInfo.cmake"
  "/work/wt/fix-line/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/serial/CMakeFiles/platform_serial.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
