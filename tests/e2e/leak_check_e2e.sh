#!/usr/bin/env bash
# A program built with the leak checker closes normally on an X server where no session bus runs,
# as the tester does in a sanitizer run on a machine without one: the bus library's allocation,
# kept for the life of the process, must be named in the suppressions or the check fails the exit.
set -euo pipefail
program=$1 suppressions=$2
command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An empty runtime folder and no bus address: no session bus can be found.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
if LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0 QT_QPA_PLATFORM=xcb xvfb-run -a "$program" >"$work/log" 2>&1; then
  echo "ok: a normal close leaves no unsuppressed leak"
else
  cat "$work/log"
  echo "FAIL: the leak check failed a normal close without a session bus"
  exit 1
fi
