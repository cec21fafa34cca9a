#!/usr/bin/env bash
# The command line as a shell user meets it: help and version, usage errors, bad element
# lines and missing bodies, each with its status, its message on standard error and the
# output file left as it was; then the runs that work.
# Arguments: the orbtab and orbeph programs.
set -u
orbtab=$1 orbeph=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# expect STATUS COMMAND...: runs it with stdout and stderr kept in out and err.
expect() {
  local want=$1; shift
  "$@" >out 2>err
  local got=$?
  [ "$got" = "$want" ] || fail "status $got, not $want: $* ($(head -c 300 err))"
}
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2 ($(head -c 300 "$1"))"; }
empty() { [ ! -s "$1" ] || fail "$1 is not empty: $(head -c 300 "$1")"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 has: $2 ($(head -c 300 "$1"))"; }

cat >mpcorb.dat <<'LINES'
MINOR PLANET CENTER ORBIT DATABASE (MPCORB)
Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e            n           a        Reference #Obs #Opp    Arc    rms  Perts   Computer
----------------------------------------------------------------------------------------------------------------------------------------------------------------
00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres              20190915
00004    3.20  0.32 K205V  20.86389  150.72854  103.81050    7.14177  0.0887401  0.27154465   2.3617933  0 MPO492748  7331 109 1821-2019 0.60 M-p 18h MPCLINUX   0000      (4) Vesta              20191230

K19X09Y             K205V 123.45678  234.56789   12.34567    5.43210  0.1234567  0.19085720              9 MPC 12345     12   1   64 days 0.30 M-v 3Eh MPCW       0000          2019 XY9           20191229
LINES
cat >comets.txt <<'LINES'
0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   4.0  6.0  1P/Halley                                                 98, 1083
0002I         2019 12  8.5562  2.006548  3.356633  209.1224  308.1500   44.0527  20191223  16.0  2.0  2I/Borisov                                                MPEC 2019-Y28
LINES
sed '4s/162.68631/16x.68631/' mpcorb.dat >bad.dat
gzip -c mpcorb.dat >mpcorb.dat.gz
printf 'previous table\r\n' >orbtab1.rez
cp orbtab1.rez previous.rez
unchanged() { cmp -s orbtab1.rez previous.rez || fail "orbtab1.rez was touched: $*"; }

# Help and version: standard output, status 0.
for program in "$orbtab" "$orbeph"; do
  name=$(basename "$program")
  expect 0 "$program" --version; has out "$name 1.1.0"; empty err
  expect 0 "$program" --help; has out "--elements FILE"; has out "Example:"; empty err
done
has out "--at WHEN"

# Usage errors: status 2, "orbtab: " and the reason, nothing written.
for args in "--bogus" "--elements" "--elements mpcorb.dat --count 0" \
            "--elements mpcorb.dat --count x" "--elements mpcorb.dat --step 1,5" \
            "--elements mpcorb.dat --start 2026-13-01" "--elements mpcorb.dat --format xml" \
            "--elements mpcorb.dat --equinox B1950" "--object 1" \
            "--elements mpcorb.dat --start JD1e300" "--elements mpcorb.dat --count 3 --step 1e308" \
            "--elements mpcorb.dat --object 1 --model kepler" \
            "--elements mpcorb.dat --object 1 --apparent --equinox J2000" \
            "--elements mpcorb.dat --object 1 --apparent --model classic" \
            "--elements mpcorb.dat --object 1 --object 4"; do
  # shellcheck disable=SC2086
  expect 2 "$orbtab" $args
  has err "orbtab: "; empty out; unchanged "$args"
done
has err "one body"

# A line that cannot be read: its file, line, columns and text; the other bodies written,
# status 1.
expect 1 "$orbtab" --elements bad.dat --format csv --output bad.csv
has err 'orbtab: bad.dat:4: columns 27-35 (mean anomaly): "16x.68631" is not a number'
[ "$(wc -l <bad.csv)" = 2 ] || fail "bad.csv has $(wc -l <bad.csv) lines"
has bad.csv '(4) Vesta,4,,'
expect 2 "$orbtab" --elements missing.dat
has err "orbtab: missing.dat"; has err "No such file or directory"; unchanged "a missing file"
# Several bodies in the one-body layout: a usage error that points to csv.
expect 2 "$orbtab" --elements mpcorb.dat
has err "--format csv"; unchanged "two bodies in rez"

# A named body that is missing or cannot be computed: status 1, the others written. The
# classic method moves only ellipses; the precise model every conic.
expect 1 "$orbtab" --elements comets.txt --object 1P --object 2I --object 99P \
  --start 2026-12-23 --format csv --output table.csv --model classic
has err "2I/Borisov is not computed: eccentricity"; has err 'no body "99P"'
[ "$(wc -l <table.csv)" = 2 ] || fail "table.csv has $(wc -l <table.csv) lines"
has table.csv "1P/Halley,,1P,2461397.5000000,2026-12-23T00:00:00,"
expect 1 "$orbtab" --elements comets.txt --object 1P --object 2I --object 99P \
  --start 2026-12-23 --format csv --output table.csv
has err 'no body "99P"'
[ "$(wc -l <table.csv)" = 3 ] || fail "table.csv has $(wc -l <table.csv) lines"
has table.csv "2I/Borisov,,2I,2461397.5000000,2026-12-23T00:00:00,"

# The whole file: the body without a semi-major axis is skipped and named, status 0.
expect 0 "$orbtab" --elements mpcorb.dat.gz --start JD2461397.5 --count 2 --format csv --output -
has err "orbtab: 2019 XY9 is not computed: no semi-major axis"
[ "$(wc -l <out)" = 5 ] || fail "csv of the whole file has $(wc -l <out) lines"
head -n 1 out | grep -qx 'object,number,designation,jd_ut,date_ut,ra_h,dec_deg,earth_au,sun_au,elong_deg,phase_deg,mag,motion_arcsec_min,motion_pa_deg,elong_side,moon_sep_deg,moon_illum,u' ||
  fail "csv header: $(head -n 1 out)"

# The results file, replaced once complete: CR LF lines of the dialogue's layout.
expect 0 "$orbtab" --elements mpcorb.dat --object vesta --start 2026-12-23 --count 3 --step 0.5
[ "$(wc -l <orbtab1.rez)" = 3 ] || fail "orbtab1.rez has $(wc -l <orbtab1.rez) lines"
grep -q $'^2461398.5000000 .*\r$' orbtab1.rez || fail "orbtab1.rez: $(cat -A orbtab1.rez)"

# Standard input, and the old elements' note, once for a whole file, once for a body named.
# The classic method leaves the hyperbolic comet out; the precise model computes it.
expect 0 "$orbeph" --elements - --at 2026-12-23T22:00 --model classic <comets.txt
has out "Places at 2026-12-23 22:00 UT"; has out "1P/Halley"
[ "$(grep -c 'note:' err)" = 1 ] || fail "the note on old elements: $(cat err)"
has err "orbeph: note: 1 body has elements more than a year from the dates asked, the oldest 1P/Halley (6.5 years from its epoch)"
has err "orbeph: 2I/Borisov is not computed: eccentricity 3.356633 is not an ellipse"
expect 0 "$orbeph" --elements - --at 2026-12-23T22:00 --apparent --model two-body <comets.txt
has out "Precise model, apparent places at 2026-12-23 22:00 UT"; has out "2I/Borisov"
has err "orbeph: note: 2 bodies have elements more than a year from the dates asked"
grep -q "not computed" err && fail "the precise model left a body out: $(cat err)"
expect 0 "$orbeph" --elements mpcorb.dat --object 1 --at 2026-12-23 --model two-body
lacks err "Earth's ephemeris"
has err "orbeph: note: (1) Ceres: dates up to 6.6 years from the elements' epoch"
# The perturbed model (the default) says what its integration leaves, from ten years on.
expect 0 "$orbeph" --elements mpcorb.dat --object 1 --at 2026-12-23
has out "Perturbed model, astrometric places at 2026-12-23 00:00 UT"
lacks err "note:"
expect 0 "$orbeph" --elements mpcorb.dat --object 1 --at 2036-12-23
has err "orbeph: note: (1) Ceres: dates up to 16.6 years from the elements' epoch: the integration covers the planets' pull"
# What it cannot integrate it refuses, with the reason (status 1): dates beyond the planets'
# theory (the years 1000 to 3000), a perihelion within the Sun; the two-body model computes both.
expect 1 "$orbeph" --elements mpcorb.dat --object 1 --at 0990-01-01
has err "orbeph: (1) Ceres is not computed: the perturbed model integrates within the years 1000 to 3000 only"
expect 0 "$orbeph" --elements mpcorb.dat --object 1 --at 0990-01-01 --model two-body
printf '%s\n' "    CK99X010  2011 12 16.0132  0.000001  0.999925   53.5477  326.3688  134.3557  20111220   0.0  4.0  C/1999 X1 (Test)                                         MPEC 2011-Y26" >sun.txt
expect 1 "$orbeph" --elements sun.txt --object "C/1999 X1" --at 2011-12-16
has err "orbeph: C/1999 X1 (Test) is not computed: its perihelion lies within the Sun"
expect 0 "$orbeph" --elements sun.txt --object "C/1999 X1" --at 2011-12-16 --model two-body
# The precise model's Earth is made for 1900 to 2100: a note once outside, by either end.
for dates in "--start 1899-12-31 --count 3" "--start 2099-12-30 --count 3" \
             "--start 2100-06-01 --count 3 --step -200"; do
  # shellcheck disable=SC2086
  expect 0 "$orbtab" --elements mpcorb.dat --object 1 $dates --format csv --output -
  [ "$(grep -c "note: dates outside the years 1900 to 2100" err)" = 1 ] || fail "the Earth's note: $dates: $(cat err)"
done
expect 0 "$orbtab" --elements mpcorb.dat --object 1 --start 1850-01-01 --format csv --output - --model classic
lacks err "Earth's ephemeris"

# A run that computes no body leaves the output as it was: no lone csv header over it.
printf 'previous csv\n' >kept.csv
cp kept.csv kept.before
expect 1 "$orbtab" --elements mpcorb.dat --object nosuchbody --format csv --output kept.csv
has err 'no body "nosuchbody"'
cmp -s kept.csv kept.before || fail "kept.csv was replaced by a run that computed nothing"

exit $failed
