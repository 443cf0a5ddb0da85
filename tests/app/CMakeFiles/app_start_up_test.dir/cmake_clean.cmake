file(REMOVE_RECURSE
  "CMakeFiles/app_start_up_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/app_start_up_test_autogen.dir/ParseCache.txt"
  "app_start_up_test_autogen"
  "CMakeFiles/app_start_up_test.dir/StartUpTest.cpp.o"
  "CMakeFiles/app_start_up_test.dir/StartUpTest.cpp.o.d"
  "CMakeFiles/app_start_up_test.dir/app_start_up_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/app_start_up_test.dir/app_start_up_test_autogen/mocs_compilation.cpp.o.d"
  "app_start_up_test"
  "app_start_up_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_start_up_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
