#!/usr/bin/env bash
# Builds every package this machine can build from SOURCE_DIR into
# OUTPUT_DIR (made anew), as `make package` does, under the given umask and
# without the tests of the Debian package's own build (the test suite that
# runs this is that).
#   build_packages.sh SOURCE_DIR OUTPUT_DIR JOBS UMASK
set -euo pipefail

sources=$1
output=$2
jobs=$3
umask "$4"

rm -rf "$output"
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
  bash "$sources/packaging/build-packages.sh" "$sources" "$output" "$jobs"
