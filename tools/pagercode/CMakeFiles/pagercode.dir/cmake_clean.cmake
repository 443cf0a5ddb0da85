file(REMOVE_RECURSE
  "CMakeFiles/pagercode_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/pagercode_autogen.dir/ParseCache.txt"
  "pagercode_autogen"
  "CMakeFiles/pagercode.dir/PagerCodeOptions.cpp.o"
  "CMakeFiles/pagercode.dir/PagerCodeOptions.cpp.o.d"
  "CMakeFiles/pagercode.dir/pagercode.cpp.o"
  "CMakeFiles/pagercode.dir/pagercode.cpp.o.d"
  "CMakeFiles/pagercode.dir/pagercode_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/pagercode.dir/pagercode_autogen/mocs_compilation.cpp.o.d"
  "pagercode"
  "pagercode.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pagercode.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
