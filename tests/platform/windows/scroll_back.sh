#!/bin/bash
# Rows the program scrolls out of the console at the buffer's end reach the
# scroll-back of the terminal the console is shown on: in a tmux window of 8
# rows (Wine's console buffer is as tall as the terminal), the first question
# is in tmux's history once the dialogue has scrolled it away, and the
# history and the screen together read as the dialogue, each row once.
#   scroll_back.sh WINE PROGRAM
set -u
source "$(dirname "$0")/../../support/tmux_pane.sh"
source "$(dirname "$0")/../../support/dialogue_texts.sh"
export LANG=C.UTF-8
wine=$1
program=$2
work=$(mktemp -d)
socket=$work/tmux
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
tmux -S "$socket" -f /dev/null new-session -d -x 40 -y 8 "\"$wine\" \"$program\"; sleep 60"

# The rows tmux keeps in its history and those on the screen.
history_and_screen() {
  tmux -S "$socket" capture-pane -p -S -
}

# The rows scrolled off the screen's top into tmux's history, none while
# nothing has scrolled (capture-pane would give the screen's top row for an
# empty history's last row).
history() {
  local size
  size=$(tmux -S "$socket" display-message -p '#{history_size}')
  if [ "$size" -gt 0 ]; then
    tmux -S "$socket" capture-pane -p -S "-$size" -E -1
  fi
}

# Waits (up to a minute) until the rows given by the function
# (history_and_screen by default) show the text.
wait_for() {
  local text=$1
  local rows=${2:-history_and_screen}
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    if "$rows" | grep -qF "$text"; then
      return 0
    fi
    sleep 0.1
  done
  echo "never shown in $rows: $text"
  echo "history:"
  history
  echo "screen:"
  tmux -S "$socket" capture-pane -p
  exit 1
}

# Keys typed into the pane.
type_keys() {
  send_keys_when_reading tmux -S "$socket" -- "$@" || exit 1
}

wait_for "Írj be egy"
type_keys olvas Enter
wait_for "Egyes (1)"
type_keys 2 Enter
wait_for "Hanyadik"
type_keys 3 Enter
wait_for "olvasnak"
wait_for "$ASK_VERB" history

# One row scrolled away: the history holds the first question, the screen
# the rest of the dialogue and the blank row below the answer.
expected="$ASK_VERB
olvas
${ASK_NUMBER:0:40}
${ASK_NUMBER:40}
2
$ASK_PERSON
3
${RESULT}olvasnak

end"
shown=$(
  history_and_screen
  echo end
)
if [ "$shown" != "$expected" ]; then
  echo "the history and the screen do not read as the dialogue:"
  history_and_screen
  exit 1
fi
type_keys Enter
