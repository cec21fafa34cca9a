
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/tests/elements/key_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/key_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/key_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/elements/line_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/line_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/line_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/elements/match_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/match_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/match_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/elements/observatories_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/observatories_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/observatories_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/elements/packed_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/packed_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/packed_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/elements/reader_test.cpp" "tests/elements/CMakeFiles/elements_test.dir/reader_test.cpp.o" "gcc" "tests/elements/CMakeFiles/elements_test.dir/reader_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/elements/CMakeFiles/elements.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
