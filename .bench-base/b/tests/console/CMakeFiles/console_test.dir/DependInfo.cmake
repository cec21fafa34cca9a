
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/tests/console/failure_test.cpp" "tests/console/CMakeFiles/console_test.dir/failure_test.cpp.o" "gcc" "tests/console/CMakeFiles/console_test.dir/failure_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/console/fixed_test.cpp" "tests/console/CMakeFiles/console_test.dir/fixed_test.cpp.o" "gcc" "tests/console/CMakeFiles/console_test.dir/fixed_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/console/format_test.cpp" "tests/console/CMakeFiles/console_test.dir/format_test.cpp.o" "gcc" "tests/console/CMakeFiles/console_test.dir/format_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/console/parse_test.cpp" "tests/console/CMakeFiles/console_test.dir/parse_test.cpp.o" "gcc" "tests/console/CMakeFiles/console_test.dir/parse_test.cpp.o.d"
  "/work/wt/edges/.bench-base/src/tests/console/reader_test.cpp" "tests/console/CMakeFiles/console_test.dir/reader_test.cpp.o" "gcc" "tests/console/CMakeFiles/console_test.dir/reader_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
