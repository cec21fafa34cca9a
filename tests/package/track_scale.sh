#!/usr/bin/env bash
# The plot's sky at one scale, its labels apart: three tracks drawn to PNG and measured
# (track_scale.py): 1 Ceres over four months through its loop, a near-Earth body passing
# 0.004 AU from the Earth, hour by hour, and the Ceres track moved across 0 h.
# Usage: track_scale.sh TRACK_GP ORBTAB ELEMENTS (the script, the program, an element file
# holding 2026 EA).
set -u
script=$(realpath "$1") orbtab=$(realpath "$2") elements=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
command -v gnuplot >/dev/null || { echo "gnuplot is not installed"; exit 77; }
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "python3-pil is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

printf '%s\n' '' A 2.7660 0.0789 73.9188 80.4930 10.5835 0.2142525 2000 9 13 6.3 \
  2001 1 1 0 0 120 1 | "$orbtab" >/dev/null || { echo "orbtab failed"; exit 1; }
mv orbtab1.rez long.rez
awk '{ ra = $2 + 9.5; if (ra >= 24) ra -= 24; printf "%s %.3f %s %s %s\r\n", $1, ra, $3, $4, $5 }' \
  long.rez >cross.rez
"$orbtab" --elements "$elements" --object "2026 EA" --start 2026-02-27 --step 0.0416666667 \
  --count 100 --format csv --output fast.csv 2>/dev/null || { echo "orbtab --elements failed"; exit 1; }
for table in long.rez cross.rez fast.csv; do
  gnuplot -e "in='$table'; out='$table.png'; report='$table.txt'" "$script" 2>err ||
    { echo "FAIL: gnuplot on $table: $(cat err)"; failed=1; continue; }
  [ -s err ] && { echo "FAIL: gnuplot warns on $table: $(cat err)"; failed=1; }
  /usr/bin/python3 "$here/track_scale.py" "$table.png" "$table.txt" || failed=1
done
exit $failed
