file(REMOVE_RECURSE
  "CMakeFiles/kotobel2_autogen"
  "kotobel2_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/kotobel2_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
