
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/platform/text/MessageBox.cpp" "platform/text/CMakeFiles/platform_text.dir/MessageBox.cpp.o" "gcc" "platform/text/CMakeFiles/platform_text.dir/MessageBox.cpp.o.d"
  "/work/wt/fix-line/platform/text/Sjis.cpp" "platform/text/CMakeFiles/platform_text.dir/Sjis.cpp.o" "gcc" "platform/text/CMakeFiles/platform_text.dir/Sjis.cpp.o.d"
  "/work/wt/fix-line/platform/text/platform_text_autogen/mocs_compilation.cpp" "platform/text/CMakeFiles/platform_text.dir/platform_text_autogen/mocs_compilation.cpp.o" "gcc" "platform/text/CMakeFiles/platform_text.dir/platform_text_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
