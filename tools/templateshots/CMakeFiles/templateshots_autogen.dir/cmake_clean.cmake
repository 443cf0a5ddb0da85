file(REMOVE_RECURSE
  "CMakeFiles/templateshots_autogen"
  "generated/templateshots_texts.h"
  "templateshots_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/templateshots_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
