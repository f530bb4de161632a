#!/usr/bin/env bash
# Writes src/platform/posix/locale_charsets.cpp again from the build machine's
# iconv (glibc with its conversion modules). Run from anywhere; needs a C++20
# compiler and clang-format. The unit tests compare the committed tables with
# the same iconv, so a table that went stale shows up as a failing test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O1 -Wall -Wextra -o "$work/make_locale_charsets" \
  "$root/tools/make_locale_charsets.cpp"
"$work/make_locale_charsets" > "$work/locale_charsets.cpp"
clang-format --style=file:"$root/.clang-format" "$work/locale_charsets.cpp" \
  > "$root/src/platform/posix/locale_charsets.cpp"
echo "wrote src/platform/posix/locale_charsets.cpp"
