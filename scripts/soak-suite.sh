#!/usr/bin/env bash
# Runs a built suite (default build/) the ways a machine may meet it, to
# show that no test depends on how many cores there are or how busy they
# are: several rounds on all cores, pinned to one core, pinned to two, and
# on all cores while as many busy loops as there are cores compete. The
# busy loops are this script's own children, ended by their process ids.
#
#   scripts/soak-suite.sh [build folder] [rounds on all cores, default 5]
set -uo pipefail
folder=${1:-build}
rounds=${2:-5}
cores=$(nproc)
export QT_QPA_PLATFORM=offscreen

busy=()
stop_busy() {
  if [ "${#busy[@]}" -gt 0 ]; then kill "${busy[@]}" 2>/dev/null; wait "${busy[@]}" 2>/dev/null; fi
  busy=()
}
trap stop_busy EXIT

results=()
failures=0
round() {  # label, command prefix...
  local label=$1
  shift
  local log="$folder/soak-$label.log" start=$SECONDS
  if "$@" ctest --test-dir "$folder" -j"$cores" --output-on-failure >"$log" 2>&1; then
    results+=("$label: green in $((SECONDS - start)) s")
  else
    failures=$((failures + 1))
    results+=("$label: FAILED in $((SECONDS - start)) s: $(grep -E '^\s+[0-9]+ - ' "$log" | grep -v '(Skipped)' | tr -s ' \t' ' ' | paste -sd ';')")
  fi
  echo "${results[-1]}"
}

for r in $(seq "$rounds"); do round "all-cores-$r" env; done
round one-core taskset -c 0
round two-cores taskset -c 0,1
for _ in $(seq "$cores"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
round loaded env
stop_busy

echo
printf '%s\n' "${results[@]}"
echo "$failures of $((rounds + 3)) rounds failed"
[ "$failures" -eq 0 ]
