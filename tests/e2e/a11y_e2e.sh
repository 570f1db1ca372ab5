#!/usr/bin/env bash
# The tester through a real screen-reader client: a private session bus with the accessibility
# bus and its registry on it, the tester in a private X server with Qt's bridge to that registry,
# and a client (a11y_client.py, on the registry's Python binding) that finds the button by role and
# name, presses it, reads "Click" in the events monitor, and reads and sets a scroller's value.

# Everything here needs a session bus of its own; a run without one starts itself again inside one.
if [ -z "${KELVO_A11Y_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed (dbus-daemon)"; exit 1; }
  KELVO_A11Y_SESSION=1 exec timeout --kill-after=5 100 dbus-run-session -- bash "$0" "$@"
fi

here=$(dirname "$0")
source "$here/xsession.sh"
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
[ -x "$launcher" ] || { echo "FAIL: $launcher is missing (at-spi2-core)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: the Python AT-SPI client is missing (python3-pyatspi)"; exit 1; }

# The accessibility bus and its registry, in a process group of their own so that the bus daemon
# and the registry it starts end with the launcher.
setsid "$launcher" --launch-immediately >"$work/a11y.log" 2>&1 &
a11y_group=$!
stop_a11y() { kill -- "-$a11y_group" 2>/dev/null || true; }
trap 'stop_a11y; cleanup' EXIT
# Asked whether the name is taken, not for the bus itself, which would have the session bus start
# a second launcher of its own.
owned() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
for _ in $(seq 1 100); do owned && break; sleep 0.1; done
owned || { echo "FAIL: the accessibility bus did not start"; cat "$work/a11y.log"; exit 1; }

start_x
# Qt's bridge comes up when a screen reader says it is running; none has here, so it is asked for.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_tester "$1"

# The client's own deadlines are shorter; this one only guards against a call that never returns.
status=0
timeout --kill-after=5 60 "$python" "$here/a11y_client.py" || status=$?
[ "$status" -eq 124 ] && echo "FAIL: the screen-reader client did not finish within 60 s"
[ "$status" -eq 0 ] || { echo "--- tester output"; cat "$work/tester.log"; }
exit "$status"
