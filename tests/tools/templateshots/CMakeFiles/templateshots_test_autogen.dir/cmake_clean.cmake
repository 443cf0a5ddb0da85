file(REMOVE_RECURSE
  "CMakeFiles/templateshots_test_autogen"
  "templateshots_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/templateshots_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
