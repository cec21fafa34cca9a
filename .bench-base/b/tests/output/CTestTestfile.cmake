# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/output
# Build directory: /work/wt/edges/.bench-base/b/tests/output
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/output/results_file_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/output/output_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/output/chart_test[1]_include.cmake")
