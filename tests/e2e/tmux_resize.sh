#!/usr/bin/env bash
# Resizing a terminal that reflows its text (tmux) while a wrapped answer is
# typed, at once or dragged a column at a time: the window shows the dialogue
# once, as written at the new width, and editing, the next questions and the
# word form are exact. The pane is read with wrapped rows joined, so the
# check does not depend on where the terminal broke them.
#
# usage: tmux_resize.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../support/tmux_pane.sh"
source "$(dirname "$0")/../support/dialogue_texts.sh"

program=$1
socket=
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap '[ -z "$socket" ] || tmux_ kill-server 2>/dev/null || true' EXIT

letters=abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN
verb=${letters:0:37}

# The pane's window, wrapped rows joined, trailing blanks and empty rows at
# the end dropped.
window() {
  tmux_ capture-pane -t t -p -J | sed 's/ *$//' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}

# The pane's history holds no copy of the answer, however often the window
# was drawn again: tmux keeps in its history what an erase of the whole
# screen from its top-left corner clears. (A narrower pane moves its top
# rows there itself, to keep the cursor's row: those hold the question.)
no_copy_in_history() {
  if tmux_ capture-pane -t t -p -J -S - -E -1 | grep -q 'abcdefghij'; then
    echo "FAILED: $1: a copy of the answer in the history:" >&2
    tmux_ capture-pane -t t -p -J -S - -E -1 >&2
    exit 1
  fi
}

# Waits until the window shows exactly $1.
await() {
  local expected=$1 what=$2
  for _ in $(seq 200); do
    if [ "$(window)" = "$expected" ]; then
      return 0
    fi
    sleep 0.05
  done
  echo "FAILED: $what; the terminal shows:" >&2
  window >&2
  echo "--- expected:" >&2
  echo "$expected" >&2
  exit 1
}

# The answer typed at $1 columns; the window then takes the widths that
# follow, one after the other without a pause.
run_case() {
  local from=$1
  shift
  echo "== $from columns, then $*"
  [ -z "$socket" ] || tmux_ kill-server 2>/dev/null || true
  socket="ragozo-resize-$$-$from-$#"
  tmux_ new-session -d -x "$from" -y 24 -s t \
    "env LANG=C.UTF-8 '$program'; echo \"[exit \$?]\"; sleep 600"
  local question=$ASK_VERB
  await "$question" "the question at $from columns"
  send_keys_when_reading tmux -L "$socket" -f /dev/null -- -t t -l "$letters"
  await "$question
$letters" "the answer typed"

  for to in "$@"; do
    tmux_ resize-window -t t -x "$to"
  done
  await "$question
$letters" "the dialogue once at the new width"
  no_copy_in_history "drawn again at the new width"

  tmux_ send-keys -t t BSpace BSpace BSpace Enter 1 Enter 1 Enter
  local result="$question
$verb
$ASK_NUMBER
1
$ASK_PERSON
1
$RESULT${verb}ok"
  await "$result" "the dialogue after the resize"
  tmux_ send-keys -t t q
  await "$result
[exit 0]" "the end of the run"
}

run_case 30 20
run_case 20 40
run_case 50 $(seq 49 -1 20)
echo "passed"
