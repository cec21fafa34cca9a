#!/usr/bin/env bash
# Whole runs of the two-body model in each frame, J2000, mean equator of date and
# apparent: orbtab's csv and text tables and orbeph's places of precise/elements.txt (a minor
# planet, an elliptic comet, C/2023 A3 on its hyperbola 5 degrees from the Sun, a parabolic
# comet and 2I/Borisov), byte for byte against the expected files, and every csv row and
# every place against the rigorous two-body computation of precise/reference.csv (pyerfa,
# tools/accuracy/precise_reference.py): within 1" and the figures' rounding, the distances
# within their rounding and 1e-8 of themselves. The columns of the sky after the place's
# (motion, side of the Sun, Moon) in the expected files are held to PyEphem's and pyerfa's
# values of precise/sky_reference.csv by site_runs.sh.
# Arguments: the orbtab and orbeph programs.
set -u
orbtab=$(realpath "$1") orbeph=$(realpath "$2")
data=$(cd "$(dirname "$0")/precise" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
table=(--start JD2460593.75 --step 0.75 --count 5)
at=(--at JD2460595.64583)
same() {
  cmp -s "$1" "$data/$2" || { echo "FAIL: $2 differs:"; diff "$1" "$data/$2" | head -20; failed=1; }
}

# The csv rows of one frame against the reference: designation in column 3 of the csv is
# the number's or the provisional one; the reference's name is the csv's first column.
check_csv() {  # csv frame
  awk -F, -v frame="$2" '
    function rad(x) { return x * 3.14159265358979323846 / 180 }
    function sep(ra1, d1, ra2, d2,   x, y, z) {  # arcseconds
      x = cos(rad(d1)) * cos(rad(15 * ra1)) - cos(rad(d2)) * cos(rad(15 * ra2))
      y = cos(rad(d1)) * sin(rad(15 * ra1)) - cos(rad(d2)) * sin(rad(15 * ra2))
      z = sin(rad(d1)) - sin(rad(d2))
      return 2 * atan2(sqrt(x * x + y * y + z * z) / 2, 1) * 180 / 3.14159265358979323846 * 3600
    }
    function abs(x) { return x < 0 ? -x : x }
    NR == FNR { if (FNR > 1 && $3 == frame) { n = $1; gsub(/"/, "", n); want[n, sprintf("%.5f", $2)] = $0 } next }
    FNR == 1 { next }
    {
      key = $1 SUBSEP sprintf("%.5f", $4)
      if (!(key in want)) { print "FAIL: no reference for " $1 " at " $4; bad = 1; next }
      split(want[key], w, ",")
      s = sep($6, $7, w[4], w[5])
      if (s > 1.0 + 0.06) { print "FAIL: " frame " " $1 " at " $4 ": " s "\" from the reference"; bad = 1 }
      if (abs($8 - w[6]) > 5e-7 + 1e-8 * w[6]) { print "FAIL: " frame " " $1 " Earth distance " $8 " for " w[6]; bad = 1 }
      if (abs($9 - w[7]) > 5e-7 + 1e-8 * w[7]) { print "FAIL: " frame " " $1 " Sun distance " $9 " for " w[7]; bad = 1 }
      if (abs($10 - w[8]) > 0.005 + 1e-4 || abs($11 - w[9]) > 0.005 + 1e-4) { print "FAIL: " frame " " $1 " angles " $10 " " $11; bad = 1 }
      if ($12 == "") { print "FAIL: " frame " " $1 " has no magnitude"; bad = 1 }
      ++rows
    }
    END { if (rows != 25) { print "FAIL: " frame ": " rows " rows"; bad = 1 } exit bad }
  ' "$data/reference.csv" "$1" || failed=1
}

# orbeph's places (hh mm ss.s, dd mm ss) against the reference: within 1" and the rounding.
check_places() {  # places frame
  awk -v frame="$2" '
    function abs(x) { return x < 0 ? -x : x }
    NR == FNR { if (FNR > 1) { split($0, f, ","); if (f[3] == frame && f[2] + 0 == 2460595.64583) {
                  n = f[1]; gsub(/"/, "", n); ra[n] = f[4]; dec[n] = f[5] } } next }
    FNR <= 2 { next }
    {
      # The designation may hold blanks: the name of the reference the line begins with,
      # cut with a "~" to the column of 26 when it is longer.
      name = ""
      for (k in ra) if (index($0, k " ") == 1 || (length(k) > 26 && index($0, substr(k, 1, 25) "~ ") == 1)) name = k
      if (name == "") { print "FAIL: no reference for " $0; bad = 1; next }
      split(substr($0, 27), v, " ")
      h = v[1] + v[2] / 60 + v[3] / 3600
      sign = substr(v[4], 1, 1) == "-" ? -1 : 1
      d = sign * (abs(v[4]) + v[5] / 60 + v[6] / 3600)
      c = cos(dec[name] * 3.14159265358979323846 / 180)
      if (abs(h - ra[name]) * 3600 > 0.05 + 1 / (15 * c) || abs(d - dec[name]) * 3600 > 0.5 + 1) {
        print "FAIL: " frame " " name ": " h " " d " for " ra[name] " " dec[name]; bad = 1
      }
      ++rows
    }
    END { if (rows != 5) { print "FAIL: " frame " places: " rows " lines"; bad = 1 } exit bad }
  ' "$data/reference.csv" "$1" || failed=1
}

for frame in j2000 date apparent; do
  case $frame in
    j2000) options=(--equinox J2000) ;;
    date) options=() ;;
    apparent) options=(--apparent) ;;
  esac
  for format in csv text; do
    "$orbtab" --model two-body --elements "$data/elements.txt" "${table[@]}" "${options[@]}" --format "$format" \
      --output - >out."$frame.$format" 2>/dev/null || { echo "FAIL: status $? for $frame $format"; failed=1; }
    same out."$frame.$format" expected."$frame.$format"
  done
  check_csv out."$frame.csv" "$frame"
  "$orbeph" --model two-body --elements "$data/elements.txt" "${at[@]}" "${options[@]}" >out."$frame.places" \
    2>/dev/null || { echo "FAIL: status $? for orbeph $frame"; failed=1; }
  same out."$frame.places" expected."$frame.places"
  check_places out."$frame.places" "$frame"
done

# The model by its name and by its former name, precise: the same bytes.
for model in two-body precise; do
  "$orbtab" --elements "$data/elements.txt" "${table[@]}" --model "$model" --format csv \
    --output - >out."$model" 2>/dev/null || { echo "FAIL: status $? for --model $model"; failed=1; }
  same out."$model" expected.date.csv
done
# Strong hyperbolae of tiny perihelion (q 1e-6 and 1e-5 AU, e 1.1 to 10) seconds apart
# across their perihelion, from the Earth's centre and from a site: every figure a number,
# every body written.
halley="0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   4.0  6.0  1P/Halley                                                 98, 1083"
for q in 0.000001 0.000010; do
  for e in 1.100000 2.000000 5.000000 9.999999; do
    printf '    CK24A010  2024 01 01.0000 %9s  %8s%s\n' "$q" "$e" "${halley:49:53}C/2024 A1 q$q e$e"
  done
done >hyperbolae.txt
for site in "" "--site 19.8,-155.5,4200"; do
  # shellcheck disable=SC2086
  "$orbtab" --model two-body --elements hyperbolae.txt --start 2023-12-31T23:50 --step 0.0001 --count 300 $site \
    --format csv --output - >hyperbolae.csv 2>err || { echo "FAIL: hyperbolae $site: status $?"; failed=1; }
  grep -qi 'nan\|inf' hyperbolae.csv && { echo "FAIL: hyperbolae $site: $(grep -i -m 2 'nan\|inf' hyperbolae.csv)"; failed=1; }
  [ "$(wc -l <hyperbolae.csv)" = $((8 * 300 + 1)) ] || { echo "FAIL: hyperbolae $site: $(wc -l <hyperbolae.csv) lines"; failed=1; }
done
exit $failed
