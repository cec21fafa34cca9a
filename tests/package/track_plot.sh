#!/usr/bin/env bash
# The gnuplot script draws a real table: orbtab computes 60 places of 1 Ceres, four days
# apart, through its retrograde loop of 2001, and the script must turn them into a PNG
# without a warning.
# Usage: track_plot.sh TRACK_GP ORBTAB (the script's and the program's paths).
set -u
script=$(realpath "$1") orbtab=$(realpath "$2")
command -v gnuplot >/dev/null || { echo "gnuplot is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '%s\n' '' A 2.7660 0.0789 73.9188 80.4930 10.5835 0.2142525 2000 9 13 6.3 \
  2001 1 1 0 0 60 4 | "$orbtab" >/dev/null || { echo "orbtab failed"; exit 1; }
[ "$(wc -l <orbtab1.rez)" = 60 ] || { echo "orbtab wrote $(wc -l <orbtab1.rez) lines"; exit 1; }

gnuplot -e "in='orbtab1.rez'; out='track.png'; name='1 Ceres'" "$script" >gnuplot.log 2>&1
status=$?
if [ $status != 0 ] || [ -s gnuplot.log ]; then
  echo "gnuplot: status $status"; cat gnuplot.log; exit 1
fi
[ -f track.png ] || { echo "no track.png"; exit 1; }
signature=$(head -c 8 track.png | od -An -tx1 | tr -d ' \n')
[ "$signature" = 89504e470d0a1a0a ] || { echo "not a PNG: signature $signature"; exit 1; }
# A 1000 x 1100 chart with two panels, lines and text compresses to tens of kilobytes; an
# empty canvas to a few.
size=$(wc -c <track.png)
[ "$size" -gt 20000 ] || { echo "track.png is only $size bytes"; exit 1; }
