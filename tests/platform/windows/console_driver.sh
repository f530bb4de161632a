#!/bin/sh
# Runs console_driver.exe with the program under test in a console of Wine's
# on a pseudo-terminal of 80 columns and 24 rows, and shows the driver's
# report.
#   console_driver.sh WINE PROGRAM DRIVER [SCENARIO]
set -u
report=$(mktemp)
# Windows paths of the Unix files: Wine's drive Z: is the root.
script -qec "stty rows 24 cols 80; \"$1\" \"$3\" \"Z:$2\" \"Z:$report\" ${4:-}" /dev/null >/dev/null
status=$?
cat "$report"
rm -f "$report"
exit "$status"
