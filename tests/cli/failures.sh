#!/usr/bin/env bash
# What the command line does when a file, a line or the output goes wrong, run as a user
# would: a table of cases, each with the status it must end with, a message it must say on
# standard error, and whether the previous output must stay as it was.
# Arguments: the orbtab and orbeph programs, the fixture of comet lines of every form
# (two-letter fragments, a damaged first line, a garbage line, bodies that are no ellipse).
set -u
orbtab=$1 orbeph=$2 fragments=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
has() { grep -qF -- "$2" "$1" || fail "$1 lacks: $2 ($(head -c 400 "$1"))"; }
lacks() { ! grep -qF -- "$2" "$1" || fail "$1 has: $2"; }

ceres='00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres              20190915'
vesta='00004    3.20  0.32 K205V  20.86389  150.72854  103.81050    7.14177  0.0887401  0.27154465   2.3617933  0 MPO492748  7331 109 1821-2019 0.60 M-p 18h MPCLINUX   0000      (4) Vesta              20191230'
cp "$fragments" comets.txt
chmod u+w comets.txt
# Every body of this one is no ellipse; every line of the other is good.
sed -n '5,6p' comets.txt >hyperbolic.txt
sed -n '3p;8p' comets.txt >good.txt
cp comets.txt comets.before
cp good.txt good.before
# good.txt again, with a symbolic and a hard link to it.
good_again() {
  rm -f good.txt good.link good.hard
  cp good.before good.txt && ln -s good.txt good.link && ln good.txt good.hard
}
good_again
printf '<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n<body>Not Found</body></html>\n' >page.html
# Ceres followed by 25 lines of garbage.
{ echo "$ceres"; for k in $(seq 1 25); do echo "garbage $k"; done; } >garbage.dat
# A first line that lost its first character, then a good one.
{ echo "${ceres:1}"; echo "$vesta"; } >damaged.dat
printf 'previous table\n' >kept.before
# Two element lines run together (a line end lost), then one on its own; and a file whose
# lines end with CR alone.
{ echo "$ceres$vesta"; echo "$vesta"; } >joined.dat
printf '%s\r%s\r' "$ceres" "$vesta" >cr.dat
printf '%s' "$(head -c 5000 /dev/zero | tr '\0' x)" >wide.dat
printf 'Code  Long.   cos      sin    Name\n568 204.52780 0.94171 +0.33725 Maunakea\n' >obs.txt
cp obs.txt obs.before

# status | kept: the previous output must stay | what standard error must hold | the command
# (in the work folder, the output kept.csv, run by bash; $orbtab and $orbeph the programs).
while IFS='|' read -r status kept message command; do
  [ -z "$status" ] && continue
  cp kept.before kept.csv
  bash -c "$command" _ "$orbtab" "$orbeph" >out 2>err
  got=$?
  [ "$got" = "$status" ] || fail "status $got, not $status: $command ($(head -c 400 err))"
  [ -z "$message" ] || has err "$message"
  if [ "$kept" = yes ]; then
    cmp -s kept.csv kept.before || fail "the previous output was touched: $command"
  fi
  cmp -s comets.txt comets.before || fail "the element file was touched: $command"
  cmp -s good.txt good.before || { fail "the element file was touched: $command"; good_again; }
  cmp -s obs.txt obs.before || { fail "the observatory list was touched: $command"; cp obs.before obs.txt; }
done <<'CASES'
1|no|orbtab: comets.txt:1: columns 1-168 (line): "0073P     bs  202712 25.1040  0.92184..." is in neither the minor-planet nor the comet format|"$1" --elements comets.txt --start 2026-12-24 --format csv --output kept.csv
1|no|orbtab: comets.txt:4: columns 1-54 (line): "<html><head><title>404 Not Found</tit..." is in neither|"$1" --elements comets.txt --start 2026-12-24 --format csv --output kept.csv
1|no|orbtab: 1I/`Oumuamua is not computed: eccentricity 1.201133 is not an ellipse|"$1" --elements comets.txt --start 2026-12-24 --format csv --output kept.csv --model classic
1|no|orbtab: comets.txt:1: columns 1-168 (line)|"$1" --elements comets.txt --object 73P-BT --object 73P-C --start 2026-12-24 --format csv --output kept.csv
1|no|orbtab: damaged.dat:1: columns 1-|"$1" --elements damaged.dat --start 2026-12-24 --format csv --output kept.csv
1|no|orbtab: 5 more lines could not be read|"$1" --elements garbage.dat --start 2026-12-24 --format csv --output kept.csv
1|no|orbeph: comets.txt:1: columns 1-168 (line)|"$2" --elements comets.txt --at 2026-12-24
1|no|orbtab: joined.dat:1: columns 203-404 (line): "00004    3.20  0.32 K205V  20.86389  ..." is another element line run on into this one: a line end is missing before column 203|"$1" --elements joined.dat --format csv --output kept.csv
2|yes|orbtab: wide.dat:1: columns 1-4097 (line): "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..." is longer than 4096 characters, which no element line is, and no line of wide.dat is in the MPC's minor-planet or comet format|"$1" --elements wide.dat --format csv --output kept.csv
2|yes|orbtab: /dev/null: no line in the MPC's minor-planet or comet format|"$1" --elements /dev/null --format csv --output kept.csv
2|yes|orbtab: page.html: no line in the MPC's minor-planet or comet format|"$1" --elements page.html --format csv --output kept.csv
2|yes|orbtab: -: no line in the MPC's minor-planet or comet format|"$1" --elements - --format csv --output kept.csv </dev/null
2|no|orbeph: page.html: no line in the MPC's minor-planet or comet format|"$2" --elements page.html
1|yes|orbtab: no body of hyperbolic.txt was computed|"$1" --elements hyperbolic.txt --format csv --output kept.csv --model classic
1|yes|orbtab: A/2017 U1 is not computed: eccentricity 1.201133|"$1" --elements hyperbolic.txt --object 'A/2017 U1' --format csv --output kept.csv --model classic
2|yes|orbtab: the output good.txt is the element file good.txt: give another --output|"$1" --elements good.txt --format csv --output good.txt
2|yes|orbtab: the output good.link is the element file good.txt|"$1" --elements good.txt --format csv --output good.link
2|yes|orbtab: the output good.hard is the element file good.txt|"$1" --elements good.txt --format csv --output good.hard
2|yes|orbtab: the output good.txt is the element file - (standard input)|"$1" --elements - --format csv --output good.txt <good.txt
2|yes|orbtab: the output - (standard output) is the element file - (standard input)|"$1" --elements - --format csv --output - <good.txt >>good.txt
2|yes|orbtab: the output /dev/stdout is the element file good.txt|"$1" --elements good.txt --format csv --output /dev/stdout >>good.txt
2|yes|orbeph: the output - (standard output) is the element file good.txt: give another standard output|"$2" --elements good.txt >>good.txt
2|yes|orbtab: --output: an empty name is no file|"$1" --elements good.txt --format csv --output ''
2|yes|orbtab: the output obs.txt is the observatory list obs.txt: give another --output|"$1" --elements good.txt --site 568 --observatories obs.txt --format csv --output obs.txt
2|yes|orbtab: the output - (standard output) is the observatory list obs.txt|"$1" --elements good.txt --site 568 --observatories obs.txt --format csv --output - >>obs.txt
2|yes|orbeph: the output - (standard output) is the observatory list obs.txt|"$2" --elements good.txt --site 568 --observatories obs.txt --tonight --date 2026-12-24 >>obs.txt
3|yes|orbtab: writing standard output: Bad file descriptor|"$1" --elements good.txt --format csv --output - >&-
3|yes|orbtab: writing standard output: Bad file descriptor|"$1" --elements good.txt --format csv --output /dev/stdout >&-
3|yes|orbeph: writing standard output: Bad file descriptor|"$2" --elements good.txt --at 2026-12-24 >&-
3|yes|orbeph: writing standard output: Bad file descriptor|"$2" --elements good.txt --site 568 --observatories obs.txt --tonight --date 2026-12-24 >&-
2|no|orbeph: --at: "2027-02-30": February 2027 has 28 days|"$2" --elements good.txt --at 2027-02-30
2|no|orbeph: --at: "2027-01-01T25:00": hour 25 is not within 0 to 23|"$2" --elements good.txt --at 2027-01-01T25:00
2|yes|orbtab: --start: "10000-01-01": the year 10000 is outside the years 1 to 9999|"$1" --elements good.txt --format csv --output kept.csv --start 10000-01-01
2|yes|orbtab: --start: "9999-12-31T23:59:30": outside 0001-01-01T00:00 to 9999-12-31T23:59:29 UT (JD 1721423.5 to 5373484.49965)|"$1" --elements good.txt --format csv --output kept.csv --start 9999-12-31T23:59:30
2|yes|orbtab: --start: "JD5373484.4999": outside 0001-01-01T00:00 to 9999-12-31T23:59:29 UT|"$1" --elements good.txt --format csv --output kept.csv --start JD5373484.4999
2|yes|orbtab: the dates run outside 0001-01-01T00:00 to 9999-12-31T23:59:29 UT|"$1" --elements good.txt --format csv --output kept.csv --start 9999-12-31T23:59 --step 0.001 --count 2
0|no||"$1" --elements good.txt --format csv --output kept.csv --start 9999-12-31T23:59:29 --model two-body
0|no||"$2" --elements good.txt --at 2016-12-31T23:59:60
3|yes|orbtab: writing /dev/full: No space left on device|"$1" --elements good.txt --format csv --output /dev/full
3|yes|orbtab: writing standard output: No space left on device|"$1" --elements good.txt --format csv --output - >/dev/full
3|yes|orbeph: writing standard output: No space left on device|"$2" --elements good.txt --at 2026-12-24 >/dev/full
3|yes|orbtab: creating kept.csv/x: Not a directory|"$1" --elements good.txt --format csv --output kept.csv/x
CASES

# Lines ended by CR alone are lines: every body of the file is computed.
"$orbeph" --elements cr.dat --at 2026-12-24 >out 2>err || fail "CR line ends: status $? ($(cat err))"
has out "(1) Ceres"
has out "(4) Vesta"

# An empty value of any option is a usage error that names the option, nothing computed.
empty_value() {
  local program=$1 option=$2; shift 2
  "$program" "$@" "$option" '' >out 2>err
  local got=$?
  [ "$got" = 2 ] || fail "$(basename "$program") $option '': status $got ($(cat err))"
  has err "$(basename "$program"): $option: "
  [ ! -s out ] || fail "$(basename "$program") $option '': something was written"
}
for option in --elements --object --start --step --count --output --format --equinox --model \
  --site --threads; do
  empty_value "$orbtab" "$option" --elements good.txt --output - --format csv
done
empty_value "$orbtab" --observatories --elements good.txt --site 568 --output - --format csv
for option in --chart --stars --field --fov --chart-mag; do
  empty_value "$orbtab" "$option" --elements good.txt --object 73P-C --chart c.png --output - --format csv
done
for option in --at --object --site --equinox --model; do
  empty_value "$orbeph" "$option" --elements good.txt
done
for option in --date --brighter --min-altitude --format --observatories --charts; do
  empty_value "$orbeph" "$option" --elements good.txt --site 568 --observatories obs.txt --tonight
done

# The lines the run could read are all computed and written, the table's key columns hand-made:
# by the classic method the ellipses, by the precise model every conic.
"$orbtab" --elements comets.txt --start 2026-12-24 --format csv --output table.csv --model classic 2>err
cut -d, -f2,3 table.csv >keys
printf 'number,designation\n,73P-BT\n,73P-C\n,C/1995 O1\n' >keys.want
cmp -s keys keys.want || fail "the bodies written: $(cat keys)"
"$orbtab" --elements comets.txt --start 2026-12-24 --format csv --output table.csv 2>err
cut -d, -f2,3 table.csv >keys
printf 'number,designation\n,73P-BT\n,73P-C\n,1I\n,A/2017 U1\n,C/2023 A3\n,C/1995 O1\n' >keys.want
cmp -s keys keys.want || fail "the bodies written by the precise model: $(cat keys)"
# 25 bad lines: the first 20 named, then the count; Ceres written.
"$orbtab" --elements garbage.dat --start 2026-12-24 --format csv --output table.csv 2>err
[ "$(grep -c '^orbtab: garbage.dat:[0-9]*: columns' err)" = 20 ] || fail "bad lines named: $(cat err)"
has err 'orbtab: garbage.dat:21: columns 1-10 (line): "garbage 20"'
lacks err 'garbage.dat:22:'
has table.csv '(1) Ceres,1,,'
# A file without an element line: the per-line errors held back, the one message said.
"$orbtab" --elements page.html --format csv --output kept.csv 2>err
[ "$(wc -l <err)" = 1 ] || fail "page.html: $(cat err)"

# Standard output named as a file is written in place: `>> log` keeps the log.
for name in /dev/stdout /dev/fd/1 /proc/self/fd/1 -; do
  printf 'the log\n' >log
  "$orbtab" --elements good.txt --object 73P-C --start 2026-12-24 --format csv --output "$name" \
    >>log 2>err || fail "$name >> log: status $? ($(cat err))"
  [ "$(head -n 1 log)" = "the log" ] && [ "$(wc -l <log)" = 3 ] || fail "$name >> log: $(cat log)"
done
# Into a pipe too.
"$orbtab" --elements good.txt --object 73P-C --format csv --output /dev/stdout 2>err | cat >piped
[ "$(wc -l <piped)" = 2 ] || fail "/dev/stdout into a pipe: $(cat err)"

# A reader that goes away: quiet, status 141, whether SIGPIPE is ignored or not.
for trap_pipe in "" "trap '' PIPE;"; do
  bash -c "$trap_pipe"' "$1" --elements "$2" --start 2026-12-24 --count 100000 --format csv --output - 2>err | head -n 1 >/dev/null; exit ${PIPESTATUS[0]}' _ "$orbtab" good.txt
  got=$?
  [ "$got" = 141 ] || fail "a closed pipe ($trap_pipe): status $got"
  lacks err "writing standard output"
done

exit $failed
