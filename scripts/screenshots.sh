#!/usr/bin/env bash
# Saves pictures of the program's windows under a virtual X server:
#   scripts/screenshots.sh DIR
# main-start.png, main-cm.png, completion.png, error-box.png, message-box.png,
# schematic-x3.png and icon.png; the "Graph" window as plot-empty.png,
# plot-mm.png and plot-cm-heights.png with its exports plot-export.png,
# plot-export.svg (drawn again as plot-export-svg.png) and plot-export.csv;
# and vantrel-plot.png and vantrel-plot.svg from vantrel-plot, without any
# display. Builds what is needed first (build-ui folder).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-ui"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DVANTREL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target vantrel_screenshots vantrel-plot >/dev/null

mkdir -p "$out"
# 96 pixels per inch, the resolution the windows are laid out for.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out"

# vantrel-plot chooses Qt's offscreen platform itself: no X server, no
# display variables.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$build/src/plot/vantrel-plot" -o "$out/vantrel-plot.png" --angle 45 --thickness 0.2 --node 300
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$build/src/plot/vantrel-plot" -o "$out/vantrel-plot.svg" --unit cm --absolute-height
echo "$out/vantrel-plot.png"
echo "$out/vantrel-plot.svg"
