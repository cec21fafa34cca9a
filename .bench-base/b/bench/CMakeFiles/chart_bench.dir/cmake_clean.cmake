file(REMOVE_RECURSE
  "CMakeFiles/chart_bench.dir/chart_bench.cpp.o"
  "CMakeFiles/chart_bench.dir/chart_bench.cpp.o.d"
  "chart_bench"
  "chart_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/chart_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
