file(REMOVE_RECURSE
  "CMakeFiles/chart_table_test.dir/chart_table_test.cpp.o"
  "CMakeFiles/chart_table_test.dir/chart_table_test.cpp.o.d"
  "chart_table_test"
  "chart_table_test.pdb"
  "chart_table_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/chart_table_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
