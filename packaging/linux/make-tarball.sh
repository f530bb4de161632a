#!/bin/sh
# Packs the statically linked program for other Linux systems:
#   make-tarball.sh OUTPUT.tar.gz PROGRAM MANUAL_PAGE STRIP
# The folder in the tarball is named after OUTPUT. It holds the stripped
# program, its manual page, README, LICENSE and, in licenses/, the copyright
# files of the GNU C library and of GCC's run-time libraries (libstdc++ and
# libgcc, under the GCC Runtime Library Exception), which a static program
# carries inside it, with the full texts of the licences they refer to
# (LGPL-2.1, GPL-3), all from the build machine's Debian packages. Files, times and owners are fixed, so that the same
# program gives the same tarball.
set -eu

output=$1
program=$2
manual=$3
strip=$4
packaging=$(cd "$(dirname "$0")/.." && pwd)
name=$(basename "$output" .tar.gz)
epoch=$(sh "$packaging/source-date-epoch.sh")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/$name
mkdir -p "$root/licenses"

cp "$program" "$root/ragozo"
"$strip" --remove-section=.comment --remove-section=.note "$root/ragozo"
cp "$manual" "$root/ragozo.1"
cp "$packaging/linux/README" "$root/README"
cp "$packaging/../LICENSE" "$root/LICENSE"
for source in libc6:glibc libstdc++6:gcc-runtime-libraries; do
  copyright=/usr/share/doc/${source%%:*}/copyright
  [ -f "$copyright" ] || { echo "no $copyright to put into the tarball" >&2; exit 1; }
  cp "$copyright" "$root/licenses/${source#*:}"
done
for licence in LGPL-2.1 GPL-3; do
  cp "/usr/share/common-licenses/$licence" "$root/licenses/$licence"
done

chmod 0755 "$root" "$root/licenses" "$root/ragozo"
chmod 0644 "$root/ragozo.1" "$root/README" "$root/LICENSE" "$root/licenses/"*
tar --create --format=gnu --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --directory="$work" "$name" | gzip -9n >"$output.tmp"
mv "$output.tmp" "$output"
