#!/usr/bin/env bash
# Checks the README's two commands on a bare Debian 12: makes a minimal
# system (make and git only) in a folder with mmdebstrap, clones this
# repository into it, and runs there, as root, `make run` with a scripted
# dialogue on its input and then `make test`. Needs root (chroot, mounts) and
# Debian's package archive; takes long, most of it downloading and building.
#   check-bare-debian.sh FOLDER [COMMIT]
# FOLDER is made anew; COMMIT (default HEAD) is what is cloned. The log of
# each step is in FOLDER/logs/.
set -euo pipefail

folder=$(realpath -m "$1")
commit=${2:-HEAD}
sources=$(cd "$(dirname "$0")/.." && pwd)
root=$folder/root
logs=$folder/logs
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

[ "$(id -u)" -eq 0 ] || { echo "check-bare-debian.sh needs root (chroot and mounts)" >&2; exit 2; }

source "$(dirname "$0")/chroot-steps.sh"

# Debian 12 as its installer leaves it, reduced to the essential packages,
# plus make and git; the security and stable updates as a real system has.
step mmdebstrap mmdebstrap --variant=minbase --include=make,git,ca-certificates \
  bookworm "$root" \
  "deb $mirror bookworm main" \
  "deb $mirror bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine adds to Debian's (a network that
# inspects TLS has one), so that downloads work there as here.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null 2>&1 || true
fi

mount_into -t proc proc /proc
mount_into -t sysfs sysfs /sys
mount_into --bind /dev /dev
mount_into -t devpts -o newinstance,ptmxmode=0666 devpts /dev/pts
mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
mounted+=("$root/dev/ptmx")
mount_into -t tmpfs tmpfs /dev/shm
mount_into -t tmpfs tmpfs /tmp

step clone git clone --quiet --no-local "$sources" "$root/root/ragozo"
git -C "$root/root/ragozo" checkout --quiet --detach "$(git -C "$sources" rev-parse "$commit")"
echo "   $(git -C "$root/root/ragozo" log --oneline -1)"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TERM=dumb LANG=C.UTF-8 bash -c "cd /root/ragozo && $1"
}

# The first command: installs CMake and g++, builds and starts the program,
# which answers the dialogue given on its input.
run_program() {
  local output
  output=$(printf 'olvas\n2\n3\n\n' | in_root 'make run')
  printf '%s\n' "$output"
  grep -q 'A kért szóalak: olvasnak' <<<"$output"
}
step make-run run_program
# The second command, on a system that now has only what `make run` added.
step make-test in_root 'make test'
echo "ok: make run and make test pass on a bare Debian 12"
