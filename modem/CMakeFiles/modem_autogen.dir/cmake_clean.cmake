file(REMOVE_RECURSE
  "CMakeFiles/modem_autogen"
  "generated/modem_texts.h"
  "modem_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/modem_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
