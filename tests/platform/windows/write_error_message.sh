#!/bin/bash
# The message for a failed write on a Windows whose language is not English
# (Wine takes it from the Unix locale, here German): redirected to a file it
# is UTF-8, as all the program's output; on a console it shows the same
# letters.
#   write_error_message.sh WINE PROGRAM
set -u
wine=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" 2>/dev/null || { echo "cannot make the de_DE.UTF-8 locale"; exit 1; }
export LOCPATH=$work LANG=de_DE.UTF-8
printf 'olvas\n2\n3\n\n' >"$work/answers"
failed=0

"$wine" "$program" <"$work/answers" >/dev/full 2>"$work/stderr"
status=$?
# The last line: Wine may have written notes of its own before it.
tail -n 1 "$work/stderr" >"$work/errors"
message=$(cat "$work/errors")
if [ "$status" != 1 ]; then
  echo "status $status, expected 1"
  failed=1
fi
case "$message" in
  "ragozo: write error: "*$'\r') ;;
  *) echo "not the write-error line: $(od -c <"$work/errors" | head -5)"; failed=1 ;;
esac
if ! iconv -f UTF-8 -t UTF-8 <"$work/errors" >/dev/null 2>&1; then
  echo "the message in a file is not UTF-8: $(od -c <"$work/errors" | head -5)"
  failed=1
fi
if ! LC_ALL=C grep -q $'[\x80-\xff]' "$work/errors"; then
  echo "the message is not the German one: $message"
  failed=1
fi

# On a console (Wine's, on a pseudo-terminal), the screen shows the same
# text. The console draws blanks as cursor moves, so blanks are not compared.
script -qec "\"$wine\" \"$program\" <\"$work/answers\" >/dev/full" /dev/null >"$work/screen"
shown=$(sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g' "$work/screen" | tr -d ' \r\n')
expected=$(printf '%s' "$message" | tr -d ' \r\n')
case "$shown" in
  *"$expected"*) ;;
  *) echo "the console shows: $shown"; echo "expected: $expected"; failed=1 ;;
esac
exit "$failed"
