#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test there
# (build/ also cross-builds the Windows command line into build/windows and
# tests it under Wine, and tests the installation and the Debian package);
# then the core, the command line and their tests once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the
# tests of runs on several threads with ThreadSanitizer (build-tsan/).
#
# Every build's tests run even when an earlier build's fail, so that one
# failure does not hide another; the last lines say what each build did,
# and the script exits non-zero if any test failed or a build did not build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

summary=()
all_passed=0
all_failed=0

configure() {  # folder, options...
  local folder=$1
  shift
  if [ ! -f "$folder/CMakeCache.txt" ]; then
    cmake -S . -B "$folder" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

# The count in attribute $2 of the <testsuite> element that opens JUnit
# file $1 (its attributes stand one to a line, before any test's output).
suite_attribute() {
  grep -o -m 1 "\b$2=\"[0-9]*\"" "$1" | head -n 1 | tr -dc '0-9'
}

# name, folder, configure options as one word, build targets as one word
# (empty: all), then ctest's own arguments.
test_build() {
  local name=$1 folder=$2 options=$3 targets=$4
  shift 4
  local junit="$folder/test-results.xml"
  rm -f "$junit"
  # shellcheck disable=SC2086 # the options and targets are lists of words
  if ! configure "$folder" $options || ! cmake --build "$folder" -j"$jobs" ${targets:+--target $targets}; then
    summary+=("$name: did not build")
    all_failed=$((all_failed + 1))
    return
  fi
  ctest --test-dir "$folder" --output-on-failure -j"$jobs" --output-junit "$(realpath "$junit")" "$@" || true
  if [ ! -f "$junit" ]; then
    summary+=("$name: the tests did not run")
    all_failed=$((all_failed + 1))
    return
  fi
  local total failed skipped passed
  total=$(suite_attribute "$junit" tests)
  failed=$(suite_attribute "$junit" failures)
  skipped=$(suite_attribute "$junit" skipped)
  passed=$((total - failed - skipped))
  summary+=("$name: $passed passed, $failed failed, $skipped skipped")
  all_passed=$((all_passed + passed))
  all_failed=$((all_failed + failed))
}

test_build normal build "" ""

# The window and the benchmarks are left out; the fuzz seed corpora are
# replayed here too.
UBSAN_OPTIONS=print_stacktrace=1 test_build asan build-asan \
  "-DVANTREL_SANITIZE=ON -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_BENCH=OFF" ""

# The runs that go on several threads at once: concurrent runs, a run's
# worker, parameter sweeps.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" test_build tsan build-tsan \
  "-DVANTREL_TSAN=ON -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_BENCH=OFF" "test_run test_report test_model" \
  -R 'ConcurrentRuns|SharedRows|SweepRunner|SolverForms|ProfileForms|SolverFault|DesignSolver|BackgroundWorker|Interleaved'

echo
printf '%s\n' "${summary[@]}"
echo "all: $all_passed passed, $all_failed failed"
[ "$all_failed" -eq 0 ]
