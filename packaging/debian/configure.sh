#!/usr/bin/env bash
# Configures a build of the program as the Debian package carries it: linked
# dynamically against the system's libraries, with Debian's build flags
# (dpkg-buildflags, all hardening features: stack protector, _FORTIFY_SOURCE,
# full RELRO, immediate binding) and without tests or benchmarks.
#   configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
# Runs from the source tree, so that the flags' -ffile-prefix-map maps it
# away and the program's bytes do not depend on where the sources lie.
set -euo pipefail

build_dir=$(realpath -m "$1")
shift
cd "$(dirname "$0")/../.."

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=None \
  -DRAGOZO_LINK=dynamic -DRAGOZO_TESTS=OFF -DRAGOZO_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" \
  "$@"
