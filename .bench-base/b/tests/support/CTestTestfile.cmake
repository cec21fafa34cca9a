# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/support
# Build directory: /work/wt/edges/.bench-base/b/tests/support
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
