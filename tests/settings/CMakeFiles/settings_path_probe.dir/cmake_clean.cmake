file(REMOVE_RECURSE
  "CMakeFiles/settings_path_probe_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/settings_path_probe_autogen.dir/ParseCache.txt"
  "settings_path_probe_autogen"
  "CMakeFiles/settings_path_probe.dir/SettingsPathProbe.cpp.o"
  "CMakeFiles/settings_path_probe.dir/SettingsPathProbe.cpp.o.d"
  "CMakeFiles/settings_path_probe.dir/settings_path_probe_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/settings_path_probe.dir/settings_path_probe_autogen/mocs_compilation.cpp.o.d"
  "settings_path_probe"
  "settings_path_probe.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/settings_path_probe.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
