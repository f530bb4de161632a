#!/usr/bin/env bash
# Checks the RPM packages built into PACKAGES_DIR/rpm: their names and
# version, the binary package's files and modes, the program installed from
# it run in scripted mode, and rpmlint on the RPM recipe and both packages,
# which must report nothing beyond what packaging/rpm/ragozo.rpmlintrc
# filters with its reason.
#   check_rpm.sh SOURCE_DIR PACKAGES_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/../support/dialogue_texts.sh"

sources=$1
rpm_dir=$2/rpm
version=$3
binary=$rpm_dir/ragozo-$version-1.x86_64.rpm
source_package=$rpm_dir/ragozo-$version-1.src.rpm
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

for package in "$binary" "$source_package"; do
  [ -f "$package" ] || { echo "FAILED: no $(basename "$package") in $rpm_dir: $(ls "$rpm_dir")"; exit 1; }
done

files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILEUSERNAME} %{FILENAMES}\n]' "$binary" 2>/dev/null | LC_ALL=C sort)
expected_files="-rw-r--r-- root /usr/share/licenses/ragozo/LICENSE
-rw-r--r-- root /usr/share/man/man1/ragozo.1.gz
-rwxr-xr-x root /usr/bin/ragozo
drwxr-xr-x root /usr/share/licenses/ragozo"
[ "$files" = "$(LC_ALL=C sort <<<"$expected_files")" ] || fail "the package's files: $files"

(cd "$work" && rpm2cpio "$binary" | cpio -idm --quiet) || fail "unpacking $(basename "$binary")"
output=$(printf 'olvas\n2\n3\n\n' | "$work/usr/bin/ragozo" | tr -d '\r' | tail -n 1)
[ "$output" = "${RESULT}olvasnak" ] || fail "the installed program printed: $output"

report=$(rpmlint -r "$sources/packaging/rpm/ragozo.rpmlintrc" \
  "$sources/packaging/rpm/ragozo.spec" "$binary" "$source_package" 2>&1)
grep -q ' 0 errors, 0 warnings' <<<"$report" && ! grep -q ': [EW]: ' <<<"$report" ||
  fail "rpmlint: $report"

[ "$failed" -eq 0 ] && echo "ok: the RPM packages' files, program and rpmlint"
exit "$failed"
