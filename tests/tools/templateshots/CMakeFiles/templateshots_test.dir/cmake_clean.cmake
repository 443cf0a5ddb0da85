file(REMOVE_RECURSE
  "CMakeFiles/templateshots_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/templateshots_test_autogen.dir/ParseCache.txt"
  "templateshots_test_autogen"
  "CMakeFiles/templateshots_test.dir/TemplateShotsTest.cpp.o"
  "CMakeFiles/templateshots_test.dir/TemplateShotsTest.cpp.o.d"
  "CMakeFiles/templateshots_test.dir/templateshots_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/templateshots_test.dir/templateshots_test_autogen/mocs_compilation.cpp.o.d"
  "templateshots_test"
  "templateshots_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/templateshots_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
