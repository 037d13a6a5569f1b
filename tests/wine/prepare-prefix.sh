#!/bin/sh
# Creates the Wine prefix that the Windows tests run in, once per build
# folder (its first start takes Wine a while, later ones are quick), and
# starts its server for the tests that follow.
#   prepare-prefix.sh WINE WINESERVER   (WINEPREFIX names the prefix)
set -eu
wine=$1
wineserver=$2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot -i
fi
# Wine's server ends a few seconds after its last program, and a program
# that starts just then finds it going away ("recvmsg: Connection reset by
# peer") and never runs. One server, started here once any earlier one
# (of a run cut short) is ended, stays for every Wine test of the run; the
# cleanup test (stop-server.sh) ends it, and it ends by itself ten minutes
# after its last program if the run is cut short. Its output goes nowhere:
# the server outlives this script, and the test runner waits for every
# holder of the script's output to close it.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
"$wineserver" -p600 </dev/null >/dev/null 2>&1
# Wine's own services start with the first program and stay as long as the
# server: started here, they hold none of a test's output either.
"$wine" wineboot </dev/null >/dev/null 2>&1
