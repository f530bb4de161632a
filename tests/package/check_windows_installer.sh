#!/usr/bin/env bash
# Builds the Windows installer of a configured Windows build folder, installs
# it under Wine, installs an installer built again for the same version over
# it, starts the program by name from cmd with scripted answers, removes it
# again and checks that nothing of it is left: no folder, no PATH entry, no
# entry among the installed programs.
#   check_windows_installer.sh WINDOWS_BUILD_DIR WINE VERSION
# WINEPREFIX names the Wine prefix to install into.
set -uo pipefail
source "$(dirname "$0")/../support/dialogue_texts.sh"

build_dir=$(realpath "$1")
wine=$2
version=$3
msi=$build_dir/ragozo-$version-windows-x86_64.msi
environment_key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
folder=$WINEPREFIX/drive_c/Program\ Files/ragozo

cmake --build "$build_dir" --target ragozo_msi >/dev/null || { echo "FAILED: building the installer"; exit 1; }
[ -f "$msi" ] || { echo "FAILED: no $msi"; exit 1; }

# Wine's programs are started from an empty folder, so that nothing is found
# in the current folder by chance.
work=$(mktemp -d)
cd "$work" || exit 1

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
system_path() {
  "$wine" reg query "$environment_key" /v PATH | tr -d '\r' | sed -n 's/^ *PATH *REG_[A-Z_]* *//p'
}
installed_entries() {
  "$wine" reg query "$uninstall_key" /s | tr -d '\r' | grep -i 'DisplayName.*ragozo'
}
# Whatever a failed check left installed is removed, so that the next run
# starts from a prefix without the program.
remove_left_over() {
  local key
  for key in $("$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -o '{[0-9A-F-]*}'); do
    if "$wine" reg query "$uninstall_key\\$key" /v DisplayName 2>/dev/null | grep -qi ragozo; then
      "$wine" msiexec /x "$key" /qn
    fi
  done
}
trap 'remove_left_over; cd / && rm -rf "$work"' EXIT

product_version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
[ "$product_version" = "$version" ] || fail "the installer's ProductVersion is '$product_version'"

path_before=$(system_path)
"$wine" msiexec /i "$msi" /qn || fail "msiexec /i ended with status $?"

installed=$(cd "$folder" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ')
[ "$installed" = "LICENSE.txt README.txt ragozo.exe " ] || fail "installed files: '$installed'"
case "$(system_path)" in
  *'C:\Program Files\ragozo\'*) ;;
  *) fail "PATH after the installation lacks the program's folder: $(system_path)" ;;
esac
installed_entries >/dev/null || fail "the program is not among the installed programs"

# An installer built again for the same version replaces the installed
# program: one entry among the installed programs, which removes it all.
rm -f "$msi"
cmake --build "$build_dir" --target ragozo_msi >/dev/null || fail "building the installer again"
"$wine" msiexec /i "$msi" /qn || fail "msiexec /i of the rebuilt installer ended with status $?"
entries=$(installed_entries | wc -l)
[ "$entries" -eq 1 ] || fail "$entries entries among the installed programs after a rebuilt installer"

# A new cmd finds the program by name and passes its input, output and status.
expected=$(printf '%s\r\n' "$ASK_VERB" "$ASK_NUMBER" "$ASK_PERSON" "${RESULT}olvasnak")
output=$(printf 'olvas\n2\n3\n\n' | "$wine" cmd /c ragozo)
status=$?
[ "$output" = "$expected" ] || { fail "cmd /c ragozo printed:"; printf '%s\n' "$output" | od -c | head -20; }
[ "$status" -eq 0 ] || fail "cmd /c ragozo ended with status $status"
printf 'olvas\nx\n' | "$wine" cmd /c ragozo >/dev/null
status=$?
[ "$status" -eq 106 ] || fail "cmd /c ragozo with a bad number ended with status $status, not 106"

"$wine" msiexec /x "$msi" /qn || fail "msiexec /x ended with status $?"
[ ! -e "$folder" ] || fail "the program's folder is left: $(ls -A "$folder")"
path_after=$(system_path)
[ "$path_after" = "$path_before" ] || fail "PATH is '$path_after' after removal, was '$path_before'"
! installed_entries || fail "the program is still among the installed programs"
output=$(printf 'olvas\n2\n3\n\n' | "$wine" cmd /c ragozo 2>/dev/null)
[ -z "$output" ] || fail "cmd /c ragozo still starts the program after removal"

[ "$failed" -eq 0 ] && echo "ok: installed, started by name from cmd, removed without a trace"
exit "$failed"
