#!/usr/bin/env bash
# Unpacks the Debian package built into DEB_DIR into a temporary root, checks
# its files and runs the program installed there in scripted mode.
#   check_package.sh DEB_DIR
set -euo pipefail

deb_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$deb_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "no .deb in $deb_dir"; exit 1; }
[ "${#debs[@]}" -eq 1 ] || { echo "more than one .deb in $deb_dir: ${debs[*]}"; exit 1; }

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
check "the manual page is installed, compressed" test -f "$work/root/usr/share/man/man1/ragozo.1.gz"
check "the manual page decompresses to the one in the sources" \
  cmp -s <(gzip -dc "$work/root/usr/share/man/man1/ragozo.1.gz") "$(dirname "$0")/../../man/ragozo.1"
check "the copyright file names the licence holder" \
  grep -q '^Copyright: .*The ragozo developers' "$work/root/usr/share/doc/ragozo/copyright"
# A static program needs nothing of the system; a dynamic one its libraries.
depends=$(dpkg-deb --field "${debs[0]}" Depends)
if readelf -d "$program" | grep -q NEEDED; then
  check "the dynamic program's package depends on libc6 (got: $depends)" grep -q libc6 <<<"$depends"
else
  check "the static program's package depends on nothing (got: $depends)" test -z "$depends"
fi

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
