#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench), runs them with JSON output
# and prints, for each optimised form, its speed-up over the plain form it
# replaced, measured in the same run of the same binary, with the target.
# Absolute times on a shared machine are noise; these ratios are not.
#
# Then the whole-program benchmark (bench/whole_program.py): vantrel-cli as
# a process beside its plain form, and its start-up beside a C program.
#
#   scripts/bench.sh                  all benchmarks, 5 interleaved repetitions
#   scripts/bench.sh --repetitions 3  fewer repetitions
#   scripts/bench.sh --before-rev REV also times the command line of git
#                                     revision REV (built in Release into
#                                     build-bench-before) for the same work
#   scripts/bench.sh --before CLI     the same with a vantrel-cli already built
#   VANTREL_BENCH_BUILD=dir           another build folder
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_BENCH_BUILD:-$root/build-bench}
repetitions=5
before=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --repetitions) repetitions=$2; shift 2 ;;
        --before) before=(--before "$2"); shift 2 ;;
        --before-rev)
            # The earlier revision as a tree of its own (never another
            # worktree), built once per revision.
            earlier=$root/build-bench-before
            if [[ ! -x $earlier/cli-$2 ]]; then
                rm -rf "$earlier/source"
                mkdir -p "$earlier/source"
                git -C "$root" archive "$2" | tar -x -C "$earlier/source"
                cmake -S "$earlier/source" -B "$earlier/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
                      -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_UI=OFF -DVANTREL_BUILD_PYTHON=OFF -DVANTREL_WINDOWS=OFF >/dev/null
                cmake --build "$earlier/build" --target vantrel-cli >/dev/null
                cp "$earlier/build/src/cli/vantrel-cli" "$earlier/cli-$2"
            fi
            before=(--before "$earlier/cli-$2"); shift 2 ;;
        *) echo "usage: $0 [--repetitions N] [--before CLI | --before-rev REV]" >&2; exit 64 ;;
    esac
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_UI=OFF >/dev/null
cmake --build "$build" --target vantrel_bench vantrel-cli vantrel_plain vantrel_do_nothing >/dev/null

json=$build/bench.json
# Repetitions in random order, so that a busy moment of the machine falls on
# both forms of a pair alike; the medians are compared.
"$build/bench/vantrel_bench" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$json" --benchmark_out_format=json >"$build/bench.log" 2>&1

whole=$build/whole-program.json
/usr/bin/python3 "$root/bench/whole_program.py" "$build" --repetitions "$repetitions" --json "$whole" "${before[@]}" >/dev/null

/usr/bin/python3 "$root/scripts/bench_table.py" "$json" "$build/src/cli/vantrel-cli" "$whole"
