# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/platform
# Build directory: /work/wt/fix-line/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("text")
subdirs("profile")
subdirs("serial")
subdirs("ui")
