#!/bin/sh
# Ends the Wine server that prepare-prefix.sh started for the tests.
#   stop-server.sh WINESERVER   (WINEPREFIX names the prefix)
set -eu
"$1" -k 2>/dev/null || true
"$1" -w
