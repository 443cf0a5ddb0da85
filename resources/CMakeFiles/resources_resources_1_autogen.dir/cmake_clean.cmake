file(REMOVE_RECURSE
  "CMakeFiles/resources_resources_1_autogen"
  "resources_resources_1_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/resources_resources_1_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
