file(REMOVE_RECURSE
  ".rcc/qrc_resources_icons.cpp"
  "CMakeFiles/resources_resources_1_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/resources_resources_1_autogen.dir/ParseCache.txt"
  "resources_resources_1_autogen"
  "CMakeFiles/resources_resources_1.dir/.rcc/qrc_resources_icons.cpp.o"
  "CMakeFiles/resources_resources_1.dir/.rcc/qrc_resources_icons.cpp.o.d"
  "CMakeFiles/resources_resources_1.dir/resources_resources_1_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/resources_resources_1.dir/resources_resources_1_autogen/mocs_compilation.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/resources_resources_1.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
