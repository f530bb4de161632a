#!/usr/bin/env bash
# Builds the Debian source package as a distribution's build daemon would:
# in a clean Debian 12 (mmdebstrap's buildd variant) that gets only the
# package's build dependencies, as a user other than root and without the
# network, with dpkg-buildpackage -us -uc (which runs the native tests), and
# then gives lintian the results. Needs root (chroot, mounts) and Debian's
# archive; takes several minutes.
#   check-debian-source.sh FOLDER PACKAGES_DIR
# PACKAGES_DIR holds the source package (ragozo_*.dsc and its tarballs), as
# packaging/build-packages.sh makes it. FOLDER is made anew; the logs are in
# FOLDER/logs/.
set -euo pipefail

folder=$(realpath -m "$1")
packages=$(realpath "$2")
root=$folder/root
logs=$folder/logs
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "check-debian-source.sh needs root (chroot and mounts)" >&2; exit 2; }
dsc=$(ls "$packages"/ragozo_*.dsc)

source "$(dirname "$0")/chroot-steps.sh"

step mmdebstrap mmdebstrap --variant=buildd bookworm "$root" \
  "deb $mirror bookworm main" \
  "deb $mirror bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_into -t proc proc /proc
mount_into --bind /dev /dev
mount_into -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mounted+=("$root/dev/ptmx")
mount_into -t tmpfs tmpfs /dev/shm

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 bash -c "$1"
}
mkdir -p "$root/build"
cp "$dsc" "$packages"/ragozo_*.orig.tar.* "$packages"/ragozo_*.debian.tar.* "$root/build/"
step unpack in_root "useradd --create-home builder && chown -R builder /build &&
  cd /build && su builder -c 'dpkg-source -x $(basename "$dsc") source'"
step build-dependencies in_root "apt-get update -q && cd /build/source &&
  DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ."
# Offline: a network namespace of its own has only its loopback device.
step dpkg-buildpackage in_root "cd /build/source && unshare --net su builder -c \
  'HOME=/home/builder dpkg-buildpackage -us -uc'"
grep -E '^(1|[0-9]+)/[0-9]+ Test|tests passed|tests failed' "$logs/dpkg-buildpackage.log" | tail -n 3
step lintian lintian --pedantic -I --fail-on error,warning,info,pedantic \
  "$root"/build/ragozo_*.dsc "$root"/build/ragozo_*_amd64.deb
echo "ok: the source package builds offline as a user in a clean Debian 12, lintian clean"
