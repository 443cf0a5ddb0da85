file(REMOVE_RECURSE
  "CMakeFiles/sjisgen_autogen"
  "sjisgen_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/sjisgen_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
