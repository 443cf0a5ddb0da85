file(REMOVE_RECURSE
  "CMakeFiles/pagercode_tool_test_autogen"
  "pagercode_tool_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/pagercode_tool_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
