file(REMOVE_RECURSE
  "CMakeFiles/pagercode_tool_test_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/pagercode_tool_test_autogen.dir/ParseCache.txt"
  "pagercode_tool_test_autogen"
  "CMakeFiles/pagercode_tool_test.dir/PagerCodeToolTest.cpp.o"
  "CMakeFiles/pagercode_tool_test.dir/PagerCodeToolTest.cpp.o.d"
  "CMakeFiles/pagercode_tool_test.dir/pagercode_tool_test_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/pagercode_tool_test.dir/pagercode_tool_test_autogen/mocs_compilation.cpp.o.d"
  "pagercode_tool_test"
  "pagercode_tool_test.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pagercode_tool_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
