#!/usr/bin/env bash
# Places seen from a site and the columns of the sky, against computations made apart from
# the library (tools/observer/site_reference.py: pyerfa on the equinox-based road, PyEphem):
#  - orbtab's csv from La Palma, hourly through a night, of site/elements.txt: 2026 EA, made
#    up to pass 0.004 AU from the Earth (a parallax of 37'), and (1) Ceres. In each frame
#    every place within 1" and the figures' rounding of site/reference.csv, the distances
#    from the site and the Sun within their rounding; the airless altitude, azimuth and hour
#    angle within 0.01 degree (0.001 h) of the same road; above 15 degrees Ceres's altitude
#    and azimuth within 0.01 degree of PyEphem's (PyEphem's own Earth puts a body as close
#    as 2026 EA arcminutes off); the refracted altitude above 10 degrees within 0.01 degree
#    of ERFA's refraction; the airmass empty exactly below the horizon; the motion within
#    0.5% and 0.005"/min, its position angle within 0.2 degree, the side of the Sun, the
#    Moon's separation within 0.03 degree and its illuminated fraction within 0.003 of
#    PyEphem's;
#  - the columns of the sky from the Earth's centre in the precise model's expected csv
#    files (precise/expected.*.csv, which cli.precise_runs holds to the programs' bytes)
#    against precise/sky_reference.csv, to the same tolerances;
#  - orbeph's places from the site: the heading's columns and a line per body.
# Arguments: the orbtab and orbeph programs.
set -u
orbtab=$(realpath "$1") orbeph=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
data=$here/site
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
site=28.7606,-17.8816,2326
night=(--start JD2461100.2916666665 --step 0.041666666666666664 --count 14 --format csv --output -)

# The sky's columns (from column `first` of the csv: motion, position angle, side, Moon's
# separation and illumination) against a reference's (from its column `ref`), rows keyed by
# name and instant; `rows` of them.
check_sky() {  # csv reference first ref frame rows
  awk -F, -v first="$3" -v ref="$4" -v frame="$5" -v count="$6" '
    function abs(x) { return x < 0 ? -x : x }
    NR == FNR { if (FNR > 1 && (frame == "" || $3 == frame)) { n = $1; gsub(/"/, "", n); want[n, sprintf("%.5f", $2)] = $0 } next }
    FNR == 1 { next }
    {
      key = $1 SUBSEP sprintf("%.5f", $4)
      if (!(key in want)) next
      split(want[key], w, ",")
      m = first; r = ref
      if (abs($m - w[r]) > 0.005 * w[r] + 0.005) { print "FAIL: " $1 " at " $4 ": motion " $m " for " w[r]; bad = 1 }
      pa = ($(m + 1) - w[r + 1] + 540) % 360 - 180
      if (w[r] > 0.05 && abs(pa) > 0.2) { print "FAIL: " $1 " at " $4 ": position angle " $(m + 1) " for " w[r + 1]; bad = 1 }
      if ($(m + 2) != w[r + 2]) { print "FAIL: " $1 " at " $4 ": side " $(m + 2) " for " w[r + 2]; bad = 1 }
      if (abs($(m + 3) - w[r + 3]) > 0.03) { print "FAIL: " $1 " at " $4 ": Moon " $(m + 3) " for " w[r + 3]; bad = 1 }
      if (abs($(m + 4) - w[r + 4]) > 0.003) { print "FAIL: " $1 " at " $4 ": illuminated " $(m + 4) " for " w[r + 4]; bad = 1 }
      ++rows; delete want[key]
    }
    END { if (rows != count) { print "FAIL: " rows " rows with a reference"; bad = 1 } exit bad }
  ' "$2" "$1" || { echo "FAIL: the sky of $1"; failed=1; }
}

for frame in j2000 date apparent; do
  case $frame in
    j2000) opts=(--equinox J2000) ;;
    date) opts=() ;;
    apparent) opts=(--apparent) ;;
  esac
  "$orbtab" --model two-body --elements "$data/elements.txt" "${night[@]}" "${opts[@]}" --site "$site" \
    --no-refraction >airless.csv 2>err || { echo "FAIL: $frame run: $(cat err)"; failed=1; }
  "$orbtab" --model two-body --elements "$data/elements.txt" "${night[@]}" "${opts[@]}" --site "$site" \
    --pressure 1013.25 --temperature 10 >refracted.csv 2>err || { echo "FAIL: $frame refracted run: $(cat err)"; failed=1; }
  head -n 1 airless.csv | grep -qx 'object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag,alt_deg,az_deg,airmass,hour_angle_h,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,moon_illum,u' ||
    { echo "FAIL: header $(head -n 1 airless.csv)"; failed=1; }
  awk -F, -v frame="$frame" '
    function rad(x) { return x * 3.14159265358979323846 / 180 }
    function sep(ra1, d1, ra2, d2,   x, y, z) {  # arcseconds
      x = cos(rad(d1)) * cos(rad(15 * ra1)) - cos(rad(d2)) * cos(rad(15 * ra2))
      y = cos(rad(d1)) * sin(rad(15 * ra1)) - cos(rad(d2)) * sin(rad(15 * ra2))
      z = sin(rad(d1)) - sin(rad(d2))
      return 2 * atan2(sqrt(x * x + y * y + z * z) / 2, 1) * 180 / 3.14159265358979323846 * 3600
    }
    function abs(x) { return x < 0 ? -x : x }
    function daz(a, b) { return abs((a - b + 540) % 360 - 180) }
    FILENAME == ARGV[1] { if (FNR > 1 && $3 == frame) { n = $1; gsub(/"/, "", n); want[n, sprintf("%.5f", $2)] = $0 } next }
    FILENAME == ARGV[2] { if (FNR > 1) refracted[$1, sprintf("%.5f", $4)] = $13; next }
    FNR == 1 { next }
    {
      key = $1 SUBSEP sprintf("%.5f", $4)
      if (!(key in want)) next
      split(want[key], w, ",")
      s = sep($6, $7, w[4], w[5])
      if (s > 1.0 + 0.06) { print "FAIL: " frame " " $1 " at " $4 ": " s "\" from the reference"; bad = 1 }
      if (abs($8 - w[6]) > 5e-7 + 1e-8 * w[6]) { print "FAIL: " frame " " $1 " site distance " $8 " for " w[6]; bad = 1 }
      if (abs($9 - w[7]) > 5e-7 + 1e-8 * w[7]) { print "FAIL: " frame " " $1 " Sun distance " $9 " for " w[7]; bad = 1 }
      if (abs($13 - w[8]) > 0.01 || daz($14, w[9]) * cos(rad(w[8])) > 0.01) { print "FAIL: " frame " " $1 " at " $4 ": alt/az " $13 " " $14 " for " w[8] " " w[9]; bad = 1 }
      if (abs($16 - w[10]) > 0.001) { print "FAIL: " frame " " $1 " at " $4 ": hour angle " $16 " for " w[10]; bad = 1 }
      if ($1 == "(1) Ceres" && w[11] > 15) {
        ++high
        if (abs($13 - w[11]) > 0.01 || daz($14, w[12]) * cos(rad(w[11])) > 0.01) { print "FAIL: " frame " Ceres at " $4 ": alt/az " $13 " " $14 " for PyEphem " w[11] " " w[12]; bad = 1 }
      }
      if (w[8] > 10 && abs(refracted[key] - w[13]) > 0.01) { print "FAIL: " frame " " $1 " at " $4 ": refracted " refracted[key] " for " w[13]; bad = 1 }
      if (($13 < 0) != ($15 == "")) { print "FAIL: " frame " " $1 " at " $4 ": airmass \"" $15 "\" at altitude " $13; bad = 1 }
      # The phase angle at the body between the Sun and the site, and the magnitude of it:
      # the reference geometry within the csv rounding; PyEphem, whose phase is its own
      # (its Earth, and the centre of the Earth for the phase), within 0.05 degree and 0.02 for
      # the main belt, and for 2026 EA 0.004 AU away within its parallax (0.7 degree) and 0.4.
      if (abs($11 - w[19]) > 0.006 || abs($12 - w[20]) > 0.006) { print "FAIL: " frame " " $1 " at " $4 ": phase " $11 " mag " $12 " for " w[19] " " w[20]; bad = 1 }
      close_body = $1 == "2026 EA"
      if (abs($11 - w[21]) > (close_body ? 0.7 : 0.05) || abs($12 - w[22]) > (close_body ? 0.4 : 0.02)) { print "FAIL: " frame " " $1 " at " $4 ": phase " $11 " mag " $12 " for PyEphem " w[21] " " w[22]; bad = 1 }
      ++rows; delete want[key]
    }
    END {
      for (k in want) { print "FAIL: " frame ": no row for a reference row"; bad = 1 }
      if (rows != 16 || high < 2) { print "FAIL: " frame ": " rows " rows, " high " of Ceres above 15 degrees"; bad = 1 }
      exit bad
    }
  ' "$data/reference.csv" refracted.csv airless.csv || failed=1
  check_sky airless.csv "$data/reference.csv" 17 14 "$frame" 16
  check_sky "$here/precise/expected.$frame.csv" "$here/precise/sky_reference.csv" 13 3 "" 25
done

# 2026 EA's place from the site is far from the geocentric one: the parallax is in it.
"$orbtab" --model two-body --elements "$data/elements.txt" --start JD2461100.5 --format csv --output - \
  --equinox J2000 >geocentric.csv
"$orbtab" --model two-body --elements "$data/elements.txt" --start JD2461100.5 --format csv --output - \
  --equinox J2000 --site "$site" >topocentric.csv
paste -d, geocentric.csv topocentric.csv | awk -F, '
  FNR > 1 && $1 == "2026 EA" { d = ($7 - $24) * 60; if (d < 0) d = -d; if (d < 10) { print "FAIL: parallax in Dec " d "'"'"'"; exit 1 } }
' || failed=1

# orbeph's places from the site: the columns of the horizon and the sky, a line a body.
"$orbeph" --model two-body --elements "$data/elements.txt" --at JD2461100.5 --site "$site" >places 2>err ||
  { echo "FAIL: orbeph: $(cat err)"; failed=1; }
sed -n 2p places | grep -q 'Mag    Alt      Az  Airmass       HA   "/min    PA Side MoonSep Illum Runoff"$' ||
  { echo "FAIL: orbeph heading: $(sed -n 2p places)"; failed=1; }
[ "$(wc -l <places)" = 4 ] || { echo "FAIL: orbeph: $(cat places)"; failed=1; }

exit $failed
