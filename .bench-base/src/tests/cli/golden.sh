#!/usr/bin/env bash
# Whole runs of --elements in every layout, the classic method referred to J2000, byte for byte against the
# expected files in golden/: seven real-looking bodies of the MPC's two formats in one file
# (numbered and provisional minor planets, numbered comets, a long-period comet), three dates
# ten days apart from 2026-12-24. The places of the expected files were checked once against
# PyEphem's astrometric J2000 places of the same elements: within 1.1' for the numbered
# bodies, 1.6' for 2P/Encke and 2.9' for 2024 AA at 0.33 AU, the method's accuracy.
# Arguments: the orbtab and orbeph programs.
set -u
orbtab=$1 orbeph=$2
golden=$(cd "$(dirname "$0")/golden" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
dates=(--model classic --equinox J2000 --start 2026-12-24 --count 3 --step 10)
same() {
  cmp -s "$1" "$golden/$2" || { echo "FAIL: $2 differs:"; diff "$1" "$golden/$2" | head -20; failed=1; }
}
for format in csv text; do
  "$orbtab" --elements "$golden/elements.txt" "${dates[@]}" --format "$format" --output - \
    >out."$format" 2>/dev/null || { echo "FAIL: status $? for $format"; failed=1; }
  same out."$format" expected."$format"
done
"$orbtab" --elements "$golden/elements.txt" --object ceres "${dates[@]}" --output out.rez \
  2>/dev/null || { echo "FAIL: status $? for rez"; failed=1; }
same out.rez expected.rez
"$orbeph" --elements "$golden/elements.txt" --model classic --equinox J2000 --at 2026-12-24 >out.places \
  2>/dev/null || { echo "FAIL: status $? for orbeph"; failed=1; }
same out.places expected.places
exit $failed
