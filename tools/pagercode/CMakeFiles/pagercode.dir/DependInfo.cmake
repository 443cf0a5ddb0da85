
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tools/pagercode/PagerCodeOptions.cpp" "tools/pagercode/CMakeFiles/pagercode.dir/PagerCodeOptions.cpp.o" "gcc" "tools/pagercode/CMakeFiles/pagercode.dir/PagerCodeOptions.cpp.o.d"
  "/work/wt/fix-line/tools/pagercode/pagercode.cpp" "tools/pagercode/CMakeFiles/pagercode.dir/pagercode.cpp.o" "gcc" "tools/pagercode/CMakeFiles/pagercode.dir/pagercode.cpp.o.d"
  "/work/wt/fix-line/tools/pagercode/pagercode_autogen/mocs_compilation.cpp" "tools/pagercode/CMakeFiles/pagercode.dir/pagercode_autogen/mocs_compilation.cpp.o" "gcc" "tools/pagercode/CMakeFiles/pagercode.dir/pagercode_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/encoder/CMakeFiles/encoder.dir/DependInfo.cmake"
  "/work/wt/fix-line/settings/CMakeFiles/settings.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/profile/CMakeFiles/platform_profile.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
