#!/usr/bin/env bash
# Packaging: installs the main build into a temporary prefix, makes the Debian package with
# CPack in build/, and checks that the package holds the programs, the man pages, the
# copyright file and the plot script, that its control fields are right, and that the
# programs it carries run. Any missing piece fails CI.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

need_packages cmake dpkg-dev file

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Install, as a user would from the source tree.
cmake --install build --prefix "$work/prefix" >/dev/null
for file in bin/orbeph bin/orbtab share/man/man1/orbeph.1.gz share/man/man1/orbtab.1.gz \
            share/doc/orbeph/copyright include/astro/astro.hpp; do
  [ -f "$work/prefix/$file" ] || { echo "not installed: $file"; failed=1; }
done

# The Debian package.
rm -f build/orbeph_*.deb
(cd build && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=(build/orbeph_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no orbeph_*.deb"; cat "$work/cpack.log"; exit 1; }
deb=${debs[0]}
echo "package: $deb ($(wc -c <"$deb") bytes)"

dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/orbeph ./usr/bin/orbtab \
            ./usr/share/man/man1/orbeph.1.gz ./usr/share/man/man1/orbtab.1.gz \
            ./usr/share/doc/orbeph/copyright ./usr/share/doc/orbeph/changelog.Debian.gz \
            ./usr/share/orbeph/track.gp; do
  grep -q " $path\$" "$work/contents" || { echo "not in the package: $path"; failed=1; }
done
# The programs are installable executables.
for program in orbeph orbtab; do
  grep -q "^-rwxr-xr-x .* ./usr/bin/$program\$" "$work/contents" ||
    { echo "usr/bin/$program is not mode 755"; failed=1; }
done

for field in "Package: orbeph" "Section: science" "Maintainer: " "Description: "; do
  dpkg-deb -f "$deb" | grep -q "^$field" || { echo "control field missing: $field"; failed=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || { echo "Depends lacks $library"; failed=1; }
done

# What the package unpacks to works: the programs run from it, the man pages decompress
# to the sources.
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/orbeph" | grep -q ELF || { echo "usr/bin/orbeph is not a program"; failed=1; }
printf '\033' | "$work/root/usr/bin/orbtab" >/dev/null || { echo "packaged orbtab failed"; failed=1; }
for page in orbeph.1 orbtab.1; do
  gzip -dc "$work/root/usr/share/man/man1/$page.gz" | cmp -s - "man/$page" ||
    { echo "packaged $page differs from man/$page"; failed=1; }
done

if [ $failed != 0 ]; then
  echo "package contents:"; cat "$work/contents"; exit 1
fi
echo "package: all checks passed"
