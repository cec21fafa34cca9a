# Flags every target of the project carries, through one INTERFACE target linked PRIVATE
# (wrapped in BUILD_INTERFACE so that nothing of it leaks into an installed package).

# Warnings are errors in CI (which sets CI=true) and for whoever asks for it.
if(DEFINED ENV{CI})
  set(_orbeph_werror_default ON)
else()
  set(_orbeph_werror_default OFF)
endif()
option(ORBEPH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ${_orbeph_werror_default})
option(ORBEPH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(project_options INTERFACE)
target_compile_features(project_options INTERFACE cxx_std_20)
# No fused multiply-add contraction: the last bits of every result are the same on every
# processor, with or without FMA units.
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
if(ORBEPH_WARNINGS_AS_ERRORS)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(ORBEPH_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# The two programs carry their own copy of the C++ runtime (libstdc++ and libgcc, linked
# statically; the C library, libm, zlib and ERFA stay shared). Most of a short run's start
# was the dynamic loader mapping and binding libstdc++: a one-line table took about twice as
# long with it shared. The libraries are unaffected (an installed libastro.a takes its user's
# runtime). Off under the sanitizers, whose runtimes replace operator new and want the
# shared runtime, and for fuzzing builds.
option(ORBEPH_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc statically into the programs" ON)
add_library(program_options INTERFACE)
if(ORBEPH_STATIC_CXX_RUNTIME AND NOT ORBEPH_SANITIZE AND NOT ORBEPH_BUILD_FUZZERS)
  target_link_options(program_options INTERFACE -static-libstdc++ -static-libgcc)
endif()
