#!/usr/bin/env bash
# The perturbed model against references computed apart from the library
# (perturbed/reference.csv, made by tools/accuracy/perturbed_reference.py): orbtab's
# astrometric J2000 places (--equinox J2000, csv) of real MPC lines
# - of Ceres, Pallas, Juno and Vesta at two epochs, 0, 30 and 100 days, a year, 1000 days
#   and ten years from the epoch both ways, against the Swiss Ephemeris's integrated
#   asteroids: within 0.3" within a year, 1" within 1000 days, 1.5" within ten years;
# - of 161P/Hartley-IRAS and 78P/Gehrels (0.40 and 0.018 AU from Jupiter 595 and 1065 days
#   after their epoch), (7482) 1994 PC1 (0.0133 AU from the Earth) and the hyperbolic
#   C/2024 E1 (Wierzchos), against our own integration: within 1" within a year, 5" beyond
#   (after the approach to Jupiter);
# the Earth distances within the same angle times the distance, twice over, and the
# figures' rounding. Then the model against itself: at the epoch it gives the two-body
# place; a table gives the places of single dates; threads give the same bytes.
#
# Arguments: the orbtab program, and the model to hold to the references (default
# perturbed; two-body shows the errors of two-body motion, and fails). While
# orbtab has no perturbed model the test is skipped (status 77).
set -u
orbtab=$(realpath "$1") model=${2:-perturbed}
data=$(cd "$(dirname "$0")/perturbed" && pwd)
if ! "$orbtab" --help | grep -- '--model' | grep -q "$model"; then
  echo "SKIP: orbtab has no --model $model"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
run() {  # element file, then orbtab's options: its csv rows on standard output
  "$orbtab" --elements "$data/$1" "${@:2}" --equinox J2000 --format csv --output - \
    2>"$work/stderr" || { echo "FAIL: orbtab --elements $* (status $?):"; cat "$work/stderr"; failed=1; }
}

# One run of orbtab for each element file and instant, with every body the references
# have there; the rows, less the header, in places.csv.
tail -n +2 "$data/reference.csv" | awk -F, '{ key = $3 " " $7; if (!(key in seen)) { seen[key] = 1; order[++n] = key }
    if (!((key, $4) in has)) { has[key, $4] = 1; objects[key] = objects[key] "|" $4 } } END { for (i = 1; i <= n; ++i) print order[i] " " objects[order[i]] }' |
  sort -u | while read -r file jd objects; do
    args=()
    IFS='|' read -ra list <<<"${objects#|}"
    for o in "${list[@]}"; do args+=(--object "$o"); done
    run "$file" --model "$model" "${args[@]}" --start "JD$jd" --count 1 | tail -n +2
  done >places.csv

# Each reference row that a case is held to (the Swiss Ephemeris for the asteroids, our
# integration for the others) against orbtab's row of the same body and instant.
awk -F, '
  function rad(x) { return x * 3.14159265358979323846 / 180 }
  function sep(ra1, d1, ra2, d2,   x, y, z) {  # arcseconds
    x = cos(rad(d1)) * cos(rad(15 * ra1)) - cos(rad(d2)) * cos(rad(15 * ra2))
    y = cos(rad(d1)) * sin(rad(15 * ra1)) - cos(rad(d2)) * sin(rad(15 * ra2))
    z = sin(rad(d1)) - sin(rad(d2))
    return 2 * atan2(sqrt(x * x + y * y + z * z) / 2, 1) * 180 / 3.14159265358979323846 * 3600
  }
  function abs(x) { return x < 0 ? -x : x }
  function target(kind, days) {
    if (kind == "asteroid") return abs(days) <= 366 ? 0.3 : abs(days) <= 1001 ? 1.0 : 1.5
    return abs(days) <= 366 ? 1.0 : 5.0
  }
  function span(days,   d) {  # the column of the summary: the smallest span that holds it
    d = abs(days)
    return d < 1 ? 1 : d <= 30 ? 2 : d <= 100 ? 3 : d <= 366 ? 4 : d <= 1001 ? 5 : 6
  }
  NR == FNR { gsub(/"/, ""); place[$1, sprintf("%.5f", $4)] = $0; next }
  FNR == 1 { next }
  {
    gsub(/"/, "")
    if (($2 == "asteroid") != ($8 == "swiss")) next
    ++held
    key = $5 SUBSEP sprintf("%.5f", $7)
    if (!(key in place)) { print "FAIL: orbtab gave no place of " $5 " at JD " $7; bad = 1; next }
    split(place[key], p, ",")
    s = sep(p[6], p[7], $9, $10)
    t = target($2, $6)
    if (!($1 in row)) { row[$1] = 1; names[++n] = $1 }
    k = span($6); if (s > worst[$1, k]) worst[$1, k] = s
    if (s > t + 0.03) { printf "FAIL: %s %+g days: %.3f\" from the reference (target %.1f\")\n", $1, $6, s, t; bad = 1 }
    if (abs(p[8] - $11) > 5e-7 + 2 * t / 206265 * $11) {
      printf "FAIL: %s %+g days: Earth distance %s for %.7f\n", $1, $6, p[8], $11; bad = 1
    }
    ++rows
  }
  END {
    print "largest error (arcsec) by span from the epoch, either way:"
    printf "%-16s %8s %8s %8s %8s %8s %8s\n", "case", "0", "30 d", "100 d", "1 year", "1000 d", "10 years"
    for (i = 1; i <= n; ++i) {
      printf "%-16s", names[i]
      for (k = 1; k <= 6; ++k) printf " %8s", ((names[i], k) in worst) ? sprintf("%.3f", worst[names[i], k]) : "-"
      printf "\n"
    }
    if (rows != held || held < 100) { print "FAIL: " rows " of " held " places compared"; bad = 1 }
    exit bad
  }
' places.csv "$data/reference.csv" || failed=1

if [ "$model" = perturbed ]; then
  # At the epoch the integration has not yet begun: the two-body place, to the rounding.
  while IFS=, read -r file o jd; do
    run "$file" --object "$o" --model perturbed --start "JD$jd" | tail -n +2 >a.csv
    run "$file" --object "$o" --model two-body --start "JD$jd" | tail -n +2 >b.csv
    paste -d, a.csv b.csv | awk -F, -v n="$(head -1 a.csv | tr -cd , | wc -c)" '
      function abs(x) { return x < 0 ? -x : x }
      { m = n + 1
        dra = abs($6 - $(m + 6)) * 15 * 3600 * cos($7 * 3.14159265358979 / 180); ddec = abs($7 - $(m + 7)) * 3600
        if (dra > 0.06 || ddec > 0.04 || abs($8 - $(m + 8)) > 2e-6) {
          print "FAIL: " $1 " at its epoch: perturbed " $6 " " $7 " " $8 ", two-body " $(m + 6) " " $(m + 7) " " $(m + 8); exit 1 } }
    ' || failed=1
  done < <(awk -F, '$6 == "0.0" && $8 != "swiss" { print $3 "," $4 "," $7 }' "$data/reference.csv" | sort -u)

  # A table of ten years and the same dates one at a time; one thread and four.
  table=(--model perturbed --start JD2458000.5 --step 365.25 --count 11)
  run elements.txt "${table[@]}" --threads 1 >table.csv
  run elements.txt "${table[@]}" --threads 4 >table4.csv
  cmp -s table.csv table4.csv || { echo "FAIL: one thread and four give different tables:"; diff table.csv table4.csv | head -6; failed=1; }
  head -1 table.csv >single.csv
  for i in $(seq 0 10); do
    run elements.txt --model perturbed --start "JD$(awk -v i="$i" 'BEGIN { printf "%.2f", 2458000.5 + 365.25 * i }')" | tail -n +2
  done | sort -t, -k1,1 -s >>single.csv
  # The table by body, then date, as the single runs are put together.
  { head -1 table.csv; tail -n +2 table.csv | sort -t, -k1,1 -s; } >table_sorted.csv
  # Two integrations of one orbit, on their own steps, agree far below the targets: 0.1"
  # holds both roundings and the integrator's error.
  paste -d, table_sorted.csv single.csv | awk -F, -v n="$(head -1 table.csv | tr -cd , | wc -c)" \
      -v want="$(($(wc -l <table.csv) - 1))" '
    function rad(x) { return x * 3.14159265358979323846 / 180 }
    function abs(x) { return x < 0 ? -x : x }
    NR == 1 { next }
    { m = n + 1
      dra = ($6 - $(m + 6)) * 15 * cos(rad($7)); ddec = $7 - $(m + 7)
      s = sqrt(dra * dra + ddec * ddec) * 3600
      if ($1 != $(m + 1) || $4 != $(m + 4) || s > 0.1 || abs($8 - $(m + 8)) > 1.5e-6 + 1e-7 * $8) {
        print "FAIL: the table and a single date differ by " s "\": " $1 " " $4 " " $6 " " $7 " " $8 " against " $(m + 1) " " $(m + 4) " " $(m + 6) " " $(m + 7) " " $(m + 8); bad = 1 }
      ++rows }
    END { if (rows != want || rows < 11) { print "FAIL: " rows " rows of the table compared"; bad = 1 } exit bad }
  ' || failed=1
fi

[ $failed -eq 0 ] && echo "all perturbed-model checks passed"
exit $failed
