#!/usr/bin/env bash
# The man pages render without a single warning, and their examples are what the programs
# really do: the orbeph example's result lines and the orbtab sample line are looked for,
# as the reader sees them, in the output of the same dialogue run by the built programs, and
# the lines of orbeph's example with an element file in what orbeph writes for them.
# Usage: man_pages.sh MAN_DIR ORBEPH ORBTAB (the pages' folder and the programs' paths).
set -u
man_dir=$1 orbeph=$(realpath "$2") orbtab=$(realpath "$3")
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for page in orbeph.1 orbtab.1; do
  # -ww: every warning; -z: no output but the warnings.
  warnings=$(groff -man -ww -z "$man_dir/$page" 2>&1)
  if [ -n "$warnings" ]; then echo "$page:"; echo "$warnings"; failed=1; fi
done

# A page as the reader sees it, without bold and with plain hyphens.
rendered() { groff -man -Tutf8 -P-cbou -rLL=120n "$man_dir/$1" 2>/dev/null | sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g'; }
rendered orbeph.1 >"$work/orbeph.txt"
rendered orbtab.1 >"$work/orbtab.txt"

# Comet 1P/Halley, 1986 March 10 at 0 h UT: the dialogue of both pages' examples.
halley=('' C 1986 2 9.45895 75.3142 17.8341 0.967143 111.3325 58.4202 162.2627 1986 3 10 0 0)

printf '%s\n' "${halley[@]}" N | "$orbeph" >"$work/screen.txt"
for label in 'ASCENSIA DREAPTA' 'DECLINATIA' 'DIST PAMINT-OBIECT' 'DIST SOARE-OBIECT'; do
  # The result line from its label on, blanks squeezed (the page indents it differently).
  line=$(grep -m1 "$label" "$work/screen.txt" | sed "s/^.*\($label\)/\1/" | tr -s ' ')
  if [ -z "$line" ] || ! tr -s ' ' <"$work/orbeph.txt" | grep -qF -- "$line"; then
    echo "orbeph.1 does not show the result line: $line"; failed=1
  fi
done

(cd "$work" && printf '%s\n' "${halley[@]}" 1 1 | "$orbtab" >/dev/null)
sample=$(head -n 1 "$work/orbtab1.rez" | tr -d '\r')
if [ -z "$sample" ] || ! grep -qF -- "$sample" "$work/orbtab.txt"; then
  echo "orbtab.1 does not show the sample line: $sample"; failed=1
fi
# 1P/Halley and 2P/Encke from the MPC's comet file at 2026 December 23, 22 h UT.
cat >"$work/comets.txt" <<'LINES'
0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   4.0  6.0  1P/Halley                                                 98, 1083
0002P         2023 10 22.5085  0.339281  0.847126  186.5449  334.1860   11.3459  20231201  11.5  6.0  2P/Encke                                                 MPEC 2023-U34
LINES
"$orbeph" --elements "$work/comets.txt" --object 1P --object 2P --at 2026-12-23T22:00 \
  >"$work/places.txt" 2>/dev/null
while IFS= read -r line; do
  if ! grep -qF -- "$line" "$work/orbeph.txt"; then
    echo "orbeph.1 does not show the line: $line"; failed=1
  fi
done <"$work/places.txt"
[ -s "$work/places.txt" ] || { echo "orbeph --elements wrote nothing"; failed=1; }
exit $failed
