#!/usr/bin/env bash
# Installs what the build, the tests, the benchmarks and the fuzzers need.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgl-dev libglx-dev libopengl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev libboost-math-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-apps fonts-ipafont-gothic
  locales
  pybind11-dev python3-dev python3-numpy python3-pandas python3-dask python3-distributed python3-pytest
  # The type check of the Python package and of its native module's stub.
  python3-mypy
  # The pictures of the Python example and of docs/python.md.
  python3-matplotlib
  # The manual pages and completion (scripts/help-pages.py), the icon
  # sizes, the Debian package (file and dpkg-shlibdeps) and its validators.
  python3 librsvg2-bin file dpkg-dev groff-base
  lintian desktop-file-utils appstream
  # The Windows command line: MinGW-w64 with std::thread, GoogleTest's
  # sources for its own tests, and Wine to run them.
  g++-mingw-w64-x86-64-posix googletest wine64
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A regional setting with a decimal comma, for the tests of the separator.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale" >&2
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
