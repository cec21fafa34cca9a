# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/python
# Build directory: /work/wt/edges/.bench-base/b/tests/python
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[python_module]=] "/usr/bin/python3" "-m" "pytest" "-q" "-p" "no:cacheprovider" "/work/wt/edges/.bench-base/src/tests/python")
set_tests_properties([=[python_module]=] PROPERTIES  ENVIRONMENT "PYTHONPATH=/work/wt/edges/.bench-base/b/python;ORBTAB=/work/wt/edges/.bench-base/b/orbtab/orbtab;ORBEPH=/work/wt/edges/.bench-base/b/orbeph/orbeph" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/python/CMakeLists.txt;13;add_test;/work/wt/edges/.bench-base/src/tests/python/CMakeLists.txt;0;")
