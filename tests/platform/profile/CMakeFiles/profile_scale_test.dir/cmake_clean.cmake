file(REMOVE_RECURSE
  "CMakeFiles/profile_scale_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/profile_scale_test_autogen.dir/ParseCache.txt"
  "profile_scale_test_autogen"
  "CMakeFiles/profile_scale_test.dir/ProfileScaleTest.cpp.o"
  "CMakeFiles/profile_scale_test.dir/ProfileScaleTest.cpp.o.d"
  "CMakeFiles/profile_scale_test.dir/profile_scale_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/profile_scale_test.dir/profile_scale_test_autogen/mocs_compilation.cpp.o.d"
  "profile_scale_test"
  "profile_scale_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/profile_scale_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
