
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/platform/profile/AtomicFile.cpp" "platform/profile/CMakeFiles/platform_profile.dir/AtomicFile.cpp.o" "gcc" "platform/profile/CMakeFiles/platform_profile.dir/AtomicFile.cpp.o.d"
  "/work/wt/fix-line/platform/profile/Profile.cpp" "platform/profile/CMakeFiles/platform_profile.dir/Profile.cpp.o" "gcc" "platform/profile/CMakeFiles/platform_profile.dir/Profile.cpp.o.d"
  "/work/wt/fix-line/platform/profile/ProfileFile.cpp" "platform/profile/CMakeFiles/platform_profile.dir/ProfileFile.cpp.o" "gcc" "platform/profile/CMakeFiles/platform_profile.dir/ProfileFile.cpp.o.d"
  "/work/wt/fix-line/platform/profile/platform_profile_autogen/mocs_compilation.cpp" "platform/profile/CMakeFiles/platform_profile.dir/platform_profile_autogen/mocs_compilation.cpp.o" "gcc" "platform/profile/CMakeFiles/platform_profile.dir/platform_profile_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/fix-line/platform/text/CMakeFiles/platform_text.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
