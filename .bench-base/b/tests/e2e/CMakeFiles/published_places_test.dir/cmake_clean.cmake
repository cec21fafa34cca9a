file(REMOVE_RECURSE
  "CMakeFiles/published_places_test.dir/published_places_test.cpp.o"
  "CMakeFiles/published_places_test.dir/published_places_test.cpp.o.d"
  "published_places_test"
  "published_places_test.pdb"
  "published_places_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/published_places_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
