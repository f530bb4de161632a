#!/bin/bash
# Answers redirected from a file are read in blocks, not a byte per system
# call, and the file's position is put back after the last line used: a
# verb line of 256 KiB takes a few dozen reads of the file, and what follows
# the last answer is left for the next reader.
#   file_input_reads.sh WINE PROGRAM
set -u
wine=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/answers
{ head -c 262144 /dev/zero | tr '\0' a; printf '\n2\n3\n\nrest\n'; } >"$input"
failed=0

{ strace -f -y -e trace=read,pread64,readv,preadv -o "$work/trace" "$wine" "$program" >"$work/out"
  status=$?
  cat >"$work/unread"
} <"$input"
if [ "$status" != 0 ]; then
  echo "status $status, expected 0"
  failed=1
fi
if [ "$(cat "$work/unread")" != rest ]; then
  echo "left unread: $(head -c 80 "$work/unread" | od -c | head -3)"
  failed=1
fi
reads=$(grep -c "<$input>" "$work/trace")
if [ "$reads" -gt 1000 ]; then
  echo "$reads reads of the input file"
  failed=1
fi
exit "$failed"
