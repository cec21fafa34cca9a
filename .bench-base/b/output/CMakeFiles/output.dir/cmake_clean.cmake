file(REMOVE_RECURSE
  "CMakeFiles/output.dir/dates.cpp.o"
  "CMakeFiles/output.dir/dates.cpp.o.d"
  "CMakeFiles/output.dir/layout.cpp.o"
  "CMakeFiles/output.dir/layout.cpp.o.d"
  "CMakeFiles/output.dir/results_file.cpp.o"
  "CMakeFiles/output.dir/results_file.cpp.o.d"
  "CMakeFiles/output.dir/table.cpp.o"
  "CMakeFiles/output.dir/table.cpp.o.d"
  "CMakeFiles/output.dir/text.cpp.o"
  "CMakeFiles/output.dir/text.cpp.o.d"
  "CMakeFiles/output.dir/tonight.cpp.o"
  "CMakeFiles/output.dir/tonight.cpp.o.d"
  "liboutput.a"
  "liboutput.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/output.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
