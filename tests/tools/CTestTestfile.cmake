# CMake generated Testfile for 
# Source directory: /work/wt/fix-line/tests/tools
# Build directory: /work/wt/fix-line/tests/tools
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("pagercode")
subdirs("fakemodem")
subdirs("templateshots")
