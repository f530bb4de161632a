#!/bin/bash
# Answers on a pipe that Windows made: the rest of an over-long line is taken
# up to its line end and no further, whether LF, CR LF or CR ends it, so what
# follows the key is left in the pipe for the next reader, byte for byte.
#   pipe_input.sh WINE PROGRAM DRIVER
set -u
wine=$1
program=$2
driver=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
long=$(head -c 100000 /dev/zero | tr '\0' x)
failed=0

# check NAME INPUT EXPECTED: EXPECTED is the status line and what is left.
# A program that waits for more than the input holds is stopped after a while.
check() {
  printf '%s' "$2" >"$work/input"
  timeout -k 5 30 "$wine" "$driver" "$program" "$work/input" >"$work/got" 2>"$work/errors"
  printf '%s' "$3" >"$work/expected"
  if ! cmp -s "$work/got" "$work/expected"; then
    echo "$1: expected $(od -c <"$work/expected" | head -3)"
    echo "$1: got $(od -c <"$work/got" | head -3)"
    failed=1
  fi
}

check "short lines" $'olvas\n2\n3\n\nNEXT\n' $'status 0\nNEXT\n'
check "long line, LF" $'olvas\n2 '"$long"$'\n3\n\nNEXT\n' $'status 0\nNEXT\n'
check "long line, CR LF" $'olvas\r\n2 '"$long"$'\r\n3\r\n\r\nNEXT\r\n' $'status 0\nNEXT\r\n'
check "long line, CR" $'olvas\r2 '"$long"$'\r3\r\rNEXT\r' $'status 0\nNEXT\r'
check "long verb, error stop" "$long"$'\nx\nNEXT\n' $'status 106\nNEXT\n'
exit "$failed"
