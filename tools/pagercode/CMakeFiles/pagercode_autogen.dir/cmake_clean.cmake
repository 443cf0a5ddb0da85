file(REMOVE_RECURSE
  "CMakeFiles/pagercode_autogen"
  "pagercode_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/pagercode_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
