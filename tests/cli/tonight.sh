#!/usr/bin/env bash
# orbeph --tonight as a user runs it: the list of real MPC lines from sites east and west of
# Greenwich, north and south, against PyEphem's rising, transit and setting and pyerfa's
# places, and the Sun's night in the heading against PyEphem's (the reference rows of
# tools/observer/tonight_reference.py, committed beside this script); the polar
# night's circumpolar and never-rising bodies; a night without darkness; the site's and the
# options' usage errors; the list of observatory codes with bad lines.
# Arguments: the orbeph program, the element files' folder (tests/elements/data), the
# reference rows of the bodies and of the Sun.
set -u
orbeph=$1 data=$2 reference=$3 sun_reference=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect() {
  local want=$1; shift
  "$@" >out 2>err
  local got=$?
  [ "$got" = "$want" ] || fail "status $got, not $want: $* ($(head -c 300 err))"
}
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2 ($(head -c 400 "$1"))"; }
empty() { [ ! -s "$1" ] || fail "$1 is not empty: $(head -c 300 "$1")"; }

cat "$data/mpcorb_excerpt.dat" "$data/cometels_excerpt.txt" >bodies.txt
observatories=$data/obscodes_excerpt.txt
# The MPC's geocentre, and parallax constants of a point 5,700 km below the surface.
{ cat "$observatories"; printf '500   0.0000 0.00000 +0.00000 Geocentric\nX97  10.0000 0.10000 +0.01000 Deep inside\n'; } >inside.txt

# Each site and night of the reference: the same bodies listed, their rising, transit and
# setting within a minute of PyEphem's (the list writes them to the minute), their airless
# best altitude within 0.05 degree, and a minor planet's place (astrometric J2000 from the
# site) within 0.5" of pyerfa's and what the body moves in 15 s, by which the two best times
# may differ (the highest point of a culmination is flat).
tail -n +2 "$reference" | sed 's/,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*,[^,]*$//' | sort -u |
  sed 's/,\([0-9-]*\)$/ \1/' >nights
[ -s nights ] || fail "no nights in $reference"
while read -r site date; do
  # The perturbed model (the default) lists the same bodies as the two-body model, whose
  # places the references hold.
  expect 0 "$orbeph" --elements bodies.txt --site "$site" --observatories "$observatories" \
    --tonight --date "$date" --format csv --brighter 40 --min-altitude 10 --no-refraction
  tail -n +2 out | cut -d, -f1 | sort >listed.perturbed
  expect 0 "$orbeph" --elements bodies.txt --site "$site" --observatories "$observatories" \
    --tonight --date "$date" --format csv --brighter 40 --min-altitude 10 --no-refraction \
    --model two-body
  tail -n +2 out | cut -d, -f1 | sort | cmp -s - listed.perturbed ||
    fail "$site $date: the perturbed model lists other bodies: $(tr '\n' ' ' <listed.perturbed)"
  tail -n +2 out | sed 's/^/got,/' >rows
  grep -F -- "$site,$date," "$reference" | sed "s/^$site,$date,/want,/" >>rows
  awk -F, -v night="$site $date" '
    # minutes since 1970 of YYYY-MM-DDTHH:MM[:SS] (the proleptic Gregorian calendar)
    function minutes(t,   y, m, d, era, yoe, doy, doe) {
      y = substr(t, 1, 4) + 0; m = substr(t, 6, 2) + 0; d = substr(t, 9, 2) + 0
      if (m <= 2) y -= 1
      era = int(y / 400); yoe = y - era * 400
      doy = int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1
      doe = yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy
      return (era * 146097 + doe - 719468) * 1440 + substr(t, 12, 2) * 60 + substr(t, 15, 2) + \
             (length(t) > 16 ? substr(t, 18, 2) / 60 : 0)
    }
    function near(name, what, a, b) {
      if ((a == "") != (b == "")) { print "FAIL: " night ": " name ": " what " \"" a "\" against PyEphem \"" b "\""; bad = 1; return }
      if (a != "" && (minutes(a) - minutes(b) > 1 || minutes(b) - minutes(a) > 1)) {
        print "FAIL: " night ": " name ": " what " " a " against PyEphem " b; bad = 1
      }
    }
    $1 == "got" {
      got[$2] = 1; rise[$2] = $7; transit[$2] = $8; set[$2] = $9; alt[$2] = $6
      ra[$2] = $11; dec[$2] = $12; rate[$2] = $13
    }
    $1 == "want" {
      want[$2] = 1
      if (!($2 in got)) { print "FAIL: " night ": " $2 " is not listed"; bad = 1; next }
      near($2, "rising", rise[$2], $3); near($2, "transit", transit[$2], $4)
      near($2, "setting", set[$2], $5)
      if (alt[$2] - $6 > 0.05 || $6 - alt[$2] > 0.05) {
        print "FAIL: " night ": " $2 ": best altitude " alt[$2] " against PyEphem " $6; bad = 1
      }
      if ($7 != "") {
        dra = (ra[$2] - $7) * 15 * 3600 * cos($8 * 3.14159265358979 / 180)
        if (dra > 180 * 3600) dra -= 360 * 3600
        if (dra < -180 * 3600) dra += 360 * 3600
        ddec = (dec[$2] - $8) * 3600
        if (sqrt(dra * dra + ddec * ddec) > 0.5 + rate[$2] / 4) {
          print "FAIL: " night ": " $2 ": place " ra[$2] " " dec[$2] " against pyerfa " $7 " " $8; bad = 1
        }
      }
    }
    END {
      for (name in got) if (!(name in want)) { print "FAIL: " night ": " name " is listed, not by PyEphem"; bad = 1 }
      exit bad
    }' rows || failed=1
done <nights

# The Sun's night in the heading: sunset, the dark and sunrise within a minute of PyEphem's,
# none where PyEphem has none.
tail -n +2 "$sun_reference" | awk -F, '{ n = NF; site = $1; for (k = 2; k <= n - 5; ++k) site = site "," $k
  print site "|" $(n-4) "|" $(n-3) "|" $(n-2) "|" $(n-1) "|" $n }' >suns
[ -s suns ] || fail "no nights in $sun_reference"
while IFS='|' read -r site date sunset dusk dawn sunrise; do
  expect 0 "$orbeph" --elements bodies.txt --site "$site" --observatories "$observatories" \
    --tonight --date "$date"
  sed -n 2p out | awk -v night="$site $date" -v year="${date%%-*}" \
      -v want="$sunset|$dusk|$dawn|$sunrise" '
    function minutes(t) {  # "MM-DD HH:MM" or "YYYY-MM-DDTHH:MM:SS", within one year
      if (length(t) > 11) t = substr(t, 6, 11) (length(t) > 16 ? ":" substr(t, 18, 2) : "")
      split("0 31 59 90 120 151 181 212 243 273 304 334", before, " ")
      return ((before[substr(t, 1, 2) + 0] + substr(t, 4, 2) - 1) * 24 + substr(t, 7, 2)) * 60 + \
             substr(t, 10, 2) + (length(t) > 11 ? substr(t, 13, 2) / 60 : 0)
    }
    function near(what, got, wanted) {
      if ((got == "") != (wanted == "")) { print "FAIL: " night ": " what " \"" got "\" against PyEphem \"" wanted "\""; bad = 1; return }
      if (got != "" && (minutes(got) - minutes(wanted) > 1 || minutes(wanted) - minutes(got) > 1)) {
        print "FAIL: " night ": " what " " got " against PyEphem " wanted; bad = 1
      }
    }
    {
      split(want, w, "|"); line = $0
      set = match(line, /[Ss]unset [0-9-]+ [0-9:]+/) ? substr(line, RSTART + 7, 11) : ""
      begin = match(line, /dark [0-9-]+ [0-9:]+/) ? substr(line, RSTART + 5, 11) : ""
      end = match(line, / to [0-9-]+ [0-9:]+/) ? substr(line, RSTART + 4, 11) : ""
      rise = match(line, /sunrise [0-9-]+ [0-9:]+/) ? substr(line, RSTART + 8, 11) : ""
      near("sunset", set, w[1]); near("dark from", begin, w[2]); near("dark to", end, w[3])
      near("sunrise", rise, w[4])
    }
    END { exit bad }' || failed=1
done <suns

# The polar night at 75 degrees north: Ceres never sets, said plainly; Pallas (declination
# -20) never rises, and is not listed; the list runs by magnitude.
expect 0 "$orbeph" --elements bodies.txt --site 75,20 --tonight --date 2026-12-26 \
  --brighter 40 --min-altitude 10 --model two-body
has out "Tonight from 75.0000 N, 20.0000 E, 0 m, the night of 2026-12-26"
has out "The Sun does not rise, dark 12-26 15:28 to 12-27 05:53 (UTC)"
grep -q '^(1) Ceres .* always up   12-26 23:4[67] always up ' out || fail "Ceres always up: $(cat out)"
grep -q 'Pallas' out && fail "Pallas, never up, is listed"
tail -n +6 out | cut -c 81-86 | sort -c -g || fail "not by magnitude: $(cat out)"

# No darkness at 70 degrees north at midsummer: an empty list with the reason, status 0.
expect 0 "$orbeph" --elements bodies.txt --site 70,20 --tonight --date 2026-06-21
has out "no astronomical darkness (the Sun stays above -18 degrees, down to 3.4)"
has out "The Sun does not set"
has out "No body: the night has no astronomical darkness."
expect 0 "$orbeph" --elements bodies.txt --site 70,20 --tonight --date 2026-06-21 --format csv
[ "$(cat out)" = "object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,ra_h,dec_deg,motion_arcsec_min,moon_sep_deg,u" ] ||
  fail "csv of a night without darkness: $(cat out)"
has err "orbeph: note: no astronomical darkness (the Sun stays above -18 degrees, down to 3.4) at the site on the night of 2026-06-21"

# Usage errors: status 2, the reason on standard error, nothing on standard output.
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 "$orbeph" --elements bodies.txt $args
  has err "orbeph: "; has err "$message"; empty out
done <<CASES
--tonight --site 95,10|--site: latitude "95" is not within -90 to 90
--tonight --site 45,east|--site: longitude "east" is not a number
--tonight --site 45,10,20000|height "20000" is not within -500 to 10000 metres
--tonight --site 45,10,0,1|has more than three values
--tonight --site 45,|the site's longitude is missing
--tonight --site 568|an observatory code needs --observatories FILE
--tonight --site ZZZ --observatories $observatories|no observatory "ZZZ" in $observatories (2 lines of it could not be read: $observatories:8: columns 4-13 (longitude): "12.3x56" is not a number)
--tonight --site X98 --observatories $observatories|no observatory "X98"
--tonight --site 250 --observatories $observatories|observatory 250 (Hubble Space Telescope) has no fixed site
--tonight --site 568 --observatories missing.txt|missing.txt
--tonight --site 500 --observatories inside.txt|observatory 500 (Geocentric) is the Earth's centre, not a site on its surface: the places from the Earth's centre are those without --site
--site 500 --observatories inside.txt --at 2026-12-26|observatory 500 (Geocentric) is the Earth's centre
--tonight --site X97 --observatories inside.txt|observatory X97 (Deep inside)'s parallax constants give a height of -5736916 m, not a site on the Earth's surface (-500 to 10000 metres)
--tonight|--tonight requires --site
--site 45,10 --model classic|--site needs the perturbed or two-body model: leave out --model classic
--date 2026-12-26|--date requires --tonight
--no-refraction|--no-refraction requires --site
--tonight --site 45,10 --date 2026-12-32|--date: "2026-12-32": December 2026 has 31 days
--tonight --site 45,10 --date 2027-02-29|--date: "2027-02-29": February 2027 has 28 days
--tonight --site 45,10 --date 10000-01-01|--date: "10000-01-01": the year 10000 is outside the years 1 to 9999
--tonight --site 19.8,-155.5 --date 9999-12-31|--date: the night of 9999-12-31 and the day either side, where its risings and settings are looked for, run outside 0001-01-01T00:00 to 9999-12-31T23:59:29 UT
--tonight --site 19.8,-155.5 --date 0001-01-01|--date: the night of 0001-01-01 and the day either side
--tonight --site 45,10 --date 2026-12-26T20:00|not a date YYYY-MM-DD
--tonight --site 45,10 --brighter faint|--brighter: not a number
--tonight --site 45,10 --min-altitude 95|--min-altitude: not within 0 to 90
--tonight --site 45,10 --at now|--at excludes --tonight
--tonight --site 45,10 --format rez|--format: not one of csv, text
--tonight --site 45,10 --model classic|--tonight computes with the perturbed or two-body model
CASES

# A slope parameter G for which the H, G law gives no magnitude (-1: below zero brightness
# from 20 degrees of phase) names its line, status 1; the body is not left out unsaid.
sed '/^00001 /s/^\(.\{14\}\)...../\1-1.00/' bodies.txt >slope.txt
expect 1 "$orbeph" --elements slope.txt --site 44.4268,26.1025 --tonight --date 2026-12-26 --format csv
has err 'orbeph: slope.txt:10: columns 15-19 (slope parameter G): "-1.00" is not within -0.2976 to 1'
grep -q 'Ceres' out && fail "Ceres with G -1 listed: $(cat out)"

# A named body the list cannot rank (no H in the file) is said, status 1; the others are
# listed. A file of such bodies only has no list to give.
expect 1 "$orbeph" --elements bodies.txt --site 44.4268,26.1025 --tonight --date 2026-12-26 \
  --object "2019 XY9" --object ceres --format csv --model two-body
has err "orbeph: 2019 XY9 is not listed: the file gives no absolute magnitude for it"
has out "(1) Ceres,1,,2026-12-26T23:22,"
grep 'XY9' bodies.txt >unranked.txt
expect 1 "$orbeph" --elements unranked.txt --site 44.4268,26.1025 --tonight --date 2026-12-26
has err "1 body was not listed (no absolute magnitude in the file)"
has err "orbeph: no body of unranked.txt was computed"; empty out

# A line that cannot be read is told as the other runs tell it, the other bodies listed,
# status 1.
sed 's/^\(00001 .*\)162.68631/\116x.68631/' bodies.txt >bad.txt
expect 1 "$orbeph" --elements bad.txt --site 44.4268,26.1025 --tonight --date 2026-12-26 \
  --format csv --min-altitude 20
has err 'orbeph: bad.txt:10: columns 27-35 (mean anomaly): "16x.68631" is not a number'
has out "(2) Pallas,2,,"
grep -q Ceres out && fail "the bad line's Ceres is listed"

# A night outside the years of the Earth's ephemeris is noted, as the tables note it.
expect 0 "$orbeph" --elements bodies.txt --site 44.4268,26.1025 --tonight --date 1850-01-01 \
  --format csv
has err "orbeph: note: dates outside the years 1900 to 2100"

# Without --date, the coming night: the one under way or the next, from the clock.
expect 0 "$orbeph" --elements bodies.txt --site 44.4268,26.1025 --tonight --format text
nights_near=$(for d in -1 0 1; do date -u -d "$d day" +%F; done)
night=$(head -n 1 out | sed 's/.*the night of //')
grep -qx -- "$night" <<<"$nights_near" || fail "the coming night is $night"

# The observatory list with bad lines, gzipped as well: the good codes still serve.
gzip -c "$observatories" >ObsCodes.gz
for list in "$observatories" ObsCodes.gz; do
  expect 0 "$orbeph" --elements bodies.txt --site 807 --observatories "$list" \
    --tonight --date 2026-12-26
  has out "Tonight from 807 Cerro Tololo Observatory, La Serena (30.3861 S, 70.8062 W, 2398 m)"
done

exit $failed
