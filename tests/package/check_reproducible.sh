#!/usr/bin/env bash
# Builds the packages a second time and compares them byte for byte with the
# first build's: from a `git archive` export of the sources (the working
# tree's files that git tracks or would track, as the first build took them),
# in another folder, under
# another umask (002, where the first build had 077) and another time zone.
# Each of the four packages (the Debian package, the tarball, the Windows zip
# and installer) must be there in both builds when this machine builds it.
#   check_reproducible.sh SOURCE_DIR FIRST_OUTPUT_DIR WORK_DIR JOBS
set -euo pipefail

sources=$1
first=$2
work=$(realpath -m "$3")
jobs=$4

rm -rf "$work"
mkdir -p "$work/elsewhere/sources"
# The working tree as a tree object, through an index of its own.
export GIT_INDEX_FILE=$work/index
git -C "$sources" read-tree HEAD
git -C "$sources" add --all
tree=$(git -C "$sources" write-tree)
unset GIT_INDEX_FILE
git -C "$sources" archive --format=tar "$tree" | tar -x -C "$work/elsewhere/sources"
second=$work/elsewhere/packages
kinds=(deb tarball)
command -v x86_64-w64-mingw32-g++ >/dev/null && kinds+=(windows)
(cd "$work/elsewhere" && TZ=Pacific/Kiritimati bash "$sources/tests/package/build_packages.sh" \
  "$work/elsewhere/sources" "$second" "$jobs" 002 "${kinds[@]}") >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "FAILED: the second build"; exit 1; }

expected=(*.dsc *.deb *.tar.gz)
[[ " ${kinds[*]} " == *" windows "* ]] && expected+=(*.zip *.msi)
failed=0
for pattern in "${expected[@]}"; do
  for package in "$first"/$pattern; do
    [ -f "$package" ] || { echo "FAILED: no $pattern in the first build"; failed=1; continue; }
    name=$(basename "$package")
    case $name in *.orig.tar.gz | *.debian.tar.*) continue ;; esac
    if [ ! -f "$second/$name" ]; then
      echo "FAILED: no $name in the second build"
      failed=1
    elif cmp -s "$package" "$second/$name"; then
      echo "same: $name"
    else
      echo "FAILED: $name differs between the two builds"
      failed=1
      if command -v diffoscope >/dev/null; then
        diffoscope "$package" "$second/$name" | head -n 80 || true
      else
        cmp -l "$package" "$second/$name" | head -n 20 || true
      fi
    fi
  done
done
[ "$failed" -eq 0 ] && echo "ok: both builds gave the same packages"
exit "$failed"
