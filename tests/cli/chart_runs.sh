#!/usr/bin/env bash
# orbtab --chart run as a user would: the chart written beside the table in each format, and
# what a run without its catalogue, with a bad name or a wrong option says and leaves.
# Then orbeph --tonight --charts: a chart a listed body, and its refusals.
# Arguments: the orbtab and orbeph programs, the MPCORB excerpt, the small star catalogue.
set -u
orbtab=$1 orbeph=$2 elements=$3 stars=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
eros=(--elements "$elements" --object 433 --start 2027-01-01 --count 30)

# Each format by its ending, the table written as well.
for chart in eros.png eros.svg eros.pdf EROS.PNG; do
  rm -f orbtab1.rez
  "$orbtab" "${eros[@]}" --stars "$stars" --chart "$chart" --fov 30 2>err.txt
  status=$?
  [ $status -eq 0 ] || fail "$chart: status $status: $(cat err.txt)"
  [ -s orbtab1.rez ] || fail "$chart: no table"
  [ "$(wc -l <orbtab1.rez)" -eq 30 ] || fail "$chart: the table has not 30 lines"
  case $chart in
    *.png|*.PNG) head -c 8 "$chart" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "$chart: not a PNG" ;;
    *.svg) head -c 200 "$chart" | grep -q '<svg' || fail "$chart: not an SVG" ;;
    *.pdf) head -c 5 "$chart" | grep -q '%PDF-' || fail "$chart: not a PDF" ;;
  esac
done

# status | what standard error must hold | the options after the table's (run by bash)
cases=(
  "2|install Debian's package kstars-data|--stars ./no-such-catalogue.dat --chart kept.png"
  "2|--chart draws one body: give one --object|--object 1 --chart kept.png --stars $stars"
  "2|must end in .png, .svg or .pdf|--chart kept.gif --stars $stars"
  "2|is the element file|--chart elements.png --stars $stars"
  "2|holds no star|--chart kept.png --stars empty.dat"
  "2|bad.dat:3: not a star of KStars's stars.dat format|--chart kept.png --stars bad.dat"
  "2|--chart-flip requires --chart|--chart-flip"
  "2|--field|--chart kept.png --field 0 --stars $stars"
  "3|no-such-folder|--chart no-such-folder/kept.png --stars $stars"
  "2|the output stars.png is the star catalogue stars.png: give another --chart|--chart stars.png --stars stars.png"
  "2|the output mystars.dat is the star catalogue mystars.dat: give another --output|--chart kept.png --stars mystars.dat --output mystars.dat"
)
# Copies of the catalogue that a chart or the table would replace.
cp "$stars" stars.png
cp "$stars" mystars.dat
printf '# no star\n' >empty.dat
printf '# a star, then none\n%s\nnot a star\n' \
  '064508.92 -164258.0 -000546.0-001223.100379.2 -1.4400.01A0 1            , alp CMa, Sirius' >bad.dat
cp "$elements" elements.png
for c in "${cases[@]}"; do
  IFS='|' read -r want message options <<<"$c"
  printf 'previous chart\n' >kept.png
  printf 'previous table\n' >orbtab1.rez
  eval "\"\$orbtab\" --elements \"$( [[ $options == *elements.png* ]] && echo elements.png || echo "$elements")\" --object 433 --start 2027-01-01 --count 3 $options" \
    >out.txt 2>err.txt
  status=$?
  [ $status -eq "$want" ] || fail "$options: status $status, not $want: $(cat err.txt)"
  grep -qF -- "$message" err.txt || fail "$options: standard error lacks: $message ($(cat err.txt))"
  [ "$(cat kept.png)" = "previous chart" ] || fail "$options: the previous chart was replaced"
  [ $want -eq 3 ] || [ "$(cat orbtab1.rez)" = "previous table" ] || fail "$options: the table was replaced"
done
cmp -s "$elements" elements.png || fail "the element file was changed"
cmp -s "$stars" stars.png || fail "the catalogue was replaced by a chart"
cmp -s "$stars" mystars.dat || fail "the catalogue was replaced by a table"

# The night's list on standard output, a chart of each body listed in the folder made for them.
night=(--elements "$elements" --site 44.43,26.1 --tonight --date 2027-01-05 --brighter 16)
"$orbeph" "${night[@]}" --charts night --stars "$stars" >list.txt 2>err.txt
status=$?
[ $status -eq 0 ] || fail "--charts: status $status: $(cat err.txt)"
grep -q '^(1) Ceres ' list.txt || fail "--charts: Ceres not listed: $(cat list.txt)"
head -c 8 night/1_Ceres.png | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' || fail "--charts: no chart of Ceres"
[ "$(ls night | wc -l)" -eq "$(grep -c '^(' list.txt)" ] || fail "--charts: not one chart a body: $(ls night)"
# status | what standard error must hold | the options (run by bash)
cases=(
  "2|install Debian's package kstars-data|\"\${night[@]}\" --charts refused --stars ./no-such-catalogue.dat"
  "2|--charts requires --tonight|--elements \"$elements\" --charts refused"
  "2|give a file, not -|\"\${night[@]/#\$elements/-}\" --charts refused --stars $stars"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want message options <<<"$c"
  eval "\"\$orbeph\" $options" >out.txt 2>err.txt </dev/null
  status=$?
  [ $status -eq "$want" ] || fail "$options: status $status, not $want: $(cat err.txt)"
  grep -qF -- "$message" err.txt || fail "$options: standard error lacks: $message ($(cat err.txt))"
  [ ! -s out.txt ] || fail "$options: wrote a list"
  [ ! -e refused ] || fail "$options: made the charts' folder"
done
# A chart whose name is the element file's is not drawn over it: said, status 2, the other
# charts drawn.
mkdir -p inputs && cp "$elements" inputs/1_Ceres.png
"$orbeph" --elements inputs/1_Ceres.png --site 44.43,26.1 --tonight --date 2027-01-05 \
  --brighter 16 --charts inputs --stars "$stars" >list.txt 2>err.txt
status=$?
[ $status -eq 2 ] || fail "a chart over the element file: status $status: $(cat err.txt)"
grep -qF "the output inputs/1_Ceres.png is the element file inputs/1_Ceres.png" err.txt ||
  fail "a chart over the element file: $(cat err.txt)"
cmp -s "$elements" inputs/1_Ceres.png || fail "a chart replaced the element file"
exit $failed
