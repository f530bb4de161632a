#!/bin/bash
# Rows the program scrolls out of the console at the buffer's end reach the
# scroll-back of the terminal the console is shown on: in a tmux window of 8
# rows (Wine's console buffer is as tall as the terminal), the first question
# is still in tmux's history after the dialogue has scrolled it away.
#   scroll_back.sh WINE PROGRAM
set -u
source "$(dirname "$0")/../support/tmux_pane.sh"
export LANG=C.UTF-8
wine=$1
program=$2
work=$(mktemp -d)
socket=$work/tmux
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
tmux -S "$socket" -f /dev/null new-session -d -x 40 -y 8 "\"$wine\" \"$program\"; sleep 60"

# Waits until the pane (with its history; or the history alone with
# `-E -1`) shows the text.
wait_for() {
  local text=$1
  shift
  for _ in $(seq 600); do
    if tmux -S "$socket" capture-pane -p -S -100 "$@" | grep -qF "$text"; then
      return 0
    fi
    sleep 0.1
  done
  echo "never shown: $text"
  tmux -S "$socket" capture-pane -p -S -100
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
wait_for "Írj be egy mélyhangrendű igét!" -E -1
type_keys Enter
