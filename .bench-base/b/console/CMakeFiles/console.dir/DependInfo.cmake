
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/edges/.bench-base/src/console/failure.cpp" "console/CMakeFiles/console.dir/failure.cpp.o" "gcc" "console/CMakeFiles/console.dir/failure.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/format.cpp" "console/CMakeFiles/console.dir/format.cpp.o" "gcc" "console/CMakeFiles/console.dir/format.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/input.cpp" "console/CMakeFiles/console.dir/input.cpp.o" "gcc" "console/CMakeFiles/console.dir/input.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/process.cpp" "console/CMakeFiles/console.dir/process.cpp.o" "gcc" "console/CMakeFiles/console.dir/process.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/reader.cpp" "console/CMakeFiles/console.dir/reader.cpp.o" "gcc" "console/CMakeFiles/console.dir/reader.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/screen.cpp" "console/CMakeFiles/console.dir/screen.cpp.o" "gcc" "console/CMakeFiles/console.dir/screen.cpp.o.d"
  "/work/wt/edges/.bench-base/src/console/write_all.cpp" "console/CMakeFiles/console.dir/write_all.cpp.o" "gcc" "console/CMakeFiles/console.dir/write_all.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
