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
# Every shared library the packaged programs load comes from a package the Depends names
# (libstdc++ among them only when the programs do not carry the C++ runtime themselves).
dpkg-deb -x "$deb" "$work/needed"
for program in orbeph orbtab; do
  for library in $(readelf -d "$work/needed/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # awk reads the whole list (an early exit would end ldconfig by SIGPIPE, which pipefail
    # turns into a failure of the step).
    path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64|64bit/ && !found {found = $NF}
                                                END {print found}')
    [ -n "$path" ] || path=$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found {found = $NF}
                                                                  END {print found}')
    # dpkg knows the file by the path its package installed it at, which with a merged /usr
    # may differ from where the link resolves: try the link, its target's name beside it,
    # and the target.
    owner=""
    for candidate in "$path" "$(dirname "$path")/$(basename "$(readlink -f "$path")")" \
                     "$(readlink -f "$path")"; do
      owner=$({ dpkg -S "$candidate" 2>/dev/null || true; } | head -1 | cut -d: -f1)
      [ -z "$owner" ] || break
    done
    if [ -z "$owner" ]; then
      echo "no package owns $library, which $program loads"; failed=1
    elif [[ "$depends" != *"$owner"* ]]; then
      echo "Depends lacks $owner, which $program loads ($library)"; failed=1
    fi
  done
done
[[ "$depends" == *libc6* ]] || { echo "Depends lacks libc6"; failed=1; }

# What the package unpacks to works: the programs run from it, the man pages decompress
# to the sources.
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/orbeph" | grep -q ELF || { echo "usr/bin/orbeph is not a program"; failed=1; }
printf '\033' | "$work/root/usr/bin/orbtab" >/dev/null || { echo "packaged orbtab failed"; failed=1; }
for page in orbeph.1 orbtab.1; do
  gzip -dc "$work/root/usr/share/man/man1/$page.gz" | cmp -s - "man/$page" ||
    { echo "packaged $page differs from man/$page"; failed=1; }
done

# The Python module, where the build has it: in Debian's site directory, and it imports
# from the unpacked package with the version of the programs.
if ls build/python/orbeph/_orbeph.*.so >/dev/null 2>&1; then
  site=./usr/lib/python3/dist-packages/orbeph
  for file in __init__.py __init__.pyi py.typed; do
    grep -q " $site/$file\$" "$work/contents" || { echo "not in the package: $site/$file"; failed=1; }
  done
  grep -q " $site/_orbeph\..*\.so\$" "$work/contents" || { echo "not in the package: $site/_orbeph"; failed=1; }
  version=$(cd "$work" && PYTHONPATH="$work/root/usr/lib/python3/dist-packages" /usr/bin/python3 -c \
            'import orbeph; print(orbeph.__version__)') || { echo "packaged orbeph module does not import"; failed=1; }
  [ "$version" = "$("$work/root/usr/bin/orbeph" --version | cut -d' ' -f2)" ] ||
    { echo "packaged module's version $version is not the programs'"; failed=1; }
fi

if [ $failed != 0 ]; then
  echo "package contents:"; cat "$work/contents"; exit 1
fi
echo "package: all checks passed"
