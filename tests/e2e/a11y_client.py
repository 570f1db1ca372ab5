#!/usr/bin/python3
"""A screen reader's view of the running tester, through the AT-SPI registry.

Finds the button by its role and name, runs its press action and waits for "Click" in the events
monitor; opens a colour picker through its handle, reads its red scroller, sets it, sees the
picker follow, and closes it again. Every wait has a deadline; a failure says what was looked for
and what was found instead.
"""
import sys
import time

import pyatspi

BUTTON_NAME = "Kelvo Click"
BUTTON_DESCRIPTION = "Kelvo Click: thirteen skins, gradients, tints, shadows and sounds in one button."
failures = 0
checks = 0


def check(what, actual, expected):
    global failures, checks
    checks += 1
    if actual == expected:
        print(f"ok: {what}")
    else:
        print(f"FAIL: {what}: got {actual!r}, expected {expected!r}")
        failures += 1


def give_up(message):
    print(f"FAIL: {message}")
    print(f"{checks - failures} passed, {failures + 1} failed")
    sys.exit(1)


def wait_for(what, find, seconds=15.0):
    """Calls find() until it returns something, or gives up after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception as error:  # the application may still be registering its objects
            found, last_error = None, error
        else:
            last_error = None
        if found is not None:
            return found
        if time.monotonic() > deadline:
            give_up(f"{what} not found within {seconds:.0f} s" + (f" ({last_error})" if last_error else ""))
        time.sleep(0.2)


def tester_app():
    desktop = pyatspi.Registry.getDesktop(0)
    names = []
    for app in desktop:
        if app is None:
            continue
        names.append(app.name)
        if app.name.lower() == "kelvo":
            return app
    return None


def descendant(root, predicate):
    return pyatspi.findDescendant(root, lambda a: a is not None and predicate(a), breadth_first=True)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def press(accessible, what):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, name in enumerate(names) if name.lower() == "press"), None)
    if index is None:
        give_up(f"{what} has no press action (its actions: {names})")
    action.doAction(index)


app = wait_for("the tester among the registry's applications", tester_app)

# The button: a push button named by its caption, "&" left out, described by its tool tip.
button = wait_for(
    f'a push button named "{BUTTON_NAME}"',
    lambda: descendant(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == BUTTON_NAME),
)
check("the button's description is its tool tip", button.description, BUTTON_DESCRIPTION)
monitor = wait_for(
    'the text named "Events Monitor"',
    lambda: descendant(app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Events Monitor"),
)
before = text_of(monitor)

press(button, "the button")

deadline = time.monotonic() + 10
while "Click" not in text_of(monitor)[len(before):] and time.monotonic() < deadline:
    time.sleep(0.2)
check("the press action logs a click in the monitor", text_of(monitor)[len(before):].split(), ["Click"])

# A colour picker's handle: a button named for the panel it opens and closes.
handle = wait_for(
    'the "Border Color" picker\'s handle',
    lambda: descendant(
        app,
        lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON
        and a.name == "Open or close Border Color panel"
        and a.getState().contains(pyatspi.STATE_EXPANDABLE),
    ),
)
check("the handle starts collapsed", handle.getState().contains(pyatspi.STATE_COLLAPSED), True)


def wait_state(accessible, state, what):
    deadline = time.monotonic() + 10
    while not accessible.getState().contains(state) and time.monotonic() < deadline:
        time.sleep(0.2)
    check(what, accessible.getState().contains(state), True)


press(handle, "the handle")
wait_state(handle, pyatspi.STATE_EXPANDED, "the handle's press action expands the picker")

# The open picker's red scroller: a scroll bar with its value, range and a value that can be set.
panel = handle.parent
red = wait_for(
    'a scroll bar named "Red" in the open picker',
    lambda: descendant(panel, lambda a: a.getRole() == pyatspi.ROLE_SCROLL_BAR and a.name == "Red"),
)
value = red.queryValue()
check("the red scroller's range", (value.minimumValue, value.maximumValue), (0.0, 255.0))
start = value.currentValue
check("the red scroller's value is a channel value", 0 <= start <= 255, True)

target = 100.0 if start != 100 else 101.0
value.currentValue = target
deadline = time.monotonic() + 10
while value.currentValue != target and time.monotonic() < deadline:
    time.sleep(0.2)
check("the red scroller takes a value set through its value interface", value.currentValue, target)

# The picker follows the scroller, as after a drag: the red box and the Current swatch show it.
red_box = descendant(panel, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Red")
if red_box is None:
    give_up('the picker\'s text box named "Red" not found')
deadline = time.monotonic() + 10
while text_of(red_box) != str(int(target)) and time.monotonic() < deadline:
    time.sleep(0.2)
check("the red box follows the scroller", text_of(red_box), str(int(target)))
current = descendant(panel, lambda a: a.name.startswith("Current:"))
if current is None:
    give_up("the picker's Current swatch not found")
check("the Current swatch reads its colour as text", current.name.startswith(f"Current: red {int(target)}, green "), True)

press(handle, "the handle")
wait_state(handle, pyatspi.STATE_COLLAPSED, "a second press collapses the picker")

print(f"{checks - failures} passed, {failures} failed")
sys.exit(1 if failures else 0)
