file(REMOVE_RECURSE
  "CMakeFiles/console.dir/failure.cpp.o"
  "CMakeFiles/console.dir/failure.cpp.o.d"
  "CMakeFiles/console.dir/format.cpp.o"
  "CMakeFiles/console.dir/format.cpp.o.d"
  "CMakeFiles/console.dir/input.cpp.o"
  "CMakeFiles/console.dir/input.cpp.o.d"
  "CMakeFiles/console.dir/process.cpp.o"
  "CMakeFiles/console.dir/process.cpp.o.d"
  "CMakeFiles/console.dir/reader.cpp.o"
  "CMakeFiles/console.dir/reader.cpp.o.d"
  "CMakeFiles/console.dir/screen.cpp.o"
  "CMakeFiles/console.dir/screen.cpp.o.d"
  "CMakeFiles/console.dir/write_all.cpp.o"
  "CMakeFiles/console.dir/write_all.cpp.o.d"
  "libconsole.a"
  "libconsole.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/console.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
