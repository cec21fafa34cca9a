file(REMOVE_RECURSE
  "CMakeFiles/astro_test.dir/agreement_test.cpp.o"
  "CMakeFiles/astro_test.dir/agreement_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/asteroid_test.cpp.o"
  "CMakeFiles/astro_test.dir/asteroid_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/batch_test.cpp.o"
  "CMakeFiles/astro_test.dir/batch_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/body_test.cpp.o"
  "CMakeFiles/astro_test.dir/body_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/equinox_test.cpp.o"
  "CMakeFiles/astro_test.dir/equinox_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/kepler_test.cpp.o"
  "CMakeFiles/astro_test.dir/kepler_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/observer_test.cpp.o"
  "CMakeFiles/astro_test.dir/observer_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/precise_test.cpp.o"
  "CMakeFiles/astro_test.dir/precise_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/sun_test.cpp.o"
  "CMakeFiles/astro_test.dir/sun_test.cpp.o.d"
  "CMakeFiles/astro_test.dir/time_test.cpp.o"
  "CMakeFiles/astro_test.dir/time_test.cpp.o.d"
  "astro_test"
  "astro_test.pdb"
  "astro_test[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/astro_test.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
