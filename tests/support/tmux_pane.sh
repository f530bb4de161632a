# Sourced by the tests that drive the program in a tmux pane.

# Sends keys to a tmux pane once its terminal takes keys one by one without
# echo, as the program sets it up at its first read (Wine's console in a
# thread of its own): the question can show a moment before, and keys typed
# in that moment are echoed by the terminal itself, below the question and
# where the program does not know its cursor to be. Gives up after about 60
# seconds.
#   send_keys_when_reading TMUX_COMMAND... -- SEND_KEYS_ARGUMENTS...
# e.g. send_keys_when_reading tmux -S "$socket" -- -t t olvas Enter
send_keys_when_reading() {
  local tmux=()
  while [ "$1" != "--" ]; do
    tmux+=("$1")
    shift
  done
  shift
  local tty modes
  tty=$("${tmux[@]}" display-message -p '#{pane_tty}')
  for _ in $(seq 600); do
    modes=$(stty -F "$tty" -a 2>/dev/null)
    if grep -qw -- -icanon <<<"$modes" && grep -qw -- -echo <<<"$modes"; then
      "${tmux[@]}" send-keys "$@"
      return 0
    fi
    sleep 0.1
  done
  echo "the pane's terminal never left its line mode: $(stty -F "$tty" 2>&1)" >&2
  return 1
}
