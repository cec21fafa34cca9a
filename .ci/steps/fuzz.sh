#!/usr/bin/env bash
# Bounded fuzzing: builds the libFuzzer targets with clang in a build folder of their own and
# runs each for FUZZ_SECONDS (30 by default) on a scratch copy of its seed corpus, so that CI
# never adds files to the repository. Any fault, timeout or sanitizer report fails the step;
# the input that caused it is printed. The number of runs of each target is reported.
set -euo pipefail
cd "$(dirname "$0")/../.."
. .ci/lib.sh

need_packages cmake make clang-14 libclang-rt-14-dev

seconds=${FUZZ_SECONDS:-30}
targets=(reader format elements orbeph orbtab zone)

# Warnings are held to account by the main build; this one is only for finding faults.
CXX=clang++-14 cmake -B build-fuzz -DORBEPH_BUILD_FUZZERS=ON -DORBEPH_BUILD_TESTS=OFF \
  -DORBEPH_WARNINGS_AS_ERRORS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

failed=()
summary=()
for target in "${targets[@]}"; do
  echo "=== fuzz_$target for $seconds s"
  mkdir -p "$scratch/$target/corpus" "$scratch/$target/artifacts"
  cp -R "fuzz/corpus/$target/." "$scratch/$target/corpus/"
  log="$scratch/$target/log"
  status=0
  TMPDIR="$scratch/$target" "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
    -timeout=20 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$scratch/$target/artifacts/" "$scratch/$target/corpus" \
    >"$log" 2>&1 || status=$?
  tail -n 25 "$log"
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -n 1 || true)
  summary+=("fuzz_$target: ${runs:-no 'Done' line}, status $status")
  if [ "$status" != 0 ] || [ -z "$runs" ]; then
    failed+=("$target")
    for artifact in "$scratch/$target/artifacts/"*; do
      [ -e "$artifact" ] || continue
      echo "--- $artifact"
      od -c "$artifact" | head -n 40
    done
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
