file(REMOVE_RECURSE
  "CMakeFiles/templateshots_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/templateshots_autogen.dir/ParseCache.txt"
  "templateshots_autogen"
  "CMakeFiles/templateshots.dir/templateshots.cpp.o"
  "CMakeFiles/templateshots.dir/templateshots.cpp.o.d"
  "CMakeFiles/templateshots.dir/templateshots_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/templateshots.dir/templateshots_autogen/mocs_compilation.cpp.o.d"
  "templateshots"
  "templateshots.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/templateshots.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
