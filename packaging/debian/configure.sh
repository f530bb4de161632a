#!/usr/bin/env bash
# Configures a build of the program as the Debian package carries it: linked
# dynamically against the system's libraries, with Debian's build flags
# (dpkg-buildflags, all hardening features: stack protector, _FORTIFY_SOURCE,
# full RELRO, immediate binding) and without tests or benchmarks.
#   configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
# The flags' -ffile-prefix-map maps the source tree (the current folder of
# dpkg-buildflags) away, and a second one the build folder, so that the
# program's bytes depend on neither path.
set -euo pipefail

build_dir=$(realpath -m "$1")
shift
cd "$(dirname "$0")/../.."

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=None \
  -DRAGOZO_LINK=dynamic -DRAGOZO_TESTS=OFF -DRAGOZO_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS) -ffile-prefix-map=$build_dir=." \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
  "$@"
