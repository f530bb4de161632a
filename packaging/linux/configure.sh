#!/usr/bin/env bash
# Configures the build of the tarball's program (target ragozo_tarball):
# linked statically as a position-independent executable, optimised as the
# project's Release builds are, and hardened with the flags of the Debian
# package (dpkg-buildflags, every hardening feature: stack protector,
# _FORTIFY_SOURCE, stack clash protection, control-flow protection, full
# RELRO and immediate binding, all of which a static PIE keeps).
#   configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
# -ffile-prefix-map maps the source folder and the build folder away, so
# that the program's bytes depend on neither path.
set -euo pipefail

build_dir=$(realpath -m "$1")
shift
cd "$(dirname "$0")/../.."
sources=$(pwd)

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=Release \
  -DRAGOZO_LINK=static-pie -DRAGOZO_TESTS=OFF -DRAGOZO_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS) -ffile-prefix-map=$sources=. -ffile-prefix-map=$build_dir=." \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
  "$@"
