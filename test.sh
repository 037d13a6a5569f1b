#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test there
# (build/ also cross-builds the Windows command line into build/windows and
# tests it under Wine, and tests the installation and the Debian package);
# then the core, the command line and their tests once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the
# tests of runs on several threads with ThreadSanitizer (build-tsan/).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
jobs=$(nproc)

configure() {  # folder, options...
  local folder=$1
  shift
  if [ ! -f "$folder/CMakeCache.txt" ]; then
    cmake -S . -B "$folder" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

configure build
cmake --build build -j"$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$jobs"

# The window and the benchmarks are left out; the fuzz seed corpora are
# replayed here too.
configure build-asan -DVANTREL_SANITIZE=ON -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The runs that go on several threads at once: concurrent runs, a run's
# worker, parameter sweeps.
configure build-tsan -DVANTREL_TSAN=ON -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target test_run test_report test_model
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
  -R 'ConcurrentRuns|SharedRows|SweepRunner|SolverForms|ProfileForms|SolverFault|DesignSolver|BackgroundWorker|Interleaved'
