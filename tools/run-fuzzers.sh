#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, starting from the seed
# corpus in fuzz/corpus/ and keeping new inputs in the build tree.
#   run-fuzzers.sh BUILD_DIR SECONDS
# Stops at the first target that finds a failing input (kept in
# BUILD_DIR/fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=$1
seconds=$2
targets=(number_answer_fuzzer answer_reading_fuzzer key_input_fuzzer)

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

for target in "${targets[@]}"; do
  work=$build_dir/fuzz/corpus/$target
  artifacts=$build_dir/fuzz/artifacts
  mkdir -p "$work" "$artifacts"
  echo "== $target: ${seconds} s"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$work" "fuzz/corpus/$target" 2>&1 |
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb|property broken|==[0-9]+==|SUMMARY|    #[0-9])' || true
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    echo "$target failed (status $status); failing input in $artifacts/"
    exit "$status"
  fi
done
echo "all fuzz targets ran ${seconds} s each without a finding"
