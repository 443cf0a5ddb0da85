app/CMakeFiles/kotobel2.dir/kotobel2_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/app/kotobel2_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
