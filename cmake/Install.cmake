# Installation and packaging.
#
#   cmake --install build --prefix P   programs in P/bin, man pages in P/share/man/man1, the
#                                      library astro in P/lib with its header in
#                                      P/include/astro, and a CMake package so that another
#                                      project can find_package(orbeph) and link orbeph::astro
#   cpack -G DEB   (in the build folder)  the Debian package orbeph: programs, man pages, the
#                                      copyright file and the gnuplot script of the track
#                                      picture (share/orbeph/track.gp)
#
# Two install components: "programs" (what a user of the two programs needs) and
# "development" (the library, its header and the CMake package). The Debian package carries
# the programs only: a user who installs it gets no static library and no header in
# /usr/include; a developer installs the library from the source tree.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORBEPH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/orbeph)
set(ORBEPH_PACKAGE_MAINTAINER "The orbeph developers <orbeph@example.org>"
  CACHE STRING "Maintainer named in the Debian package")

# --- Programs and documentation -----------------------------------------------------------

install(TARGETS orbeph orbtab
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

# Man pages are installed compressed, as Debian installs them (man reads them either way).
# gzip -n leaves the name and time stamp out, so the same page gives the same bytes.
find_program(ORBEPH_GZIP gzip REQUIRED)
set(_orbeph_man_pages)
foreach(page orbeph.1 orbtab.1)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${page}
            ${PROJECT_BINARY_DIR}/man/${page}
    COMMAND ${ORBEPH_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/man/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    COMMENT "Compressing man page ${page}"
    VERBATIM)
  list(APPEND _orbeph_man_pages ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(orbeph_man_pages ALL DEPENDS ${_orbeph_man_pages})
install(FILES ${_orbeph_man_pages}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)

# The gnuplot script that draws a table of orbtab, beside the programs' other data.
install(FILES ${PROJECT_SOURCE_DIR}/tools/plot/track.gp
  DESTINATION ${CMAKE_INSTALL_DATADIR}/orbeph COMPONENT programs)

# The licence, in Debian's machine-readable copyright format, where Debian looks for it.
set(ORBEPH_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
file(WRITE ${ORBEPH_COPYRIGHT}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: orbeph

Files: *
Copyright: 2026 The orbeph developers
License: MIT

License: MIT
 Permission is hereby granted, free of charge, to any person obtaining a copy
 of this software and associated documentation files (the \"Software\"), to deal
 in the Software without restriction, including without limitation the rights
 to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 copies of the Software, and to permit persons to whom the Software is
 furnished to do so, subject to the following conditions:
 .
 The above copyright notice and this permission notice shall be included in
 all copies or substantial portions of the Software.
 .
 THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
 SOFTWARE.
")
install(FILES ${ORBEPH_COPYRIGHT}
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
# The example finder chart the man pages show.
install(FILES ${PROJECT_SOURCE_DIR}/docs/chart.png
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)

# Debian wants a changelog beside the copyright file; this one records the package's build.
string(TIMESTAMP _orbeph_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE ${PROJECT_BINARY_DIR}/changelog.Debian
"orbeph (${PROJECT_VERSION}-1) unstable; urgency=medium

  * Package of orbeph ${PROJECT_VERSION}, made with CPack.

 -- ${ORBEPH_PACKAGE_MAINTAINER}  ${_orbeph_package_date}
")
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.Debian.gz
  COMMAND ${ORBEPH_GZIP} -9 -n -k -f ${PROJECT_BINARY_DIR}/changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(orbeph_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)

# --- The library and its CMake package ----------------------------------------------------

install(TARGETS astro EXPORT orbephTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/astro/astro.hpp ${PROJECT_SOURCE_DIR}/astro/observer.hpp
              ${PROJECT_SOURCE_DIR}/astro/precise.hpp ${PROJECT_SOURCE_DIR}/astro/perturbed.hpp
              ${PROJECT_SOURCE_DIR}/astro/jpl.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/astro COMPONENT development)
install(EXPORT orbephTargets
  NAMESPACE orbeph::
  DESTINATION ${ORBEPH_CMAKE_DIR} COMPONENT development)

# The config file only loads the exported targets: astro depends on nothing but the C++
# standard library, so there is nothing further to find.
set(_orbeph_config_in ${PROJECT_BINARY_DIR}/orbephConfig.cmake.in)
file(WRITE ${_orbeph_config_in}
"@PACKAGE_INIT@

include(\"\${CMAKE_CURRENT_LIST_DIR}/orbephTargets.cmake\")
check_required_components(orbeph)
")
configure_package_config_file(${_orbeph_config_in}
  ${PROJECT_BINARY_DIR}/orbephConfig.cmake
  INSTALL_DESTINATION ${ORBEPH_CMAKE_DIR})
# Versions of one major number keep the same routines and records.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/orbephConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/orbephConfig.cmake
  ${PROJECT_BINARY_DIR}/orbephConfigVersion.cmake
  DESTINATION ${ORBEPH_CMAKE_DIR} COMPONENT development)

# --- The Debian package -------------------------------------------------------------------


set(CPACK_PACKAGE_NAME orbeph)
set(CPACK_PACKAGE_VENDOR "The orbeph developers")
set(CPACK_PACKAGE_CONTACT ${ORBEPH_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "ephemerides of asteroids and periodic comets from their orbital elements")
set(CPACK_RESOURCE_FILE_LICENSE ${ORBEPH_COPYRIGHT})
# Only the programs' component goes into the package (see the top of this file), with the
# programs stripped of their debugging information as Debian ships them.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};programs;/")
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORBEPH_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"orbeph computes, for a date and a universal time, the right ascension, the
declination and the distances from the Earth and from the Sun of an asteroid
or a periodic comet whose orbital elements are typed at the console. orbtab
asks the same questions and writes a table of such places, date by date, to
the file orbtab1.rez.

The method is the classical low-precision one for calculators: the Sun from
its mean elements with a few periodic terms, two-body elliptic motion, no
precession, light-time or aberration. The dialogue is in Romanian.")
# The track picture needs gnuplot, which the programs do not.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnuplot-nox | gnuplot")
# The finder charts draw their stars from KStars's catalogue, which the tables do not need;
# the Python module (python/), in lib/python3/dist-packages, needs Python and numpy, which
# the programs do not.
if(TARGET _orbeph)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "kstars-data, python3, python3-numpy")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "kstars-data")
endif()
find_program(ORBEPH_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ORBEPH_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # What the programs load: the C library, ERFA, zlib and cairo, and the C++ runtime unless it is
  # linked in (ORBEPH_STATIC_CXX_RUNTIME, see cmake/ProjectOptions.cmake).
  if(ORBEPH_STATIC_CXX_RUNTIME AND NOT ORBEPH_SANITIZE)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, liberfa1, zlib1g, libcairo2")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, liberfa1, zlib1g, libcairo2, libgcc-s1, libstdc++6")
  endif()
endif()
# The perturbed model takes its planets from JPL's DE405 where it is installed (else from
# ERFA's eraPlan94, less precise).
if(CPACK_DEBIAN_PACKAGE_RECOMMENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", casacore-data-jpl-de405")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "casacore-data-jpl-de405")
endif()

include(CPack)
