#!/usr/bin/env bash
# Installs what is missing, builds the Release programs, and starts the
# window; `./run.sh cli ...` runs the command line instead, and
# `./run.sh plot ...` the plot program.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$here/build-release/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$here/build-release" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >&2
fi
if [ "${1:-}" = "cli" ]; then
  shift
  cmake --build "$here/build-release" -j"$(nproc)" --target vantrel-cli >&2
  exec "$here/build-release/src/cli/vantrel-cli" "$@"
fi
if [ "${1:-}" = "plot" ]; then
  shift
  cmake --build "$here/build-release" -j"$(nproc)" --target vantrel-plot >&2
  exec "$here/build-release/src/plot/vantrel-plot" "$@"
fi
cmake --build "$here/build-release" -j"$(nproc)" >&2
if [ -x "$here/build-release/src/ui/vantrel" ]; then
  # Without a display Qt's window system plugin aborts with a message about
  # xcb that does not say what to do; say it here.
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run.sh: the window needs a display, and none is set (DISPLAY or WAYLAND_DISPLAY)." >&2
    echo "  Run the command line instead:  ./run.sh cli run --help" >&2
    echo "  or start the window without a screen:  QT_QPA_PLATFORM=offscreen ./run.sh" >&2
    exit 1
  fi
  exec "$here/build-release/src/ui/vantrel" "$@"
fi
exec "$here/build-release/src/cli/vantrel-cli" "$@"
