
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/fix-line/tools/fakemodem/ByteEscape.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/ByteEscape.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/ByteEscape.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/CommandLine.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/CommandLine.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/CommandLine.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/CommandLog.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/CommandLog.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/CommandLog.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/DialPlan.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/DialPlan.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/DialPlan.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/DtmfWav.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/DtmfWav.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/DtmfWav.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/PtyLink.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/PtyLink.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/PtyLink.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/VirtualModem.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/VirtualModem.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/VirtualModem.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/fakemodem_autogen/mocs_compilation.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/fakemodem_autogen/mocs_compilation.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/fakemodem_autogen/mocs_compilation.cpp.o.d"
  "/work/wt/fix-line/tools/fakemodem/main.cpp" "tools/fakemodem/CMakeFiles/fakemodem.dir/main.cpp.o" "gcc" "tools/fakemodem/CMakeFiles/fakemodem.dir/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
