#!/usr/bin/env bash
# How many lines orbtab writes for a number of repetitions and a step: the table runs from
# the start by the step while start + step * repetitions lies beyond the running Julian day,
# and never holds more than repetitions + 1 lines (which ends the runs the test alone would
# never end: a negative step without repetitions, a step too small to move the day).
# Usage: line_counts.sh ORBTAB (the path of the program).
set -u
orbtab=$(realpath "$1")
answers='\nC\n1986\n2\n9.45895\n75.3142\n17.8341\n0.967143\n111.3325\n58.4202\n162.2627\n1986\n3\n10\n0\n0\n'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
# repetitions  step    lines  first and last Julian day (empty: not checked)
while read -r reps step lines first last; do
  rm -f orbtab1.rez
  printf "$answers%s\n%s\n" "$reps" "$step" | timeout 20 "$orbtab" >/dev/null
  status=$?
  got=$(tr -cd '\n' <orbtab1.rez | wc -c)
  got_first=$(head -n 1 orbtab1.rez | cut -c1-15)
  got_last=$(tail -n 1 orbtab1.rez | cut -c1-15)
  if [ "$status" != 0 ] || [ "$got" != "$lines" ] ||
     { [ -n "$first" ] && [ "$got_first" != "$first" ]; } ||
     { [ -n "$last" ] && [ "$got_last" != "$last" ]; }; then
    echo "repetitions $reps step $step: status $status, $got lines $got_first..$got_last;" \
         "expected $lines lines $first..$last"
    failed=1
  fi
done <<'TABLE'
10      1       10     2446499.5000000 2446508.5000000
4       0.5     4      2446499.5000000 2446501.0000000
1       1       1      2446499.5000000 2446499.5000000
0       1       1      2446499.5000000
-5      1       1      2446499.5000000
10      0       1      2446499.5000000
10      -1      1      2446499.5000000
0       -1      1      2446499.5000000
-5      -0.25   1      2446499.5000000
100     2e-10   101    2446499.5000000 2446499.5000000
32767   1       32767  2446499.5000000 2479265.5000000
TABLE
# A step binary floating point does not hold: the drift of the running sum decides whether
# a line at start + repetitions * step is written as well.
rm -f orbtab1.rez
printf "$answers%s\n%s\n" 10 0.1 | timeout 20 "$orbtab" >/dev/null
got=$(tr -cd '\n' <orbtab1.rez | wc -c)
if [ "$got" != 10 ] && [ "$got" != 11 ]; then echo "step 0.1: $got lines"; failed=1; fi
exit $failed
