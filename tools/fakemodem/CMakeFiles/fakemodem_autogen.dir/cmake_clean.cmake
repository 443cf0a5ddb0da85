file(REMOVE_RECURSE
  "CMakeFiles/fakemodem_autogen"
  "fakemodem_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/fakemodem_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
