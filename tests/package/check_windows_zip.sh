#!/usr/bin/env bash
# Builds the Windows zip from a configured and built Windows build folder,
# unpacks it, checks the files it holds (the texts for Windows users with
# CR LF line ends, the program's version resource) and runs the program in it
# under Wine with cases of the shared scripted case file (exact output and
# exit statuses 0, 106 and 201).
#   check_windows_zip.sh WINDOWS_BUILD_DIR WINE VERSION SCRIPTED_RUNNER
set -uo pipefail

build_dir=$1
wine=$2
version=$3
runner=$4
sources=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
zip=$work/out/ragozo-$version-windows-x86_64.zip
[ -f "$zip" ] || { echo "FAILED: no $(basename "$zip") was built:"; ls "$work/out"; exit 1; }
unzip -q "$zip" -d "$work/root"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# One folder named after the zip, holding the program and its texts only.
folder=$work/root/$(basename "$zip" .zip)
files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "LICENSE.txt README.txt ragozo.exe " ] || fail "the zip's files: $files"

for text in README.txt LICENSE.txt; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(grep -c $'\r$' "$folder/$text")
  [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$sources/LICENSE" || fail "LICENSE.txt differs from LICENSE"
grep -q "^ragozo $version " "$folder/README.txt" || fail "README.txt does not name version $version"

# The version resource, as UTF-16 strings: each name followed by its value.
resource=$(strings -el "$folder/ragozo.exe" | tr '\n' '|')
for entry in "ProductName|ragozo" "ProductVersion|$version" "FileVersion|$version"; do
  [[ "$resource" == *"|$entry|"* ]] || fail "the version resource lacks $entry"
done
[[ "$resource" == *"|LegalCopyright|"*"MIT licence"* ]] || fail "the version resource names no licence"

"$runner" --cases="$sources/tests/e2e/scripted_cases.txt" --deadline=60 \
  --gtest_filter='Scripted.SingularFirstPerson:Scripted.NumberNotANumber:Scripted.PersonOutOfRange' \
  -- "$wine" "$folder/ragozo.exe" || fail "the program's scripted cases"

[ "$failed" -eq 0 ] && echo "ok: the zip's files, texts, version resource and program"
exit "$failed"
