#!/usr/bin/env bash
# The gnuplot script draws real tables: orbtab computes 60 places of 1 Ceres, four days
# apart, through its retrograde loop of 2001, and the script must turn them into a PNG
# without a warning, from the results file and from the same places as a CSV table of two
# bodies; and a CSV table that orbtab --elements writes. After each drawing the test asks
# gnuplot which body and which places the script took, and checks them against the table.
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

# The CSV table: the 60 places under a quoted name with a comma in it, then the first 20
# under a second, unquoted name, moved 9.5 h in right ascension so that they cross 0 h
# (from 14.13 h to 15.03 h they go to 23.63 h and 0.53 h). The columns are those of
# `orbtab --format csv`, the date written out, an empty magnitude on every other row.
csv_row() {
  awk -v name="$1" -v rows="$2" -v shift_h="$3" '
    # Gregorian date and time of a Julian day, from the days since 1970 (civil from days).
    function civil(jd,   s, z, era, doe, yoe, doy, mp, d, m) {
      s = int((jd - 2440587.5) * 86400 + 0.5); z = int(s / 86400); s -= z * 86400
      z += 719468; era = int(z / 146097); doe = z - era * 146097
      yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
      doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100)); mp = int((5 * doy + 2) / 153)
      d = doy - int((153 * mp + 2) / 5) + 1; m = mp < 10 ? mp + 3 : mp - 9
      return sprintf("%04d-%02d-%02dT%02d:%02d:%02d", yoe + era * 400 + (m <= 2), m, d,
                     int(s / 3600), int(s % 3600 / 60), s % 60)
    }
    NR <= rows {
      sub(/\r$/, ""); ra = $2 + shift_h; if (ra >= 24) ra -= 24
      printf "%s,,,%s,%s,%.3f,%s,%s,%s,152.31,8.40,%s\n", name, $1, civil($1), ra, $3, $4, $5,
             NR % 2 ? "" : "7.12"
    }' orbtab1.rez
}
{
  echo object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag
  csv_row '"Ceres, test copy"' 60 0
  csv_row '4 Vesta' 20 9.5
} >two.csv
cp two.csv two-bodies.txt

# A CSV table as the command line writes it, from the element line of 1 Ceres that the
# MPC's export format documents (epoch 2020 May 31.0): 60 places from JD 2459000.5
# (2020-05-31 0 h UT) four days apart, to JD 2459236.5.
printf '%s\n' '00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres              20190915' >ceres.txt
"$orbtab" --elements ceres.txt --start 2020-05-31 --count 60 --step 4 \
  --format csv --output ceres.csv || { echo "orbtab --elements failed"; exit 1; }
# Its track stays between 22 h and 24 h: the span is the CSV's own largest minus smallest.
ceres_span=$(awk -F, 'NR > 1 { if (NR == 2 || $6 < low) low = $6; if (NR == 2 || $6 > high) high = $6 }
                      END { printf "%.3f", high - low }' ceres.csv)

# What the script should take, read from the results file with awk: rows, first and last
# Julian day, and the span in right ascension of the rows (which the move keeps).
expect() {
  awk -v rows="$1" -v name="$2" '
    NR <= rows { if (NR == 1) { first = $1; low = $2; high = $2 }
                 if ($2 < low) low = $2; if ($2 > high) high = $2; last = $1 }
    END { printf "%s|%d|%.7f|%.7f|%.3f\n", name, rows, first, last, high - low }' orbtab1.rez
}
probe='set print "-"; print sprintf("%s|%d|%.7f|%.7f|%.3f", name, lines, jd_start, jd_end, RA_max - RA_min)'

# input | gnuplot settings after in and out | expected name, rows, first and last JD, span
cases=(
  "orbtab1.rez|name='1 Ceres'|$(expect 60 '1 Ceres')"
  "two.csv||$(expect 60 'Ceres, test copy')"
  "two.csv|object='4 Vesta'|$(expect 20 '4 Vesta')"
  "two-bodies.txt|object='4 Vesta'; name='Vesta'|$(expect 20 'Vesta')"
  "ceres.csv||(1) Ceres|60|2459000.5000000|2459236.5000000|$ceres_span"
)
failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r input settings expected <<<"$case"
  out="track-$input.png"
  got=$(gnuplot -e "in='$input'; out='$out'; $settings" "$script" -e "$probe" 2>gnuplot.log)
  status=$?
  if [ $status != 0 ] || [ -s gnuplot.log ]; then
    echo "$input ($settings): gnuplot status $status"; cat gnuplot.log; failed=1; continue
  fi
  [ "$got" = "$expected" ] || { echo "$input ($settings): took $got, expected $expected"; failed=1; }
  [ -f "$out" ] || { echo "$input: no $out"; failed=1; continue; }
  signature=$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || { echo "$out is not a PNG: signature $signature"; failed=1; }
  # A 1000 x 1100 chart with two panels, lines and text compresses to tens of kilobytes;
  # an empty canvas to a few.
  size=$(wc -c <"$out")
  [ "$size" -gt 20000 ] || { echo "$out is only $size bytes"; failed=1; }
done

# A body the table does not hold is refused with a message, and no picture is drawn.
gnuplot -e "in='two.csv'; out='none.png'; object='2 Pallas'" "$script" >gnuplot.log 2>&1
status=$?
[ $status = 1 ] || { echo "absent body: gnuplot status $status"; failed=1; }
grep -q "no places of 2 Pallas" gnuplot.log || { echo "absent body:"; cat gnuplot.log; failed=1; }
[ ! -e none.png ] || { echo "absent body: none.png was written"; failed=1; }
exit $failed
