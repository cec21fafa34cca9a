# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/elements
# Build directory: /work/wt/edges/.bench-base/b/tests/elements
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/elements/elements_test[1]_include.cmake")
