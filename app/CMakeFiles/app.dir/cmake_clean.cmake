file(REMOVE_RECURSE
  "CMakeFiles/app_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/app_autogen.dir/ParseCache.txt"
  "app_autogen"
  "CMakeFiles/app.dir/PagerApp.cpp.o"
  "CMakeFiles/app.dir/PagerApp.cpp.o.d"
  "CMakeFiles/app.dir/SendDlg.cpp.o"
  "CMakeFiles/app.dir/SendDlg.cpp.o.d"
  "CMakeFiles/app.dir/SendDlgSetup.cpp.o"
  "CMakeFiles/app.dir/SendDlgSetup.cpp.o.d"
  "CMakeFiles/app.dir/SendSequence.cpp.o"
  "CMakeFiles/app.dir/SendSequence.cpp.o.d"
  "CMakeFiles/app.dir/StopSignals.cpp.o"
  "CMakeFiles/app.dir/StopSignals.cpp.o.d"
  "CMakeFiles/app.dir/WindowLossWatch.cpp.o"
  "CMakeFiles/app.dir/WindowLossWatch.cpp.o.d"
  "CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o.d"
  "libapp.a"
  "libapp.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/app.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
