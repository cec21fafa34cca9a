#!/usr/bin/env bash
# The perturbed model's planets as a user meets them: Debian's DE405 by default where it is
# installed, the same bytes as --planets naming its folder, and places that differ from
# --planets erfa (Juno's 2010 elements ten years back, where eraPlan94 leaves 2"); a note
# for dates beyond the table; a folder that is no table (cut short) refused with the reason
# and no places; orbeph's list of a night beyond the table says so too. Without the table (Debian's casacore-data-jpl-de405) skipped (status 77).
set -u
orbtab=$(realpath "$1") orbeph=$(realpath "$2")
table=/usr/share/casacore/data/ephemerides/DE405
data=$(cd "$(dirname "$0")/perturbed" && pwd)
[ -f "$table/table.dat" ] || { echo "SKIP: no $table"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
juno() {  # --planets ... and the date: Juno's csv row; standard error in $work/err
  "$orbtab" --elements "$data/elements_2010.txt" --object Juno --format csv --output - "$@" 2>"$work/err"
}

juno --start 2000-07-23 >"$work/default" || fail "default run: status $?"
grep -q "planets" "$work/err" && fail "a note on the planets with DE405 installed: $(cat "$work/err")"
juno --start 2000-07-23 --planets "$table" >"$work/named" || fail "--planets $table: status $?"
cmp -s "$work/default" "$work/named" || fail "--planets naming Debian's table gives other places than the default"
juno --start 2000-07-23 --planets erfa >"$work/erfa" || fail "--planets erfa: status $?"
grep -q "planets" "$work/err" && fail "a note on the planets with --planets erfa: $(cat "$work/err")"
cmp -s "$work/default" "$work/erfa" && fail "DE405 and eraPlan94 give the same places ten years back"

juno --start 2080-01-01 >/dev/null || fail "a date beyond the table: status $?"
grep -q "^orbtab: note: the planets of the perturbed model from JPL's DE405 within its years 1959 to 2060, from ERFA's eraPlan94 (less precise) outside them$" "$work/err" ||
  fail "no note for a date beyond the table: $(cat "$work/err")"

"$orbeph" --elements "$data/elements.txt" --tonight --date 2070-01-10 --site 45,25 >/dev/null 2>"$work/err" ||
  fail "orbeph --tonight beyond the table: status $?"
grep -q "^orbeph: note: the planets of the perturbed model from JPL's DE405 within its years 1959 to 2060" "$work/err" ||
  fail "no note for a night beyond the table: $(cat "$work/err")"

cp -r "$table" "$work/cut"
truncate -s 4000000 "$work/cut/table.f0i"
juno --start 2000-07-23 --planets "$work/cut" >"$work/out"
status=$?
[ "$status" -eq 2 ] || fail "a table cut short: status $status"
[ -s "$work/out" ] && fail "a table cut short: places written"
grep -qx "orbtab: --planets: $work/cut/table.f0i: not the length it says (cut short?)" "$work/err" ||
  fail "a table cut short: $(cat "$work/err")"

[ "$failed" -eq 0 ] && echo "planets runs: all passed"
exit "$failed"
