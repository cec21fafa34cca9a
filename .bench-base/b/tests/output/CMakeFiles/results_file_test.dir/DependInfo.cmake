
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/tests/output/results_file_test.cpp" "tests/output/CMakeFiles/results_file_test.dir/results_file_test.cpp.o" "gcc" "tests/output/CMakeFiles/results_file_test.dir/results_file_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/output/CMakeFiles/output.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/elements/CMakeFiles/elements.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/parallel/CMakeFiles/parallel.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
