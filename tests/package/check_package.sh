#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into
# a temporary root and runs the program installed there in scripted mode.
#   check_package.sh BUILD_DIR
set -euo pipefail

build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || { echo "no .deb was built"; cat "$work/cpack.log"; exit 1; }

dpkg-deb --field "${debs[0]}" Package | grep -qx ragozo || { echo "wrong package name"; exit 1; }
dpkg -x "${debs[0]}" "$work/root"

failed=0
check() {  # description, condition...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what"
    failed=1
  fi
}

program=$work/root/usr/bin/ragozo
check "the program is installed in usr/bin" test -x "$program"
check "the manual page is installed" test -f "$work/root/usr/share/man/man1/ragozo.1"

expected=$(printf '%s\r\n' \
  'Írj be egy mélyhangrendű igét!' \
  'Egyes (1) vagy többes (2) számban mondjam meg?' \
  'Hanyadik személyben (1,2,3) ?' \
  'A kért szóalak: olvasnak')
status=0
output=$(printf 'olvas\n2\n3\n\n' | "$program") || status=$?
check "a scripted run ends with status 0 (got $status)" test "$status" -eq 0
check "a scripted run prints the dialogue and the word form" test "$output" = "$expected"

status=0
output=$(printf 'főz\n1\n1\n' | LC_ALL=C.UTF-8 "$program") || status=$?
check "the installed program converts the typed verb (got: ${output##*$'\n'})" \
  test "${output##*$'\n'}" = $'A kért szóalak: főzok\r'

status=0
printf 'olvas\nx\n' | "$program" >/dev/null || status=$?
check "a bad number ends with status 106 (got $status)" test "$status" -eq 106

exit "$failed"
