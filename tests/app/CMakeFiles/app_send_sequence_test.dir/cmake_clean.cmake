file(REMOVE_RECURSE
  "CMakeFiles/app_send_sequence_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/app_send_sequence_test_autogen.dir/ParseCache.txt"
  "app_send_sequence_test_autogen"
  "CMakeFiles/app_send_sequence_test.dir/SendSequenceTest.cpp.o"
  "CMakeFiles/app_send_sequence_test.dir/SendSequenceTest.cpp.o.d"
  "CMakeFiles/app_send_sequence_test.dir/app_send_sequence_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/app_send_sequence_test.dir/app_send_sequence_test_autogen/mocs_compilation.cpp.o.d"
  "app_send_sequence_test"
  "app_send_sequence_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app_send_sequence_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
