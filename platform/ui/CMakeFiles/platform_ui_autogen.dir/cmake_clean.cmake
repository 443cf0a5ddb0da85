file(REMOVE_RECURSE
  "CMakeFiles/platform_ui_autogen"
  "generated/platform_ui_texts.h"
  "platform_ui_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/platform_ui_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
