"""Follows the wizard through an express run as a screen reader does: from
the desktop's accessibility bus only. The window (wizard_display_host with
its simulated router, admin password "s3cret") is operated through the
bus's own actions and text interface, and what the reader would speak is
taken from the bus's events.

Checks, in order:
  1. the first page's controls are named and described, and the keyboard
     focus is on the wired-connection box when the window opens;
  2. a wrong password brings the login-failed prompt: the password box takes
     the focus and the prompt is announced;
  3. the right password runs the upgrade: one event for each status step,
     in order, then the outcome announced with the focus on it.
Exits 0 when all hold, 1 when one does not, 2 when the window never shows up.
    atspi_check.py [SECONDS_TO_WAIT_FOR_THE_WINDOW] [--dump]
--dump (or NORVO_ATSPI_DUMP set) prints every event as it comes."""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = float(next((a for a in sys.argv[1:] if not a.startswith("--")), 20))
DUMP = "--dump" in sys.argv or bool(os.environ.get("NORVO_ATSPI_DUMP"))
WINDOW_NAME = "Norvo Firmware Upgrade"
WIRED = "Check this box if you have a wired connection to the router."
PASSWORD = "Admin Password :"
LOGIN_FAILED = ("Cannot log in to the router. Please check the wiring, retype the password if needed, "
                "then click the Next button.")
SUCCESS = "Congratulations! You have successfully upgraded the firmware on your router."
# The status steps of an express run against a router that answers at once
# (the login and the version read show a status text only when slow), as
# the Status page shows them one after the other; a text repeated in a row
# is one step.
STEPS = [
    "Saving Router Settings...",
    "Upgrading Firmware...",
    "Finalizing Firmware Upgrade...",
    "Restarting Router...",
    "Retrieving default gateway...",
    "Restarting Router...",
    "The router has finished restarting...",
    "Uploading Router Settings...",
    "Finalizing Router Settings Upload...",
    "Restarting Router...",
    "Retrieving default gateway...",
    "Restarting Router...",
    "The router has finished restarting...",
]

failures = 0


def fail(text):
    global failures
    failures += 1
    print("FAIL: " + text)


def ok(text):
    print("ok: " + text)


# ---------------------------------------------------------------------------
# What a reader hears: every event of the kinds a reader speaks from.

events = []  # (kind, role, name, detail1): kind as the bus names it


def on_event(event):
    source = event.source
    try:
        role = source.get_role_name() if source else ""
        name = source.get_name() if source else ""
    except GLib.Error:
        role, name = "", ""
    # A name change does not carry the new name on this bus: a reader asks
    # for it when the change comes, as done here (the host holds each new
    # status text for a moment, as a real router's steps take time).
    events.append((event.type, role, name, event.detail1))
    if DUMP:
        print("event: %s %s %r %s" % (event.type, role, name, event.detail1))


NAME_CHANGED = "object:property-change:accessible-name"
listener = Atspi.EventListener.new(on_event)
for kind in ("object:state-changed:focused", NAME_CHANGED,
             "object:announcement", "window:activate"):
    listener.register(kind)


def pump(seconds, until=None):
    """Lets the bus's events arrive for up to `seconds`, or until `until()`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until and until():
            return True
        time.sleep(0.02)
    return bool(until and until())


def focus_events(since=0):
    return [(role, name) for kind, role, name, on in events[since:]
            if kind == "object:state-changed:focused" and on == 1]


# ---------------------------------------------------------------------------
# The window and its controls.

def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def find_window():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None:
            continue
        for node in walk(app):
            # A top-level widget is a frame or, without a frame of its own, a filler.
            if node.get_name() == WINDOW_NAME:
                return node
    return None


def control(window, role, name, showing=True):
    for node in walk(window):
        if node.get_role() == role and node.get_name().strip() == name:
            if not showing or node.get_state_set().contains(Atspi.StateType.SHOWING):
                return node
    return None


def focused(window):
    for node in walk(window):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return node
    return None


window = None
deadline = time.monotonic() + WAIT
while window is None and time.monotonic() < deadline:
    window = find_window()
    if window is None:
        time.sleep(0.2)
if window is None:
    print("the window did not appear on the accessibility bus")
    sys.exit(2)
pump(1)  # the window's first events: activation and the focus

# 1. The first page.
for role, name in [(Atspi.Role.CHECK_BOX, WIRED), (Atspi.Role.PUSH_BUTTON, "Next"),
                   (Atspi.Role.PUSH_BUTTON, "Cancel")]:
    node = control(window, role, name, showing=False)
    if node is None:
        fail("missing: %s %r" % (role.value_nick, name))
    elif not node.get_description():
        fail("no description: %s %r" % (role.value_nick, name))
    else:
        ok("%s %r: %s" % (role.value_nick, name, node.get_description()))

start = focused(window)
if start is None or start.get_role() != Atspi.Role.CHECK_BOX or start.get_name().strip() != WIRED:
    fail("the focus at start is on %s, not on the wired box"
         % ("nothing" if start is None else "%s %r" % (start.get_role_name(), start.get_name())))
else:
    ok("the focus at start is on the wired box")

wired = control(window, Atspi.Role.CHECK_BOX, WIRED)
if wired is None:
    print("cannot go on without the wired box")
    sys.exit(1)
Atspi.Action.do_action(wired, 0)
password = None
pump(5, lambda: control(window, Atspi.Role.PASSWORD_TEXT, PASSWORD) is not None)
password = control(window, Atspi.Role.PASSWORD_TEXT, PASSWORD)
if password is None:
    print("FAIL: no password box after ticking the box")
    sys.exit(1)
ok("ticking the box brings the password box: %s" % password.get_description())


def run(typed, done):
    """Types a password into the box and presses Next, as a reader's user
    does through the bus; returns the events from then on."""
    box = control(window, Atspi.Role.PASSWORD_TEXT, PASSWORD)
    Atspi.EditableText.set_text_contents(box, typed)
    mark = len(events)
    Atspi.Action.do_action(control(window, Atspi.Role.PUSH_BUTTON, "Next"), 0)
    if not pump(30, lambda: done(events[mark:])):
        fail("the run did not end within 30 s")
    pump(0.5)
    return mark


# 2. A wrong password: the prompt, with the focus in the password box.
mark = run("not-the-password", lambda seen: any(
    kind == "object:state-changed:focused" and on == 1 and role == "password text" for kind, role, _, on in seen))
announced = [e for e in events[mark:] if e[0] == NAME_CHANGED and e[2] == LOGIN_FAILED]
if not announced:
    fail("the login-failed prompt was not announced")
else:
    ok("the login-failed prompt is announced (%s)" % announced[0][0])
last_focus = focus_events(mark)[-1:] or [("", "")]
if last_focus[0] != ("password text", PASSWORD):
    fail("after the failed login the focus is on %r, not on the password box" % (last_focus[0],))
else:
    ok("after the failed login the focus is on the password box")

# 3. The right password: the steps, then the outcome.
mark = run("s3cret", lambda seen: any(
    kind == "object:state-changed:focused" and on == 1 and name == SUCCESS for kind, _, name, on in seen))
ended = next((i for i in range(mark, len(events)) if events[i][2] == SUCCESS), len(events))
heard = []
for kind, role, text, _ in events[mark:ended]:
    # The status label and the progress bar it names both announce each step.
    if kind == NAME_CHANGED and role in ("label", "progress bar") and (not heard or heard[-1] != text):
        heard.append(text)
if heard != STEPS:
    fail("status steps heard: %s\n  wanted: %s" % (heard, STEPS))
else:
    ok("one announcement for each of the %d status steps, in order" % len(STEPS))
outcome = [(kind, role) for kind, role, name, on in events[mark:] if name == SUCCESS and on == 1]
if not outcome:
    fail("the outcome was not announced")
else:
    ok("the outcome is announced: %s" % outcome)

sys.exit(1 if failures else 0)
