file(REMOVE_RECURSE
  "CMakeFiles/stop_resume_test.dir/stop_resume_test.cpp.o"
  "CMakeFiles/stop_resume_test.dir/stop_resume_test.cpp.o.d"
  "stop_resume_test"
  "stop_resume_test.pdb"
  "stop_resume_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/stop_resume_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
