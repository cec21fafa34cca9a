
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/astro/asteroid.cpp" "astro/CMakeFiles/astro.dir/asteroid.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/asteroid.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/batch.cpp" "astro/CMakeFiles/astro.dir/batch.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/batch.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/body.cpp" "astro/CMakeFiles/astro.dir/body.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/body.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/conic.cpp" "astro/CMakeFiles/astro.dir/conic.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/conic.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/equinox.cpp" "astro/CMakeFiles/astro.dir/equinox.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/equinox.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/kepler.cpp" "astro/CMakeFiles/astro.dir/kepler.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/kepler.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/observing.cpp" "astro/CMakeFiles/astro.dir/observing.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/observing.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/place.cpp" "astro/CMakeFiles/astro.dir/place.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/place.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/riseset.cpp" "astro/CMakeFiles/astro.dir/riseset.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/riseset.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/site.cpp" "astro/CMakeFiles/astro.dir/site.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/site.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/sky.cpp" "astro/CMakeFiles/astro.dir/sky.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/sky.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/starfield.cpp" "astro/CMakeFiles/astro.dir/starfield.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/starfield.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/sun.cpp" "astro/CMakeFiles/astro.dir/sun.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/sun.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/time.cpp" "astro/CMakeFiles/astro.dir/time.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/time.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/timescale.cpp" "astro/CMakeFiles/astro.dir/timescale.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/timescale.cpp.o.d"
  "/work/wt/edges/.bench-base/src/astro/topocentric.cpp" "astro/CMakeFiles/astro.dir/topocentric.cpp.o" "gcc" "astro/CMakeFiles/astro.dir/topocentric.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
