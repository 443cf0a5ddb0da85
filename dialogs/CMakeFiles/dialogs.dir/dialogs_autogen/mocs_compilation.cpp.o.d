dialogs/CMakeFiles/dialogs.dir/dialogs_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/dialogs/dialogs_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
