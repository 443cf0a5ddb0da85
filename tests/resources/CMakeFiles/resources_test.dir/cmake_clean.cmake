file(REMOVE_RECURSE
  "CMakeFiles/resources_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/resources_test_autogen.dir/ParseCache.txt"
  "resources_test_autogen"
  "CMakeFiles/resources_test.dir/DialogTemplatesTest.cpp.o"
  "CMakeFiles/resources_test.dir/DialogTemplatesTest.cpp.o.d"
  "CMakeFiles/resources_test.dir/IconResourcesTest.cpp.o"
  "CMakeFiles/resources_test.dir/IconResourcesTest.cpp.o.d"
  "CMakeFiles/resources_test.dir/resources_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/resources_test.dir/resources_test_autogen/mocs_compilation.cpp.o.d"
  "resources_test"
  "resources_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/resources_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
