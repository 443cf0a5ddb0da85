app/CMakeFiles/app.dir/app_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/app/app_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
