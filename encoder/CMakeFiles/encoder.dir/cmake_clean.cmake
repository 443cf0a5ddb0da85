file(REMOVE_RECURSE
  "CMakeFiles/encoder_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/encoder_autogen.dir/ParseCache.txt"
  "encoder_autogen"
  "CMakeFiles/encoder.dir/CodeTables.cpp.o"
  "CMakeFiles/encoder.dir/CodeTables.cpp.o.d"
  "CMakeFiles/encoder.dir/PagerEncoder.cpp.o"
  "CMakeFiles/encoder.dir/PagerEncoder.cpp.o.d"
  "CMakeFiles/encoder.dir/encoder_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/encoder.dir/encoder_autogen/mocs_compilation.cpp.o.d"
  "libencoder.a"
  "libencoder.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/encoder.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
