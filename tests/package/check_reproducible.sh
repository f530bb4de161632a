#!/usr/bin/env bash
# Builds the Debian package a second time, in another folder and at another
# time, and compares it byte for byte with the first build's.
#   check_reproducible.sh FIRST_OUTPUT_DIR SECOND_OUTPUT_DIR JOBS
set -euo pipefail

first=$1
second=$2
jobs=$3

bash "$(dirname "$0")/build_deb.sh" "$second" "$jobs" >/dev/null
a=$(ls "$first"/out/*.deb)
b=$(ls "$second"/out/*.deb)
if cmp "$a" "$b"; then
  echo "ok: two builds gave the same $(basename "$a")"
  exit 0
fi
echo "FAILED: two builds of the same sources differ"
for deb in "$a" "$b"; do
  echo "== $deb"
  ar tv "$deb"
  dpkg-deb --contents "$deb"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/ragozo | sha256sum
done
exit 1
