file(REMOVE_RECURSE
  "CMakeFiles/sjisgen_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/sjisgen_autogen.dir/ParseCache.txt"
  "sjisgen_autogen"
  "CMakeFiles/sjisgen.dir/sjisgen.cpp.o"
  "CMakeFiles/sjisgen.dir/sjisgen.cpp.o.d"
  "CMakeFiles/sjisgen.dir/sjisgen_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/sjisgen.dir/sjisgen_autogen/mocs_compilation.cpp.o.d"
  "sjisgen"
  "sjisgen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sjisgen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
