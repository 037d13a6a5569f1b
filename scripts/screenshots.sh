#!/usr/bin/env bash
# Saves pictures of the program's windows under a virtual X server:
#   scripts/screenshots.sh DIR
# main-start.png, main-cm.png, completion.png, error-box.png, message-box.png
# and icon.png. Builds the picture tool first when needed (build-ui folder).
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
cmake --build "$build" --target vantrel_screenshots >/dev/null

mkdir -p "$out"
# 96 pixels per inch, the resolution the windows are laid out for.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "$build/tests/ui/vantrel_screenshots" "$out"
