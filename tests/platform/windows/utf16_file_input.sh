#!/bin/bash
# Answers in a UTF-16 file, as Windows PowerShell 5.1's `>` writes them
# (byte order mark FF FE, CR LF line ends), are read as the same answers in
# UTF-8: the dialogue and the word form are those of the UTF-8 file, also
# when a line is longer than an answer holds and its rest is passed over.
#   utf16_file_input.sh WINE PROGRAM
set -u
source "$(dirname "$0")/../../support/dialogue_texts.sh"
wine=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long_verb=$(printf 'f%.0s' {1..300})
failed=0
for answers in 'főz\r\n2\r\n3\r\nx\r\n' "${long_verb}\\r\\n2\\r\\n3\\r\\nx\\r\\n"; do
  printf "$answers" >"$work/utf8"
  { printf '\xff\xfe'; printf "$answers" | iconv -f UTF-8 -t UTF-16LE; } >"$work/utf16"
  "$wine" "$program" <"$work/utf8" >"$work/expected"
  "$wine" "$program" <"$work/utf16" >"$work/out"
  status=$?
  if [ "$status" != 0 ]; then
    echo "status $status, expected 0"
    failed=1
  fi
  if ! grep -q "$RESULT" "$work/expected"; then
    echo "the UTF-8 file's run: $(od -c "$work/expected" | tail -5)"
    failed=1
  fi
  if ! cmp -s "$work/expected" "$work/out"; then
    echo "the UTF-16 file's run printed:"
    od -c "$work/out" | tail -8
    failed=1
  fi
done
exit "$failed"
