
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tools/templateshots/templateshots.cpp" "tools/templateshots/CMakeFiles/templateshots.dir/templateshots.cpp.o" "gcc" "tools/templateshots/CMakeFiles/templateshots.dir/templateshots.cpp.o.d"
  "/work/wt/fix-line/tools/templateshots/templateshots_autogen/mocs_compilation.cpp" "tools/templateshots/CMakeFiles/templateshots.dir/templateshots_autogen/mocs_compilation.cpp.o" "gcc" "tools/templateshots/CMakeFiles/templateshots.dir/templateshots_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/ui/CMakeFiles/platform_ui.dir/DependInfo.cmake"
  "/work/wt/fix-line/resources/CMakeFiles/resources.dir/DependInfo.cmake"
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
