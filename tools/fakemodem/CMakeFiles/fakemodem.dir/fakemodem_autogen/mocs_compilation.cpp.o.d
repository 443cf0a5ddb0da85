tools/fakemodem/CMakeFiles/fakemodem.dir/fakemodem_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/tools/fakemodem/fakemodem_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
