# What the checks in clean Debian 12 systems share, sourced by them with
# `folder`, `root` and `logs` set: mounts into the system that are undone
# when the script ends, a fresh folder (never removed through a mount left by
# a killed run), and steps that log to logs/NAME.log and stop the check with
# the log's end on failure.
mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT
mount_into() {  # mount arguments..., target inside the root
  local target=$root${*: -1}
  mkdir -p "$target"
  mount "${@:1:$#-1}" "$target"
  mounted+=("$target")
}

# A run that was killed may have left its mounts: never remove through them.
if grep -q " $folder/" /proc/self/mounts; then
  echo "something is still mounted under $folder: unmount it first" >&2
  exit 1
fi
rm -rf --one-file-system "$folder"
mkdir -p "$logs"
step() {  # name, command...
  local name=$1
  shift
  echo "== $name ($(date -u +%H:%M:%S))"
  if "$@" >"$logs/$name.log" 2>&1; then
    echo "   ok"
  else
    echo "   FAILED (status $?), last lines of $logs/$name.log:"
    tail -n 40 "$logs/$name.log" | sed 's/^/   /'
    exit 1
  fi
}
