file(REMOVE_RECURSE
  "CMakeFiles/results_file_test.dir/results_file_test.cpp.o"
  "CMakeFiles/results_file_test.dir/results_file_test.cpp.o.d"
  "results_file_test"
  "results_file_test.pdb"
  "results_file_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/results_file_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
