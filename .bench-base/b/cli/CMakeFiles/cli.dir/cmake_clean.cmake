file(REMOVE_RECURSE
  "CMakeFiles/cli.dir/chart.cpp.o"
  "CMakeFiles/cli.dir/chart.cpp.o.d"
  "CMakeFiles/cli.dir/compute.cpp.o"
  "CMakeFiles/cli.dir/compute.cpp.o.d"
  "CMakeFiles/cli.dir/destination.cpp.o"
  "CMakeFiles/cli.dir/destination.cpp.o.d"
  "CMakeFiles/cli.dir/lay.cpp.o"
  "CMakeFiles/cli.dir/lay.cpp.o.d"
  "CMakeFiles/cli.dir/lines.cpp.o"
  "CMakeFiles/cli.dir/lines.cpp.o.d"
  "CMakeFiles/cli.dir/options.cpp.o"
  "CMakeFiles/cli.dir/options.cpp.o.d"
  "CMakeFiles/cli.dir/places.cpp.o"
  "CMakeFiles/cli.dir/places.cpp.o.d"
  "CMakeFiles/cli.dir/problems.cpp.o"
  "CMakeFiles/cli.dir/problems.cpp.o.d"
  "CMakeFiles/cli.dir/read.cpp.o"
  "CMakeFiles/cli.dir/read.cpp.o.d"
  "CMakeFiles/cli.dir/run.cpp.o"
  "CMakeFiles/cli.dir/run.cpp.o.d"
  "CMakeFiles/cli.dir/site.cpp.o"
  "CMakeFiles/cli.dir/site.cpp.o.d"
  "CMakeFiles/cli.dir/stream.cpp.o"
  "CMakeFiles/cli.dir/stream.cpp.o.d"
  "CMakeFiles/cli.dir/tonight.cpp.o"
  "CMakeFiles/cli.dir/tonight.cpp.o.d"
  "CMakeFiles/cli.dir/when.cpp.o"
  "CMakeFiles/cli.dir/when.cpp.o.d"
  "libcli.a"
  "libcli.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/cli.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
