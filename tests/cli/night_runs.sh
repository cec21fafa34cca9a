#!/usr/bin/env bash
# The observer's own night as a user tries it, from a high site (Maunakea, 4205 m), a
# midsummer site (Berlin in June) and a site west of Greenwich: the air of the refraction,
# the darkness of the night, the observer's time zone, orbeph's csv, the layouts' widths and
# the messages that help.
# Arguments: the orbtab and orbeph programs, the element files' folder (tests/elements/data).
set -u
orbtab=$1 orbeph=$2 data=$3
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
maunakea=19.8207,-155.468,4205
berlin=52.52,13.40,40

# The air: by default the standard atmosphere at the site's height (600.11 hPa at 4205 m)
# and 10 C, said in the heading; the same bytes as that air typed. Near the horizon the
# refraction is the sea's scaled by the pressure (0.59), not the sea's.
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26
has out "Altitudes refracted (600.11 hPa, the standard atmosphere at 4205 m; 10 C)"
for air in "" "--pressure 600.11 --temperature 10" "--pressure 1013.25" "--no-refraction"; do
  # shellcheck disable=SC2086
  "$orbtab" --model two-body --elements bodies.txt --object vesta --site "$maunakea" --start 2026-12-27T13:00 \
    --format csv --output - $air 2>/dev/null | tail -n 1 | cut -d, -f13
done >altitudes
awk 'NR == 1 { own = $1 } NR == 2 && $1 != own { print "FAIL: the default air is not 600.11 hPa: " $1 " for " own }
     NR == 3 { sea = $1 } NR == 4 { ratio = (own - $1) / (sea - $1)
       if (ratio < 0.5 || ratio > 0.68) print "FAIL: refraction at 4205 m is " ratio " of the sea'"'"'s" }' \
  altitudes | grep . && failed=1
expect 0 "$orbeph" --model two-body --elements bodies.txt --object ceres --site "$maunakea" --at 2026-12-27T11:00
has out "; altitudes refracted (600.11 hPa, the standard atmosphere at 4205 m; 10 C)"
expect 0 "$orbtab" --model two-body --elements bodies.txt --object ceres --site "$maunakea" --format text \
  --output - --pressure 615 --temperature -2
has out "; altitudes refracted (615 hPa, -2 C)"
# --min-altitude decides on the refracted altitude of that air: Vesta's best, 36.11 airless,
# 36.13 in Maunakea's air, 36.14 in the sea's.
expect 0 "$orbeph" --model two-body --elements bodies.txt --object vesta --site "$maunakea" --tonight \
  --date 2026-12-26 --format csv --min-altitude 36.135 --pressure 1013.25
has out "(4) Vesta,4,"
expect 0 "$orbeph" --model two-body --elements bodies.txt --object vesta --site "$maunakea" --tonight \
  --date 2026-12-26 --format csv --min-altitude 36.135
grep -q Vesta out && fail "Vesta listed at 36.135 degrees in Maunakea's air"

# Berlin at midsummer: no astronomical darkness (the Sun goes down to -14.0), nautical
# darkness from 21:47 to 00:30 UTC, and bodies in it.
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$berlin" --tonight --date 2027-06-21
has out "no astronomical darkness (the Sun stays above -18 degrees, down to -14.0)"
has out "No body: the night has no astronomical darkness."
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$berlin" --tonight --date 2027-06-21 \
  --darkness nautical --min-altitude 15
has out "dark 06-21 21:47 to 06-22 00:30"
has out "Bodies reaching 15.0 degrees while the Sun is below -12,"
has out "(4) Vesta "
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$berlin" --tonight --date 2027-06-21 \
  --darkness -14.5 --format csv
has err "note: no darkness (the Sun stays above -14.5 degrees, down to -14.0) at the site"
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$berlin" --tonight --date 2027-06-21 \
  --darkness CIVIL --min-altitude 15
has out "while the Sun is below -6,"

while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 "$orbeph" --elements bodies.txt $args
  has err "orbeph: "; has err "$message"; empty out
done <<CASES
--tonight --site 45,10 --darkness 5|--darkness: not astronomical, nautical, civil or the Sun's altitude in degrees (-90 to 0)
--tonight --site 45,10 --darkness dusk|--darkness: not astronomical
--tonight --site 45,10 --pressure 2000|--pressure: not within 0 to 1100
--tonight --site 45,10 --temperature -80|--temperature: not within -60 to 60
--pressure 800|--pressure requires --site
--darkness civil|--darkness requires --tonight
CASES

# West of Greenwich, in the observer's zone: the night's times in Hawaii's time, its offset
# said once; the csv's UTC columns as they were, the local ones after them.
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26 \
  --timezone Pacific/Honolulu
has out "Sunset 12-26 17:51, dark 12-26 19:09 to 12-27 05:36, sunrise 12-27 06:55 (Pacific/Honolulu, -10:00)"
grep -q '^(1) Ceres  *12-27 01:26  81.1 12-26 18:39 12-27 01:26 12-27 08:13 ' out ||
  fail "Ceres in Hawaii's time: $(cat out)"
"$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26 --format csv \
  >utc.csv 2>/dev/null
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26 \
  --format csv --timezone Pacific/Honolulu
head -n 1 out | grep -qx 'object,number,designation,best_ut,best_alt_deg,rise_ut,transit_ut,set_ut,mag,ra_h,dec_deg,motion_arcsec_min,moon_sep_deg,u,best_local,rise_local,transit_local,set_local' ||
  fail "tonight's csv header in a zone: $(head -n 1 out)"
cut -d, -f1-14 out | cmp -s - utc.csv || fail "the UTC columns change in a zone"
has out "(1) Ceres,1,,2026-12-27T11:26,81.08,2026-12-27T04:39,2026-12-27T11:26,2026-12-27T18:13,"
has out ",2026-12-27T01:26-10:00,2026-12-26T18:39-10:00,2026-12-27T01:26-10:00,2026-12-27T08:13-10:00"

# New York on the night the clocks go forward: each time with its own offset.
expect 0 "$orbeph" --model two-body --elements bodies.txt --site 40.7,-74.0,10 --tonight --date 2027-03-13 \
  --timezone America/New_York
has out "Sunset 03-13 18:00 -05:00, dark 03-13 19:32 -05:00 to 03-14 05:38 -04:00, sunrise 03-14 07:10 -04:00 (America/New_York)"

# A date given is read in the zone (Berlin's summer time, two hours east), and written back
# in it; orbeph's csv is orbtab's, the local time after today's columns.
expect 0 "$orbeph" --model two-body --elements bodies.txt --object 2P --at 2027-06-21T23:30 --timezone Europe/Berlin
has out "at 2027-06-21 23:30 +02:00 (Europe/Berlin), 21:30 UT,"
expect 0 "$orbeph" --model two-body --elements bodies.txt --object 2P --at 2027-06-21T21:30 --format csv
cp out utc.csv
expect 0 "$orbeph" --model two-body --elements bodies.txt --object 2P --at 2027-06-21T23:30 --format csv \
  --timezone Europe/Berlin
head -n 1 utc.csv | grep -qx 'object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,moon_illum,u' ||
  fail "orbeph's csv header: $(head -n 1 utc.csv)"
[ "$(sed 's/,[^,]*$//' out)" = "$(cat utc.csv)" ] || fail "orbeph's csv in a zone: $(cat out)"
has out ",2027-06-21T23:30:00+02:00"
expect 0 "$orbtab" --model two-body --elements bodies.txt --object vesta --start 2027-03-14T01:00 --step 0.041666666667 \
  --count 2 --format text --output - --timezone America/New_York
has out "; times in America/New_York"
has out "Date (local)             RA (hms)"
grep -q '^2027-03-14 03:00 -04:00  16 40 24.0 ' out || fail "orbtab's text in a zone: $(cat out)"

while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  expect 2 "$orbeph" --elements bodies.txt $args
  has err "orbeph: "; has err "$message"; empty out
done <<CASES
--at 2027-03-14T02:30 --timezone America/New_York|--at: 2027-03-14T02:30 is no time of America/New_York (its clocks skip it, going forward)
--timezone Europe/Berln|--timezone: no time zone "Europe/Berln"
--timezone ../../etc/passwd|--timezone: no time zone "../../etc/passwd"
CASES

# The orbit's quality: the MPC's U in csv after today's columns (a digit, a letter, empty for
# a comet); the rough runoff in text; --max-u leaves out the worse orbits, a letter's too,
# and keeps the comets, which have no U.
expect 0 "$orbeph" --model two-body --elements bodies.txt --at 2026-12-23T22:00 --format csv
has out "(1) Ceres,1,,"
grep -q '^(1) Ceres,.*,0$' out || fail "Ceres's U: $(grep Ceres out)"
grep -q '^2024 AA,.*,E$' out || fail "2024 AA's U: $(grep '2024 AA' out)"
grep -q '^2019 XY9,.*,9$' out || fail "2019 XY9's U: $(grep XY9 out)"
grep -q '^2P/Encke,.*,$' out || fail "a comet's U: $(grep Encke out)"
expect 0 "$orbeph" --model two-body --elements bodies.txt --at 2026-12-23T22:00 --object "2019 XY9" --object ceres
grep -q '^2019 XY9 .* 202280$' out || fail "2019 XY9's runoff: $(cat out)"
grep -q '^(1) Ceres .*     0.3$' out || fail "Ceres's runoff: $(cat out)"
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26 \
  --brighter 30 --min-altitude 5 --format csv
has out "2024 AA,,2024 AA,"
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-26 \
  --brighter 30 --min-altitude 5 --max-u 5
grep -q '2024 AA' out && fail "2024 AA (U E) listed with --max-u 5"
has out "orbits of U 5 or better, by magnitude"
has out "(1) Ceres"
expect 0 "$orbeph" --model two-body --elements bodies.txt --site "$maunakea" --tonight --date 2026-12-27 \
  --brighter 40 --min-altitude 0 --max-u 0 --object 2P --format csv
has out "2P/Encke,,2P,"

# Messages that help: a comet number whose fragments the file holds names them; a misspelt
# name or option, the nearest; a name near nothing, no guess.
expect 1 "$orbeph" --elements "$data/cometels_fragments.txt" --object 73P --at 2027-01-01
has err 'orbeph: no body "73P" in '"$data"'/cometels_fragments.txt: it holds the fragments 73P-BT, 73P-C (name each with --object)'
expect 1 "$orbeph" --model two-body --elements bodies.txt --object vestaa --object zzzzzzz --at 2027-01-01
has err 'orbeph: no body "vestaa" in bodies.txt: did you mean "(4) Vesta"?'
has err 'orbeph: no body "zzzzzzz" in bodies.txt'
grep -q 'zzzzzzz.*did you mean' err && fail "a guess for zzzzzzz: $(cat err)"
while IFS='|' read -r program args message; do
  # shellcheck disable=SC2086
  expect 2 "$program" --elements bodies.txt $args
  has err "$message"; empty out
done <<CASES
$orbeph|--objct 4|orbeph: unknown option --objct: did you mean --object? (see orbeph --help)
$orbeph|--site 45,10 --tonigt|orbeph: unknown option --tonigt: did you mean --tonight?
$orbtab|--cont 3|orbtab: unknown option --cont: did you mean --count?
$orbtab|--xyz 3|orbtab: unknown option --xyz (see orbtab --help)
CASES

exit $failed
