#!/bin/sh
# A screen reader through an express run: the window with its simulated
# router on a private X display, with a private session bus and
# accessibility bus, followed through the accessibility library
# (atspi_check.py says what is checked).
#
# Where a piece is missing it reports itself skipped (77), except under CI
# (CI set), where every piece is installed and a skip would hide a failure:
# there it fails. Every wait is bounded; running out of time is a failure.
#   atspi_smoke.sh HOST_PROGRAM CHECK_SCRIPT
host=$1
check=$2
. "$(dirname "$0")/../support/display_skip.sh"

command -v Xvfb >/dev/null || cannot_run "no Xvfb"
command -v xdotool >/dev/null || cannot_run "no xdotool"
command -v dbus-run-session >/dev/null && command -v dbus-send >/dev/null || cannot_run "no dbus-run-session or dbus-send"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] && [ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || cannot_run "no accessibility bus"
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    cannot_run "no Atspi bindings for $python"

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
host=$1; check=$2; python=$3; work=$4
pids=""
stop() { for p in $pids; do kill "$p" 2>/dev/null; done; }
trap stop EXIT
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
pids="$pids $!"
i=0
while [ ! -s "$work/display" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 3; }
export DISPLAY=":$(cat "$work/display")"
# The session bus starts the accessibility bus on the first call; the
# program looks for it once, as it starts.
i=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -lt 50 ] || { echo "no accessibility bus"; exit 3; }
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export LANGUAGE=en LC_ALL=C.UTF-8
mkdir -p "$work/run" && chmod 700 "$work/run"
echo "Sending this build's placeholder firmware image to a simulated router in the host program."
"$host" --simulated-router s3cret --step-pause 400 --allow-placeholder-firmware >"$work/host.log" 2>&1 &
pids="$pids $!"
# Xvfb has no window manager: the input focus is given to the window as one
# would on mapping it.
window=$(timeout 20 xdotool search --sync --onlyvisible --classname wizard_display_host | head -n 1)
[ -n "$window" ] || { echo "the window did not appear on the display"; exit 1; }
xdotool windowfocus --sync "$window"
"$python" "$check" 20
status=$?
[ $status -eq 0 ] || for log in "$work"/*.log; do echo "--- $log"; tail -n 40 "$log"; done
exit $status
INSIDE

timeout 90 dbus-run-session -- sh "$work/inside.sh" "$host" "$check" "$python" "$work"
status=$?
case $status in
    0) exit 0 ;;
    124) echo "FAIL: timed out"; exit 1 ;;
    2 | 3) cannot_run "the display or the buses did not come up" ;;
    *) exit 1 ;;
esac
