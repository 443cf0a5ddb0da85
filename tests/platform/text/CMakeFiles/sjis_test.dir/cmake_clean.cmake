file(REMOVE_RECURSE
  "CMakeFiles/sjis_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/sjis_test_autogen.dir/ParseCache.txt"
  "sjis_test_autogen"
  "CMakeFiles/sjis_test.dir/SjisTest.cpp.o"
  "CMakeFiles/sjis_test.dir/SjisTest.cpp.o.d"
  "CMakeFiles/sjis_test.dir/sjis_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/sjis_test.dir/sjis_test_autogen/mocs_compilation.cpp.o.d"
  "sjis_test"
  "sjis_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sjis_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
