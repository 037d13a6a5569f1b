#!/bin/sh
# Creates the Wine prefix that the Windows tests run in, once per build
# folder: its first start takes Wine a while, later ones are quick.
#   prepare-prefix.sh WINE WINESERVER   (WINEPREFIX names the prefix)
set -eu
wine=$1
wineserver=$2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot -i
  # The prefix is complete once Wine's server has written it and ended.
  "$wineserver" -w
fi
