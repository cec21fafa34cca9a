# CMake generated Testfile for 
# Source directory: /work/wt/edges/.bench-base/src/tests/cli
# Build directory: /work/wt/edges/.bench-base/b/tests/cli
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/edges/.bench-base/b/tests/cli/cli_test[1]_include.cmake")
include("/work/wt/edges/.bench-base/b/tests/cli/chart_table_test[1]_include.cmake")
add_test([=[cli.command_line]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/command_line.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph")
set_tests_properties([=[cli.command_line]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;5;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.golden_runs]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/golden.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph")
set_tests_properties([=[cli.golden_runs]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;10;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.precise_runs]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/precise_runs.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph")
set_tests_properties([=[cli.precise_runs]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;14;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.site_runs]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/site_runs.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph")
set_tests_properties([=[cli.site_runs]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;18;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.tonight]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/tonight.sh" "/work/wt/edges/.bench-base/b/orbeph/orbeph" "/work/wt/edges/.bench-base/src/tests/elements/data" "/work/wt/edges/.bench-base/src/tests/cli/tonight_reference.csv" "/work/wt/edges/.bench-base/src/tests/cli/tonight_sun.csv")
set_tests_properties([=[cli.tonight]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;22;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.failures]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/failures.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph" "/work/wt/edges/.bench-base/src/tests/elements/data/cometels_fragments.txt")
set_tests_properties([=[cli.failures]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;28;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.perturbed_runs]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/perturbed_runs.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab")
set_tests_properties([=[cli.perturbed_runs]=] PROPERTIES  SKIP_RETURN_CODE "77" TIMEOUT "180" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;33;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
add_test([=[cli.chart_runs]=] "bash" "/work/wt/edges/.bench-base/src/tests/cli/chart_runs.sh" "/work/wt/edges/.bench-base/b/orbtab/orbtab" "/work/wt/edges/.bench-base/b/orbeph/orbeph" "/work/wt/edges/.bench-base/src/tests/elements/data/mpcorb_excerpt.dat" "/work/wt/edges/.bench-base/src/tests/output/data/stars.dat")
set_tests_properties([=[cli.chart_runs]=] PROPERTIES  TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;37;add_test;/work/wt/edges/.bench-base/src/tests/cli/CMakeLists.txt;0;")
