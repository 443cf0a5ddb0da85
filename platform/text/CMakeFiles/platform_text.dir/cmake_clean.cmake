file(REMOVE_RECURSE
  "CMakeFiles/platform_text_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/platform_text_autogen.dir/ParseCache.txt"
  "platform_text_autogen"
  "CMakeFiles/platform_text.dir/MessageBox.cpp.o"
  "CMakeFiles/platform_text.dir/MessageBox.cpp.o.d"
  "CMakeFiles/platform_text.dir/Sjis.cpp.o"
  "CMakeFiles/platform_text.dir/Sjis.cpp.o.d"
  "CMakeFiles/platform_text.dir/platform_text_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/platform_text.dir/platform_text_autogen/mocs_compilation.cpp.o.d"
  "libplatform_text.a"
  "libplatform_text.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_text.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
