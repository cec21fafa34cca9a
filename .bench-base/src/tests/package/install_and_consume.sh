#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks that the programs, man pages, library,
# header and CMake package are where users and developers look for them, runs an installed
# program, then configures, builds and runs a small project that finds the package with
# find_package(orbeph) and links orbeph::astro.
set -u
cmake=$1 build=$2 consumer=$3 generator=$4 cxx=$5 sanitized=${6:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

step() {  # step DESCRIPTION COMMAND...: runs the command, shows its output only on failure
  local what=$1; shift
  if ! "$@" >"$work/step.log" 2>&1; then
    echo "failed: $what"; cat "$work/step.log"; exit 1
  fi
}

step "install" "$cmake" --install "$build" --prefix "$prefix"

failed=0
for file in bin/orbeph bin/orbtab share/man/man1/orbeph.1.gz share/man/man1/orbtab.1.gz \
            share/doc/orbeph/copyright share/orbeph/track.gp include/astro/astro.hpp; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; failed=1; }
done
for program in orbeph orbtab; do
  [ -x "$prefix/bin/$program" ] || { echo "not executable: bin/$program"; failed=1; }
done
# The library directory is lib, or lib/<multiarch> for a /usr prefix on Debian.
for name in libastro.a orbephConfig.cmake orbephConfigVersion.cmake orbephTargets.cmake; do
  [ -n "$(find "$prefix" -name "$name" -print -quit)" ] || { echo "not installed: $name"; failed=1; }
done
[ $failed = 0 ] || exit 1

# The installed program runs: Esc on its title screen ends it with status 0.
printf '\033' | "$prefix/bin/orbeph" >"$work/screen.txt"
status=$?
if [ $status != 0 ] || ! grep -q 'ACEST PROGRAM CALCULEAZA' "$work/screen.txt"; then
  echo "installed orbeph: status $status, screen:"; cat "$work/screen.txt"; exit 1
fi

# A library built with the sanitizers needs their run-time libraries in every program that
# links it; the package does not carry the build's flags, so the consumer asks for them.
link_flags=
[ "$sanitized" = 1 ] && link_flags=-fsanitize=address,undefined
step "configure the consumer" "$cmake" -S "$consumer" -B "$work/consumer" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS="$link_flags"
step "build the consumer" "$cmake" --build "$work/consumer"
"$work/consumer/consumer" || { echo "the consumer's checks failed"; exit 1; }
