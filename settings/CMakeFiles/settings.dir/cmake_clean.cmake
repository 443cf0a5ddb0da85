file(REMOVE_RECURSE
  "CMakeFiles/settings_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_autogen.dir/ParseCache.txt"
  "settings_autogen"
  "CMakeFiles/settings.dir/Settings.cpp.o"
  "CMakeFiles/settings.dir/Settings.cpp.o.d"
  "CMakeFiles/settings.dir/SettingsFile.cpp.o"
  "CMakeFiles/settings.dir/SettingsFile.cpp.o.d"
  "CMakeFiles/settings.dir/settings_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings.dir/settings_autogen/mocs_compilation.cpp.o.d"
  "libsettings.a"
  "libsettings.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
