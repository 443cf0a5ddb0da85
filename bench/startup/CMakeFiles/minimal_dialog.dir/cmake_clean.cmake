file(REMOVE_RECURSE
  "CMakeFiles/minimal_dialog_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/minimal_dialog_autogen.dir/ParseCache.txt"
  "minimal_dialog_autogen"
  "CMakeFiles/minimal_dialog.dir/minimal_dialog.cpp.o"
  "CMakeFiles/minimal_dialog.dir/minimal_dialog.cpp.o.d"
  "CMakeFiles/minimal_dialog.dir/minimal_dialog_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/minimal_dialog.dir/minimal_dialog_autogen/mocs_compilation.cpp.o.d"
  "minimal_dialog"
  "minimal_dialog.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/minimal_dialog.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
