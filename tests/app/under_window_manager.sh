#!/bin/sh
# Runs a command on an X server of its own (Xvfb, a screen of the size given) under openbox with the
# configuration given, and stops them all after it, or when it is told to stop (TERM, INT): nothing
# is left running. The command's exit status is this script's.
# usage: under_window_manager.sh <width>x<height> <openbox configuration> <command> [arguments...]
set -u
screen=$1
config=$2
shift 2
server=
manager=
command=
folder=$(mktemp -d)
stop() {
  for process in $command $manager $server; do
    kill "$process" 2>/dev/null
    wait "$process" 2>/dev/null
  done
  rm -rf "$folder"
}
trap 'stop; exit 143' TERM INT

# Waits until the test given holds, looking at most 600 times (a minute) while process lives.
await() {
  looks=0
  until eval "$1"; do
    looks=$((looks + 1))
    if [ "$looks" -gt 600 ] || ! kill -0 "$2" 2>/dev/null; then
      echo "under_window_manager: $3" >&2
      stop
      exit 2
    fi
    sleep 0.1
  done
}

# The server writes its display's number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$folder/display" 2>/dev/null &
server=$!
await 'grep -q "^[0-9][0-9]*$" "$folder/display"' "$server" "the X server did not start"
DISPLAY=:$(cat "$folder/display")
export DISPLAY

openbox --config-file "$config" --sm-disable 2>/dev/null &
manager=$!
# openbox manages the screen once it names itself and publishes the work area on the root window.
await 'xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA 2>/dev/null |
         grep -c -e "window id" -e "^_NET_WORKAREA(CARDINAL)" | grep -qx 2' "$manager" \
  "openbox did not take the screen"

"$@" &
command=$!
wait "$command"
status=$?
command=
stop
exit "$status"
