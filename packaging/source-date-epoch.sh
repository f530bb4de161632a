#!/bin/sh
# Prints the time the packages' files and archive members carry, in seconds
# since 1970: SOURCE_DATE_EPOCH when the caller set it, else the time of the
# latest entry of debian/changelog, as Debian's builds take it. Two
# builds of the same sources so give the same bytes.
set -eu
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
  exit 0
fi
changelog=$(dirname "$0")/../debian/changelog
# The trailer line of the latest entry: " -- NAME <ADDRESS>  DATE".
date=$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)
[ -n "$date" ] || { echo "no date in $changelog" >&2; exit 1; }
LC_ALL=C date -u -d "$date" +%s
