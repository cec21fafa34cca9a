file(REMOVE_RECURSE
  "CMakeFiles/chart_test.dir/chart_test.cpp.o"
  "CMakeFiles/chart_test.dir/chart_test.cpp.o.d"
  "chart_test"
  "chart_test.pdb"
  "chart_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/chart_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
