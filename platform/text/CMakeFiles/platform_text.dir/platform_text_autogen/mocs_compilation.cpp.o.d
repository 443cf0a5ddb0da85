platform/text/CMakeFiles/platform_text.dir/platform_text_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/platform/text/platform_text_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
