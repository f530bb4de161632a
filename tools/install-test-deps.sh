#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
#   install-test-deps.sh [GROUP...]
# Without a group, all those of the tests; `make run` asks for the program's
# build alone, `make fuzz` for the fuzz group, `make check-bare-debian` for
# the chroot group.
set -euo pipefail

declare -A groups
# What the program alone needs to build (`make run`, `make build`).
groups[program]="cmake g++ make"
# The build, the unit and end-to-end tests; strace watches the program's
# system calls (the terminal's attributes, the Windows program's reads).
groups[build]="cmake g++ make pkg-config libgtest-dev libvterm-dev locales tmux strace"
# The Windows program: cross compiler, Wine to run it in the tests, and the
# installer's tools (wixl, msitools, and faketime, which gives wixl the
# packages' time).
groups[windows]="g++-mingw-w64-x86-64 wine wine64 wixl msitools faketime"
# Fuzzing: the distribution's default clang with libFuzzer and the sanitizer
# runtimes; the key input fuzzer renders the screen with libvterm.
groups[fuzz]="cmake make pkg-config clang libclang-rt-dev libvterm-dev"
# The build with clang and libc++.
groups[libcxx]="clang libc++-dev libc++abi-dev"
# The packages and their checks: Debian's build flags and tools (the source
# package builds with debhelper), lintian, unzip, the manual page's renderer
# and checker, and the RPM package's build and checker.
groups[packages]="dpkg-dev debhelper file groff-base lintian unzip mandoc rpm rpmlint"
# The web page: the WebAssembly compiler, and the browser its tests drive.
# Debian's nodejs comes without npm, which installs the page's packages; a
# node from elsewhere may bring its own npm, which Debian's would conflict
# with, so npm is added only when there is none.
groups[web]="emscripten chromium"
# The page's tests in the other two browser engines: Firefox ESR, and
# WebKitGTK through its WebDriver in a virtual X display.
groups[web]+=" firefox-esr webkit2gtk-driver xvfb"
if ! command -v npm >/dev/null 2>&1; then
  groups[web]+=" npm"
fi
# A clean Debian 12 system made in a folder (`make check-bare-debian`).
groups[chroot]="mmdebstrap"

selected=("$@")
if [ "${#selected[@]}" -eq 0 ]; then
  selected=(build windows fuzz libcxx packages web)
fi
packages=()
for group in "${selected[@]}"; do
  [ -n "${groups[$group]+set}" ] || { echo "unknown group: $group (known: ${!groups[*]})" >&2; exit 2; }
  read -r -a members <<<"${groups[$group]}"
  packages+=("${members[@]}")
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
  echo "Installing with apt-get through sudo: ${missing[*]}"
else
  sudo=
  echo "Installing with apt-get: ${missing[*]}"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# With the recommended packages: Wine runs as tested only with them.
$sudo apt-get install -y -q "${missing[@]}"
