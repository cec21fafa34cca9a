
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/output/dates.cpp" "output/CMakeFiles/output.dir/dates.cpp.o" "gcc" "output/CMakeFiles/output.dir/dates.cpp.o.d"
  "/work/wt/edges/.bench-base/src/output/layout.cpp" "output/CMakeFiles/output.dir/layout.cpp.o" "gcc" "output/CMakeFiles/output.dir/layout.cpp.o.d"
  "/work/wt/edges/.bench-base/src/output/results_file.cpp" "output/CMakeFiles/output.dir/results_file.cpp.o" "gcc" "output/CMakeFiles/output.dir/results_file.cpp.o.d"
  "/work/wt/edges/.bench-base/src/output/table.cpp" "output/CMakeFiles/output.dir/table.cpp.o" "gcc" "output/CMakeFiles/output.dir/table.cpp.o.d"
  "/work/wt/edges/.bench-base/src/output/text.cpp" "output/CMakeFiles/output.dir/text.cpp.o" "gcc" "output/CMakeFiles/output.dir/text.cpp.o.d"
  "/work/wt/edges/.bench-base/src/output/tonight.cpp" "output/CMakeFiles/output.dir/tonight.cpp.o" "gcc" "output/CMakeFiles/output.dir/tonight.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/elements/CMakeFiles/elements.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/parallel/CMakeFiles/parallel.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
