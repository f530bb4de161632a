#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libvterm-dev locales tmux
  # the Windows program: cross compiler, and Wine to run it in the tests
  g++-mingw-w64-x86-64 wine wine64)
# Fuzzing (the distribution's default clang with libFuzzer and the sanitizer
# runtimes), the build with clang and libc++, the packages and their checks
# (lintian, unzip, the manual page rendered for the Windows zip), the manual page
# check.
packages+=(clang libclang-rt-dev libc++-dev libc++abi-dev dpkg-dev file groff-base lintian unzip)
# The web page: the WebAssembly compiler, and the browser its tests drive.
packages+=(emscripten chromium)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# With the recommended packages: Wine runs as tested only with them.
$sudo apt-get install -y -q "${missing[@]}"
