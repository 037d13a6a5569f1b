#!/usr/bin/env bash
# Saves pictures of the program's windows under a virtual X server:
#   scripts/screenshots.sh DIR
# main-start.png, main-cm.png, completion.png, error-box.png, message-box.png,
# schematic-x3.png and icon.png; the "Graph" window as plot-empty.png,
# plot-mm.png, plot-cm-heights.png and plot-zoomed.png with its exports
# plot-export.png, plot-export.svg (drawn again as plot-export-svg.png) and
# plot-export.csv; the report viewer as report-viewer.png; the "Study"
# window as study-curves.png and study-map.png with its exports
# study-curves-export.png and study-map-export.svg; the strip under the main
# window's controls as main-results.png, main-refused.png, main-fault.png,
# main-bad-name.png and main-unit-refused.png; the Study window's unit
# switch (study-unit-cm.png, study-unit-refused.png), hint
# (study-empty-hint.png), a stale map (study-stale.png,
# study-stale-export.png) and a stopped study (study-stopped.png); the file
# list after exports (main-file-list.png), the viewer on a picture
# (report-viewer-picture.png) and with its print buttons
# (report-viewer-print.png), the printed report (report.pdf,
# report-print-N.png), about.png, guide.png and screen.png (the whole
# screen, the Study window placed beside the main window); and
# vantrel-plot.png, vantrel-plot.svg and vantrel-plot-sweep.png from
# vantrel-plot, without any display.
# The windows again at the scale factors 1.5 and 2 in DIR/x1.5 and DIR/x2,
# under a decimal comma (de_DE) in DIR/de_DE, on a 1600 x 1000 screen in
# DIR/1600x1000 and on a 1920 x 1200 screen at the scale factor 2 in
# DIR/x2-1920x1200. Builds what is needed first, in build-ui or in the
# folder VANTREL_SCREENSHOT_BUILD names (CMAKE_BUILD_PARALLEL_LEVEL limits
# the jobs).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VANTREL_SCREENSHOT_BUILD:-$root/build-ui}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DVANTREL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target vantrel_screenshots vantrel-plot vantrel-cli >/dev/null

mkdir -p "$out"
# 96 pixels per inch, the resolution the windows are laid out for; then the
# same screen at the scale factors of high-resolution desktops.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out"
for scale in 1.5 2; do
  mkdir -p "$out/x$scale"
  QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 2560x2048x24 -dpi 96" \
    "$build/tests/ui/vantrel_screenshots" "$out/x$scale"
done
mkdir -p "$out/de_DE" "$out/1600x1000" "$out/x2-1920x1200"
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out/de_DE"
xvfb-run -a -s "-screen 0 1600x1000x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out/1600x1000"
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out/x2-1920x1200"

# vantrel-plot chooses Qt's offscreen platform itself: no X server, no
# display variables.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$build/src/plot/vantrel-plot" -o "$out/vantrel-plot.png" --angle 45 --thickness 0.2 --node 300
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$build/src/plot/vantrel-plot" -o "$out/vantrel-plot.svg" --unit cm --absolute-height
sweep=$(mktemp --suffix=.csv)
trap 'rm -f "$sweep"' EXIT
"$build/src/cli/vantrel-cli" sweep --angle 10:80:5 --thickness "0.05,0.1,0.2,0.4" -o "$sweep" 2>/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$build/src/plot/vantrel-plot" -o "$out/vantrel-plot-sweep.png" --sweep "$sweep" --map load
echo "$out/vantrel-plot.png"
echo "$out/vantrel-plot.svg"
echo "$out/vantrel-plot-sweep.png"
