#!/usr/bin/env bash
# Builds the Debian package from scratch, as `make package` does, into
# OUTPUT_DIR (its build folder in OUTPUT_DIR/build, the .deb in OUTPUT_DIR/out).
#   build_deb.sh OUTPUT_DIR JOBS
set -euo pipefail

output_dir=$1
jobs=$2
sources=$(cd "$(dirname "$0")/../.." && pwd)

rm -rf "$output_dir"
mkdir -p "$output_dir"
log=$output_dir/build.log
{
  "$sources/packaging/debian/configure.sh" "$output_dir/build" &&
    cmake --build "$output_dir/build" --target ragozo --parallel "$jobs" &&
    cpack --config "$output_dir/build/CPackConfig.cmake" -G DEB -B "$output_dir/out"
} >"$log" 2>&1 || { cat "$log"; exit 1; }
ls "$output_dir"/out/*.deb
