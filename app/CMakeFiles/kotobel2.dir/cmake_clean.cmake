file(REMOVE_RECURSE
  "CMakeFiles/kotobel2_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/kotobel2_autogen.dir/ParseCache.txt"
  "kotobel2_autogen"
  "CMakeFiles/kotobel2.dir/kotobel2_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/kotobel2.dir/kotobel2_autogen/mocs_compilation.cpp.o.d"
  "CMakeFiles/kotobel2.dir/main.cpp.o"
  "CMakeFiles/kotobel2.dir/main.cpp.o.d"
  "kotobel2"
  "kotobel2.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kotobel2.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
