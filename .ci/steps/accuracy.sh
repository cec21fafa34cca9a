#!/usr/bin/env bash
# Accuracy report: runs the built orbtab against PyEphem for real bodies (about a minute and
# a half). The report checks itself as it goes (its transcription of the method against the
# library and against every line of orbtab's tables, its reference against PyEphem, its orbit
# integrator against the exact ellipse, the precise model's lines in every frame within 1"
# of a rigorous two-body computation and within 1' of PyEphem) and stops on the first failed
# check, which fails CI. The report is written to a temporary folder; if its tables differ from the committed
# docs/accuracy.md, a notice says to regenerate it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

need_packages python3-ephem python3-erfa python3-matplotlib python3-numpy g++ \
  python3-scipy libswe-dev swe-basic-data

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 tools/accuracy/report.py --build build --docs "$work"

# The perturbed model's references are committed: their generator must write them again.
/usr/bin/python3 tools/accuracy/perturbed_reference.py >"$work/reference.csv"
if ! cmp -s tests/cli/perturbed/reference.csv "$work/reference.csv"; then
  echo "tests/cli/perturbed/reference.csv is not what tools/accuracy/perturbed_reference.py writes:"
  diff tests/cli/perturbed/reference.csv "$work/reference.csv" | head -20
  exit 1
fi

# The checks' own last digits depend on the processor's floating point; the tables do not.
tables() { sed '/^```$/,/^```$/d' "$1"; }
if ! diff -q <(tables docs/accuracy.md) <(tables "$work/accuracy.md") >/dev/null; then
  echo "notice: docs/accuracy.md differs from a fresh report;" \
       "regenerate it with /usr/bin/python3 tools/accuracy/report.py"
  diff <(tables docs/accuracy.md) <(tables "$work/accuracy.md") | head -40 || true
fi
