file(REMOVE_RECURSE
  "CMakeFiles/profile_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/profile_test_autogen.dir/ParseCache.txt"
  "profile_test_autogen"
  "CMakeFiles/profile_test.dir/AtomicFileTest.cpp.o"
  "CMakeFiles/profile_test.dir/AtomicFileTest.cpp.o.d"
  "CMakeFiles/profile_test.dir/ProfileBatchTest.cpp.o"
  "CMakeFiles/profile_test.dir/ProfileBatchTest.cpp.o.d"
  "CMakeFiles/profile_test.dir/ProfileHostileTest.cpp.o"
  "CMakeFiles/profile_test.dir/ProfileHostileTest.cpp.o.d"
  "CMakeFiles/profile_test.dir/ProfileReadTest.cpp.o"
  "CMakeFiles/profile_test.dir/ProfileReadTest.cpp.o.d"
  "CMakeFiles/profile_test.dir/ProfileWriteTest.cpp.o"
  "CMakeFiles/profile_test.dir/ProfileWriteTest.cpp.o.d"
  "CMakeFiles/profile_test.dir/profile_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/profile_test.dir/profile_test_autogen/mocs_compilation.cpp.o.d"
  "profile_test"
  "profile_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/profile_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
