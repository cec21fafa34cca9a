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
