
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/elements/conic.cpp" "elements/CMakeFiles/elements.dir/conic.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/conic.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/key.cpp" "elements/CMakeFiles/elements.dir/key.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/key.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/line.cpp" "elements/CMakeFiles/elements.dir/line.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/line.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/match.cpp" "elements/CMakeFiles/elements.dir/match.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/match.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/observatories.cpp" "elements/CMakeFiles/elements.dir/observatories.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/observatories.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/packed.cpp" "elements/CMakeFiles/elements.dir/packed.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/packed.cpp.o.d"
  "/work/wt/edges/.bench-base/src/elements/reader.cpp" "elements/CMakeFiles/elements.dir/reader.cpp.o" "gcc" "elements/CMakeFiles/elements.dir/reader.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/edges/.bench-base/b/astro/CMakeFiles/astro.dir/DependInfo.cmake"
  "/work/wt/edges/.bench-base/b/console/CMakeFiles/console.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
