#!/usr/bin/env bash
# Builds every package this machine can build (or those of the KINDs given)
# from SOURCE_DIR into OUTPUT_DIR (made anew), as `make package` does, under
# the given umask and without the tests of the Debian and RPM packages' own
# builds (the test suite that runs this is those tests).
#   build_packages.sh SOURCE_DIR OUTPUT_DIR JOBS UMASK [KIND...]
set -euo pipefail

sources=$1
output=$2
jobs=$3
umask "$4"
shift 4

rm -rf "$output"
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
  bash "$sources/packaging/build-packages.sh" "$sources" "$output" "$jobs" "$@"
