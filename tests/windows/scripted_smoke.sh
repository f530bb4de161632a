#!/usr/bin/env bash
# Runs the program on scripted input and compares its standard output, byte
# for byte, and its exit status with what is expected.
# Usage: scripted_smoke.sh PROGRAM [ARGUMENT...]   (e.g. wine build-win/ragozo.exe)
set -u

readonly ask_verb=$'Írj be egy mélyhangrendű igét!\r\n'
readonly ask_number=$'Egyes (1) vagy többes (2) számban mondjam meg?\r\n'
readonly ask_person=$'Hanyadik személyben (1,2,3) ?\r\n'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME INPUT EXPECTED-OUTPUT EXPECTED-STATUS
check() {
  local name=$1 input=$2 expected=$3 expected_status=$4 status
  printf '%s' "$input" >"$work/input"
  printf '%s' "$expected" >"$work/expected"
  "${program[@]}" <"$work/input" >"$work/actual" 2>"$work/errors"
  status=$?
  if cmp -s "$work/expected" "$work/actual" && [ "$status" -eq "$expected_status" ]; then
    echo "ok: $name"
    return
  fi
  failed=1
  echo "FAILED: $name (status $status, expected $expected_status)"
  echo "expected output:"
  od -c "$work/expected"
  echo "actual output:"
  od -c "$work/actual"
  cat "$work/errors"
}

program=("$@")

check "a completed dialogue" \
  $'olvas\n2\n3\n\n' \
  "$ask_verb$ask_number$ask_person"$'A kért szóalak: olvasnak\r\n' 0

check "Hungarian letters in and out, CR LF line ends, a character code page 852 lacks dropped" \
  $'főző€\r\n1\r\n2\r\n' \
  "$ask_verb$ask_number$ask_person"$'A kért szóalak: főzősz\r\n' 0

check "a number that is no whole number stops with 106" \
  $'olvas\nx\n' \
  "$ask_verb$ask_number"$'Runtime error 106 at $004010A4\r\n  $004010A4\r\n  $00401000\r\n\r\n' 106

check "a number leading outside the suffix table stops with 201" \
  $'olvas\n5\n3\n' \
  "$ask_verb$ask_number$ask_person"$'Runtime error 201 at $0040120E\r\n  $0040120E\r\n  $00401000\r\n\r\n' 201

exit "$failed"
