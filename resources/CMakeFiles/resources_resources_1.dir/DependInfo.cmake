
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/resources/.rcc/qrc_resources_icons.cpp" "resources/CMakeFiles/resources_resources_1.dir/.rcc/qrc_resources_icons.cpp.o" "gcc" "resources/CMakeFiles/resources_resources_1.dir/.rcc/qrc_resources_icons.cpp.o.d"
  "/work/wt/fix-line/resources/resources_resources_1_autogen/mocs_compilation.cpp" "resources/CMakeFiles/resources_resources_1.dir/resources_resources_1_autogen/mocs_compilation.cpp.o" "gcc" "resources/CMakeFiles/resources_resources_1.dir/resources_resources_1_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
