settings/CMakeFiles/settings.dir/settings_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/settings/settings_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
