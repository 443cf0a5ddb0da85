file(REMOVE_RECURSE
  "CMakeFiles/resources_test_autogen"
  "resources_test_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/resources_test_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
