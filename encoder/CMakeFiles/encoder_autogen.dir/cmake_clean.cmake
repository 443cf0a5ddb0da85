file(REMOVE_RECURSE
  "CMakeFiles/encoder_autogen"
  "encoder_autogen/mocs_compilation.cpp"
  "generated/encoder_texts.h"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/encoder_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
