#!/usr/bin/env bash
# Proves the 18-digit generator equal to the C library's exact conversion on
# every edge class and on 100 million random extended values (the test suite
# runs the same comparison on two million). Builds Release in build-bench.
#
#   scripts/prove-digits.sh [count] [threads] [seed]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BENCH_BUILD:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_UI=OFF >/dev/null
cmake --build "$build" --target vantrel_prove_digits >/dev/null
"$build/bench/vantrel_prove_digits" "${1:-100000000}" "${2:-2}" "${3:-20240612}"
