file(REMOVE_RECURSE
  "CMakeFiles/platform_profile_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/platform_profile_autogen.dir/ParseCache.txt"
  "platform_profile_autogen"
  "CMakeFiles/platform_profile.dir/AtomicFile.cpp.o"
  "CMakeFiles/platform_profile.dir/AtomicFile.cpp.o.d"
  "CMakeFiles/platform_profile.dir/Profile.cpp.o"
  "CMakeFiles/platform_profile.dir/Profile.cpp.o.d"
  "CMakeFiles/platform_profile.dir/ProfileFile.cpp.o"
  "CMakeFiles/platform_profile.dir/ProfileFile.cpp.o.d"
  "CMakeFiles/platform_profile.dir/platform_profile_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/platform_profile.dir/platform_profile_autogen/mocs_compilation.cpp.o.d"
  "libplatform_profile.a"
  "libplatform_profile.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_profile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
