# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/platform/ui
# Build directory: /work/wt/fix-line/tests/platform/ui
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("templates")
subdirs("host")
subdirs("msgbox")
subdirs("timers")
