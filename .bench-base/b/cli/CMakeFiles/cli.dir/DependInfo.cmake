
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/cli/chart.cpp" "cli/CMakeFiles/cli.dir/chart.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/chart.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/compute.cpp" "cli/CMakeFiles/cli.dir/compute.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/compute.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/destination.cpp" "cli/CMakeFiles/cli.dir/destination.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/destination.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/lay.cpp" "cli/CMakeFiles/cli.dir/lay.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/lay.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/lines.cpp" "cli/CMakeFiles/cli.dir/lines.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/lines.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/options.cpp" "cli/CMakeFiles/cli.dir/options.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/options.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/places.cpp" "cli/CMakeFiles/cli.dir/places.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/places.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/problems.cpp" "cli/CMakeFiles/cli.dir/problems.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/problems.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/read.cpp" "cli/CMakeFiles/cli.dir/read.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/read.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/run.cpp" "cli/CMakeFiles/cli.dir/run.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/run.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/site.cpp" "cli/CMakeFiles/cli.dir/site.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/site.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/stream.cpp" "cli/CMakeFiles/cli.dir/stream.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/stream.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/tonight.cpp" "cli/CMakeFiles/cli.dir/tonight.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/tonight.cpp.o.d"
  "/work/wt/edges/.bench-base/src/cli/when.cpp" "cli/CMakeFiles/cli.dir/when.cpp.o" "gcc" "cli/CMakeFiles/cli.dir/when.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/output/CMakeFiles/chart.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/output/CMakeFiles/output.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/elements/CMakeFiles/elements.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/parallel/CMakeFiles/parallel.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
