#!/usr/bin/env bash
# Fuzzes the number parser, the number formats and the whole calculation
# run with libFuzzer. Builds the harnesses with clang++ into build-fuzz/,
# then runs each for SECONDS (default 60), one after another, from its seed
# corpus in tests/fuzz/corpus/. New inputs collect in build-fuzz/corpus/;
# an input that breaks a property is saved in tests/fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]    HARNESS: parse_number,
#                                             number_format, calculation_run
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(parse_number number_format calculation_run)
fi

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON
fi
cmake --build build-fuzz -j"$(nproc)" --target "${harnesses[@]/#/fuzz_}"

mkdir -p tests/fuzz/artifacts
status=0
for harness in "${harnesses[@]}"; do
  corpus=build-fuzz/corpus/$harness
  mkdir -p "$corpus"
  options=(-max_total_time="$seconds" -timeout=60 -print_final_stats=1
           -artifact_prefix="tests/fuzz/artifacts/$harness-")
  if [ -f "tests/fuzz/$harness.dict" ]; then options+=(-dict="tests/fuzz/$harness.dict"); fi
  echo "== $harness for $seconds s" >&2
  # New inputs go to the first folder; the seeds are only read.
  if ! "build-fuzz/tests/fuzz/fuzz_$harness" "${options[@]}" "$corpus" "tests/fuzz/corpus/$harness" \
       2>&1 | tee "build-fuzz/fuzz-$harness.log" | grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|broken|^==[0-9]+=='; then
    :
  fi
  if grep -qE 'ERROR: libFuzzer|broken:|ERROR: AddressSanitizer|runtime error' "build-fuzz/fuzz-$harness.log"; then
    echo "== $harness: finding, see build-fuzz/fuzz-$harness.log and tests/fuzz/artifacts/" >&2
    status=1
  fi
done
exit $status
