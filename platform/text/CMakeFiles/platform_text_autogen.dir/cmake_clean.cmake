file(REMOVE_RECURSE
  "CMakeFiles/platform_text_autogen"
  "generated/platform_texts.h"
  "platform_text_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/platform_text_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
