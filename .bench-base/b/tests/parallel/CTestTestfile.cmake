# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/parallel
# Build directory: /work/wt/edges/.bench-base/b/tests/parallel
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/parallel/parallel_test[1]_include.cmake")
