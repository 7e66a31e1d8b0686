#!/usr/bin/env bash
# End-to-end by keyboard alone, on a real X display: the real window in a
# "PC" network namespace finds router-sim in a "router" namespace as its
# default gateway, and keys sent with xdotool take it through an express
# upgrade to the success outcome and close it. Only the restart pauses are
# shortened.
#
#   e2e_keyboard.sh DISPLAY_HOST ROUTER_SIM LANGUAGE
#     LANGUAGE: en (Next by Enter in the password box) | de (Next by Alt+W,
#               its own accelerator)
#
# Sends the build's placeholder firmware image: to the simulated router only
# (--allow-placeholder-firmware). Pictures of the window go to
# $NORVO_KEYBOARD_PICTURES when it is set.
set -uo pipefail
host="$1" sim="$2" language="$3"
case=keyboard
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/display_skip.sh"
command -v Xvfb >/dev/null || cannot_run "no Xvfb"
command -v xdotool >/dev/null || cannot_run "no xdotool"
source "$here/e2e_common.sh"

case "$language" in
  en) next_key=Return close_key=alt+c
      outcome="Congratulations! You have successfully upgraded the firmware on your router." ;;
  de) next_key=alt+w close_key=alt+s
      outcome="Herzlichen Glückwunsch! Die Firmware Ihres Routers wurde erfolgreich aktualisiert." ;;
  *) echo "unknown language $language"; exit 2 ;;
esac

xvfb_pid="" host_pid=""
keyboard_cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  e2e_cleanup
}

fail() {
  echo "FAIL ($language): $*"
  echo "--- window"; cat "$work/host.out"
  echo "--- router"; cat "$work/router.log"
  exit 1
}

# expect LINE [SECONDS]: waits until the window has said LINE (a whole line).
expect() {
  local i
  for i in $(seq $((${2:-10} * 10))); do
    grep -qxF "$1" "$work/host.out" && return 0
    sleep 0.1
  done
  fail "no \"$1\" from the window"
}

picture() {
  [ -n "${NORVO_KEYBOARD_PICTURES:-}" ] || return 0
  mkdir -p "$NORVO_KEYBOARD_PICTURES"
  import -display "$DISPLAY" -window "$window" "$NORVO_KEYBOARD_PICTURES/keyboard-$language-$1.png" 2>/dev/null
}

e2e_start nfk
trap keyboard_cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || cannot_run "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

mkdir -p "$work/config" "$work/data" "$work/run"
chmod 700 "$work/run"
echo "Sending this build's placeholder firmware image to a simulated router (--allow-placeholder-firmware)."
# Restart pauses divided by 50: 60 s become 1.2 s, longer than the router's 2 s downtime overall.
ip netns exec "$NORVO_NS_PC" env DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANGUAGE="$language" LC_ALL=C.UTF-8 \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" \
  timeout 120 "$host" --wait-divisor 50 --allow-placeholder-firmware >"$work/host.out" 2>&1 &
host_pid=$!

# Xvfb has no window manager: the input focus is given to the window as one
# would on mapping it.
window=$(timeout 20 xdotool search --sync --onlyvisible --classname wizard_display_host | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"
expect "focus: WiredChk"
picture start

# Space right after start ticks the box and leaves the program running.
xdotool key space
expect "wired: on"
kill -0 "$host_pid" 2>/dev/null || fail "the first Space ended the program"
xdotool key Tab
expect "focus: edExpressAdminPassword"
xdotool type --delay 20 "$password"
picture prompt
xdotool key "$next_key"
expect "outcome: $outcome" 60
sleep 0.5  # the outcome page painted
picture outcome
grep -q "focus: lblSuccessFailureMessage" "$work/host.out" || fail "the outcome did not take the focus"

# Enter does not close the window; the Close button's own key does.
xdotool key Return
sleep 0.5
kill -0 "$host_pid" 2>/dev/null || fail "Enter closed the window"
xdotool key "$close_key"
expect closed
wait "$host_pid" || fail "the window did not end cleanly"
host_pid=""

kill "$sim_pid"; wait "$sim_pid" 2>/dev/null; sim_pid=""
grep -q "final state: firmware 3.6, settings original, restarts 2, firmware uploads 1, settings uploads 1" "$work/router.log" \
  || fail "the router did not end on firmware 3.6 with its settings restored"
echo "PASS: keyboard ($language)"
