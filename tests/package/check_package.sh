#!/usr/bin/env bash
# Unpacks the Debian package built into DEB_DIR into a temporary root, checks
# its fields, files and modes and runs the program installed there in
# scripted mode.
#   check_package.sh DEB_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/../support/dialogue_texts.sh"

deb_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$deb_dir"/*.deb)
[ -f "${debs[0]}" ] || { echo "no .deb in $deb_dir"; exit 1; }
[ "${#debs[@]}" -eq 1 ] || { echo "more than one .deb in $deb_dir: ${debs[*]}"; exit 1; }

dpkg-deb --field "${debs[0]}" Package | grep -qx ragozo || { echo "wrong package name"; exit 1; }
[ "$(basename "${debs[0]}")" = "ragozo_${version}-1_amd64.deb" ] ||
  { echo "FAILED: the package is named $(basename "${debs[0]}")"; exit 1; }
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
check "the manual page names version $version" \
  grep -q "^\.TH RAGOZO 1 \".*\" \"ragozo $version\"" <(gzip -dc "$work/root/usr/share/man/man1/ragozo.1.gz")
check "the copyright file names the licence holder" \
  grep -q '^Copyright: .*The ragozo developers' "$work/root/usr/share/doc/ragozo/copyright"
check "the package's version is $version-1" \
  test "$(dpkg-deb --field "${debs[0]}" Version)" = "$version-1"
# Whatever the umask of the build: folders and the program 0755 and owned
# by root, every other file 0644.
modes=$(dpkg-deb --contents "${debs[0]}" | awk '{
  mode_ok = $1 == "drwxr-xr-x" || $1 == "-rw-r--r--" || ($1 == "-rwxr-xr-x" && $6 == "./usr/bin/ragozo")
  if (!mode_ok || $2 != "root/root") print $1, $2, $6 }')
check "every folder and the program 0755, every other file 0644 (got: $modes)" test -z "$modes"

# Linked dynamically, with the dependencies dpkg-shlibdeps found, and hardened
# as Debian's build flags ask: full RELRO and immediate binding, the stack
# protector and the checked variants of the C library's functions.
depends=$(dpkg-deb --field "${debs[0]}" Depends)
for library in libc6 libstdc++6 libgcc-s1; do
  check "the package depends on $library (got: $depends)" grep -q "$library (>= " <<<"$depends"
done
check "the program is linked dynamically" grep -q NEEDED <(readelf -d "$program")
check "the program has full RELRO" grep -q GNU_RELRO <(readelf -l "$program")
check "the program binds at start" grep -q 'FLAGS.*BIND_NOW' <(readelf -d "$program")
check "the program calls the stack protector" grep -q __stack_chk_fail <(readelf -W --dyn-syms "$program")
check "the program calls checked C library functions" grep -q '__[a-z]*_chk@' <(readelf -W --dyn-syms "$program")

expected=$(printf '%s\r\n' \
  "$ASK_VERB" \
  "$ASK_NUMBER" \
  "$ASK_PERSON" \
  "${RESULT}olvasnak")
status=0
output=$(printf 'olvas\n2\n3\n\n' | "$program") || status=$?
check "a scripted run ends with status 0 (got $status)" test "$status" -eq 0
check "a scripted run prints the dialogue and the word form" test "$output" = "$expected"

status=0
output=$(printf 'főz\n1\n1\n' | LC_ALL=C.UTF-8 "$program") || status=$?
check "the installed program converts the typed verb (got: ${output##*$'\n'})" \
  test "${output##*$'\n'}" = "${RESULT}főzok"$'\r'

status=0
printf 'olvas\nx\n' | "$program" >/dev/null || status=$?
check "a bad number ends with status 106 (got $status)" test "$status" -eq 106

exit "$failed"
