
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/tests/astro/agreement_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/agreement_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/agreement_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/asteroid_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/asteroid_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/asteroid_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/batch_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/batch_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/batch_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/body_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/body_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/body_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/equinox_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/equinox_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/equinox_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/kepler_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/kepler_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/kepler_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/observer_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/observer_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/observer_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/precise_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/precise_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/precise_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/sun_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/sun_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/sun_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/astro/time_test.cpp" "tests/astro/CMakeFiles/astro_test.dir/time_test.cpp.o" "gcc" "tests/astro/CMakeFiles/astro_test.dir/time_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
