file(REMOVE_RECURSE
  "CMakeFiles/orbtab_results_file_test.dir/orbtab_results_file_test.cpp.o"
  "CMakeFiles/orbtab_results_file_test.dir/orbtab_results_file_test.cpp.o.d"
  "orbtab_results_file_test"
  "orbtab_results_file_test.pdb"
  "orbtab_results_file_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/orbtab_results_file_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
