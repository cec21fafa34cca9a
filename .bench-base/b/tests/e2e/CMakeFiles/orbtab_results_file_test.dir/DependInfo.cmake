
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/tests/e2e/orbtab_results_file_test.cpp" "tests/e2e/CMakeFiles/orbtab_results_file_test.dir/orbtab_results_file_test.cpp.o" "gcc" "tests/e2e/CMakeFiles/orbtab_results_file_test.dir/orbtab_results_file_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/tests/support/CMakeFiles/test_support.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
