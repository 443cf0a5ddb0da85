platform/ui/CMakeFiles/platform_ui.dir/platform_ui_autogen/mocs_compilation.cpp.o: \
 /work/wt/fix-line/platform/ui/platform_ui_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
