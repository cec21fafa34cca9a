file(REMOVE_RECURSE
  "CMakeFiles/bench_baseline.dir/baseline.c.o"
  "CMakeFiles/bench_baseline.dir/baseline.c.o.d"
  "libbench_baseline.a"
  "libbench_baseline.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang C)
  include(CMakeFiles/bench_baseline.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
