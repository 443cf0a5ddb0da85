file(REMOVE_RECURSE
  "CMakeFiles/default_settings"
  "KOTOBEL2.INI.default"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/default_settings.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
