file(REMOVE_RECURSE
  "CMakeFiles/console_test.dir/failure_test.cpp.o"
  "CMakeFiles/console_test.dir/failure_test.cpp.o.d"
  "CMakeFiles/console_test.dir/fixed_test.cpp.o"
  "CMakeFiles/console_test.dir/fixed_test.cpp.o.d"
  "CMakeFiles/console_test.dir/format_test.cpp.o"
  "CMakeFiles/console_test.dir/format_test.cpp.o.d"
  "CMakeFiles/console_test.dir/parse_test.cpp.o"
  "CMakeFiles/console_test.dir/parse_test.cpp.o.d"
  "CMakeFiles/console_test.dir/reader_test.cpp.o"
  "CMakeFiles/console_test.dir/reader_test.cpp.o.d"
  "console_test"
  "console_test.pdb"
  "console_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/console_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
