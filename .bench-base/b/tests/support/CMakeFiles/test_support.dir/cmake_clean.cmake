file(REMOVE_RECURSE
  "CMakeFiles/test_support.dir/child_output.cpp.o"
  "CMakeFiles/test_support.dir/child_output.cpp.o.d"
  "CMakeFiles/test_support.dir/pty_session.cpp.o"
  "CMakeFiles/test_support.dir/pty_session.cpp.o.d"
  "libtest_support.a"
  "libtest_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
