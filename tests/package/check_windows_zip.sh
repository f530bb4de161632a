#!/usr/bin/env bash
# Builds the Windows zip from a configured and built Windows build folder,
# unpacks it, checks the files it holds and runs the program in it under Wine
# with cases of the shared scripted case file (exact output and exit statuses
# 0, 106 and 201).
#   check_windows_zip.sh WINDOWS_BUILD_DIR WINE SCRIPTED_RUNNER
set -euo pipefail

build_dir=$1
wine=$2
runner=$3
tests_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
zips=("$work"/out/*.zip)
[ -f "${zips[0]}" ] || { echo "no .zip was built"; cat "$work/cpack.log"; exit 1; }
unzip -q "${zips[0]}" -d "$work/root"

# One folder named after the zip, holding the program and its documents only.
folder=$work/root/$(basename "${zips[0]}" .zip)
expected_files=$'LICENSE\nREADME.md\nragozo-manual.txt\nragozo.exe'
actual_files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual_files" != "$expected_files" ]; then
  echo "FAILED: the zip's files"
  echo "expected:"; echo "$expected_files"
  echo "actual:"; (cd "$work/root" && find . -type f)
  exit 1
fi

failed=0
# The manual page as plain text: its sections, no terminal escapes or overstriking.
manual=$folder/ragozo-manual.txt
grep -q '^SYNOPSIS' "$manual" && grep -q '^DESCRIPTION' "$manual" ||
  { echo "FAILED: the manual's text lacks its sections"; failed=1; }
if LC_ALL=C grep -q $'[\x08\x1b]' "$manual"; then
  echo "FAILED: the manual's text holds escapes or backspaces"
  failed=1
fi
cmp -s "$folder/LICENSE" "$tests_dir/../LICENSE" || { echo "FAILED: LICENSE differs"; failed=1; }

"$runner" --cases="$tests_dir/e2e/scripted_cases.txt" --deadline=60 \
  --gtest_filter='Scripted.SingularFirstPerson:Scripted.NumberNotANumber:Scripted.PersonOutOfRange' \
  -- "$wine" "$folder/ragozo.exe" || failed=1
exit "$failed"
