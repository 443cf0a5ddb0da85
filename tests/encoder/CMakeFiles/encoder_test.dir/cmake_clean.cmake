file(REMOVE_RECURSE
  "CMakeFiles/encoder_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/encoder_test_autogen.dir/ParseCache.txt"
  "encoder_test_autogen"
  "CMakeFiles/encoder_test.dir/EncoderBufferTest.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderBufferTest.cpp.o.d"
  "CMakeFiles/encoder_test.dir/EncoderEdgeCaseTest.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderEdgeCaseTest.cpp.o.d"
  "CMakeFiles/encoder_test.dir/EncoderHarness.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderHarness.cpp.o.d"
  "CMakeFiles/encoder_test.dir/EncoderMappingTest.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderMappingTest.cpp.o.d"
  "CMakeFiles/encoder_test.dir/EncoderReentryTest.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderReentryTest.cpp.o.d"
  "CMakeFiles/encoder_test.dir/EncoderTableTest.cpp.o"
  "CMakeFiles/encoder_test.dir/EncoderTableTest.cpp.o.d"
  "CMakeFiles/encoder_test.dir/encoder_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/encoder_test.dir/encoder_test_autogen/mocs_compilation.cpp.o.d"
  "encoder_test"
  "encoder_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/encoder_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
