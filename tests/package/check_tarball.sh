#!/usr/bin/env bash
# Unpacks the tarball of the static program built into PACKAGES_DIR, checks
# the files it holds and their modes, the program's hardening, and runs the
# program in it in scripted mode, with an empty environment, so that it
# cannot lean on anything of the system.
#   check_tarball.sh PACKAGES_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/../support/dialogue_texts.sh"

packages_dir=$1
version=$2
name=ragozo-$version-linux-x86_64
tarball=$packages_dir/$name.tar.gz

[ -f "$tarball" ] || { echo "FAILED: no $tarball"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$tarball" -C "$work"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

files=$(cd "$work" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
expected_files="$name/LICENSE $name/README $name/licenses/GPL-3 $name/licenses/LGPL-2.1 $name/licenses/gcc-runtime-libraries $name/licenses/glibc $name/ragozo $name/ragozo.1 "
[ "$files" = "$expected_files" ] || fail "the tarball's files: $files"
folder=$work/$name
grep -q 'GNU C Library' "$folder/licenses/glibc" || fail "licenses/glibc is not the C library's"
grep -q 'Version 2.1' "$folder/licenses/LGPL-2.1" || fail "licenses/LGPL-2.1 is not the licence"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/gcc-runtime-libraries" ||
  fail "the GCC runtime licence lacks its exception"
grep -q "^\.TH RAGOZO 1 \".*\" \"ragozo $version\"" "$folder/ragozo.1" || fail "the manual page does not name $version"
readelf -d "$folder/ragozo" | grep -q NEEDED && fail "the program needs shared libraries"
tar -tvzf "$tarball" | awk '$2 != "0/0" { found = 1 } END { exit !found }' && fail "files not owned by 0/0"
# Folders and the program 0755, the texts 0644.
modes=$(tar -tvzf "$tarball" | awk '{ print $1, $6 }' | LC_ALL=C sort -k 2 | tr '\n' '|')
expected_modes="drwxr-xr-x $name/|-rw-r--r-- $name/LICENSE|-rw-r--r-- $name/README|drwxr-xr-x $name/licenses/|"
expected_modes+="-rw-r--r-- $name/licenses/GPL-3|-rw-r--r-- $name/licenses/LGPL-2.1|"
expected_modes+="-rw-r--r-- $name/licenses/gcc-runtime-libraries|-rw-r--r-- $name/licenses/glibc|"
expected_modes+="-rwxr-xr-x $name/ragozo|-rw-r--r-- $name/ragozo.1|"
[ "$modes" = "$expected_modes" ] || fail "the tarball's modes: $modes"
# Hardened as the Debian package is, where a static program can be:
# position independent, with full RELRO and immediate binding.
readelf -h "$folder/ragozo" | grep -q 'Type: *DYN' || fail "the program is not position independent"
readelf -l "$folder/ragozo" | grep -q GNU_RELRO || fail "the program has no RELRO"
readelf -d "$folder/ragozo" | grep -q 'FLAGS.*BIND_NOW' || fail "the program does not bind at start"

expected=$(printf '%s\r\n' "$ASK_VERB" "$ASK_NUMBER" "$ASK_PERSON" "${RESULT}olvasnak")
output=$(cd "$folder" && printf 'olvas\n2\n3\n\n' | env -i ./ragozo)
status=$?
[ "$output" = "$expected" ] || fail "the program printed: $output"
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ "$failed" -eq 0 ] && echo "ok: $name.tar.gz holds its files and its program runs"
exit "$failed"
