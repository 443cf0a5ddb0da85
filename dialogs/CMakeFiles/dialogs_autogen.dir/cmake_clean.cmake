file(REMOVE_RECURSE
  "CMakeFiles/dialogs_autogen"
  "dialogs_autogen/mocs_compilation.cpp"
  "generated/dialogs_texts.h"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/dialogs_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
