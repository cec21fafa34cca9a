file(REMOVE_RECURSE
  "CMakeFiles/cli_test.dir/blocks_test.cpp.o"
  "CMakeFiles/cli_test.dir/blocks_test.cpp.o.d"
  "CMakeFiles/cli_test.dir/dialogue_equivalence_test.cpp.o"
  "CMakeFiles/cli_test.dir/dialogue_equivalence_test.cpp.o.d"
  "CMakeFiles/cli_test.dir/layout_test.cpp.o"
  "CMakeFiles/cli_test.dir/layout_test.cpp.o.d"
  "CMakeFiles/cli_test.dir/precise_lines_test.cpp.o"
  "CMakeFiles/cli_test.dir/precise_lines_test.cpp.o.d"
  "CMakeFiles/cli_test.dir/run_parts_test.cpp.o"
  "CMakeFiles/cli_test.dir/run_parts_test.cpp.o.d"
  "cli_test"
  "cli_test.pdb"
  "cli_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cli_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
