# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/package
# Build directory: /work/wt/edges/.bench-base/b/tests/package
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[package.install_and_consume]=] "bash" "/work/wt/edges/.bench-base/src/tests/package/install_and_consume.sh" "/usr/bin/cmake" "/work/wt/edges/.bench-base/b" "/work/wt/edges/.bench-base/src/tests/package/consumer" "Unix Makefiles" "/usr/bin/c++" "0")
set_tests_properties([=[package.install_and_consume]=] PROPERTIES  TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;4;add_test;/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;0;")
add_test([=[package.man_pages]=] "bash" "/work/wt/edges/.bench-base/src/tests/package/man_pages.sh" "/work/wt/edges/.bench-base/src/man" "/work/wt/edges/.bench-base/b/orbeph/orbeph" "/work/wt/edges/.bench-base/b/orbtab/orbtab")
set_tests_properties([=[package.man_pages]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;9;add_test;/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;0;")
add_test([=[package.track_plot]=] "bash" "/work/wt/edges/.bench-base/src/tests/package/track_plot.sh" "/work/wt/edges/.bench-base/src/tools/plot/track.gp" "/work/wt/edges/.bench-base/b/orbtab/orbtab")
set_tests_properties([=[package.track_plot]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;13;add_test;/work/wt/edges/.bench-base/src/tests/package/CMakeLists.txt;0;")
