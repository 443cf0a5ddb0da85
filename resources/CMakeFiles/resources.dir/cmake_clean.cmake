file(REMOVE_RECURSE
  "CMakeFiles/resources_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/resources_autogen.dir/ParseCache.txt"
  "resources_autogen"
  "CMakeFiles/resources.dir/IconResources.cpp.o"
  "CMakeFiles/resources.dir/IconResources.cpp.o.d"
  "CMakeFiles/resources.dir/ProgramResources.cpp.o"
  "CMakeFiles/resources.dir/ProgramResources.cpp.o.d"
  "CMakeFiles/resources.dir/ProgramTemplates.cpp.o"
  "CMakeFiles/resources.dir/ProgramTemplates.cpp.o.d"
  "CMakeFiles/resources.dir/generated/EmbeddedTemplates.cpp.o"
  "CMakeFiles/resources.dir/generated/EmbeddedTemplates.cpp.o.d"
  "CMakeFiles/resources.dir/resources_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/resources.dir/resources_autogen/mocs_compilation.cpp.o.d"
  "libresources.a"
  "libresources.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/resources.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
