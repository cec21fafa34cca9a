file(REMOVE_RECURSE
  "CMakeFiles/chart.dir/chart.cpp.o"
  "CMakeFiles/chart.dir/chart.cpp.o.d"
  "CMakeFiles/chart.dir/star_catalogue.cpp.o"
  "CMakeFiles/chart.dir/star_catalogue.cpp.o.d"
  "libchart.a"
  "libchart.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/chart.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
