#!/usr/bin/env bash
# Installs what is missing, builds into build/ and, with sanitizers, into
# build-asan/, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The core, the command line and their tests once more with AddressSanitizer
# and UndefinedBehaviorSanitizer (the window and the benchmarks are left
# out); the fuzz seed corpora are replayed in both builds.
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREL_SANITIZE=ON -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_BENCH=OFF
fi
cmake --build build-asan -j"$(nproc)"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
