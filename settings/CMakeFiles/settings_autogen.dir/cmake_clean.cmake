file(REMOVE_RECURSE
  "CMakeFiles/settings_autogen"
  "generated/settings_texts.h"
  "settings_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/settings_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
