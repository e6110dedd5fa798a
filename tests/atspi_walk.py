"""The window as a screen reader meets it: through the AT-SPI bus alone,
with pyatspi, the interface Orca reads through. It walks the road from the
welcome screen to a dressed figure and its saved outfit, and checks on the
way that each text is read once, that every control a user can click can
be pressed through the bus, and that the message line and the question box
tell when they change.

Usage: atspi_walk.py <data folder of the running program>
"""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT = 20.0
DATA = sys.argv[1]


class WalkFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise WalkFailed(message)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe until it gives something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        pump()
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise WalkFailed("timed out waiting for " + what)
        time.sleep(0.05)


def texts(language_file):
    """Text n of a language file is its line n after the line's number."""
    with open(os.path.join(DATA, language_file), "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    table = {}
    for number, line in enumerate(lines, start=1):
        table[number] = line.split(" ", 1)[1] if " " in line else ""
    return table


ENGLISH = texts("Tavolin_ENG.txt")
GERMAN = texts("Tavolin_GER.txt")


def read_file(relative):
    """The bytes of a file of the data folder; nothing for a missing one."""
    try:
        with open(os.path.join(DATA, relative), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


# ---- The tree


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == "tavolin":
            return app
    return None


def window():
    app = wait_for("the program on the accessibility bus", application)
    return wait_for("its window", lambda: next((c for c in app if c is not None
                                                and c.getRole() == pyatspi.ROLE_FRAME), None))


def refreshed(obj):
    Atspi.Accessible.clear_cache(obj)
    return obj


def states(obj):
    return refreshed(obj).getState()


def showing(obj):
    """Every object under obj that shows, obj first."""
    found = []

    def visit(node):
        if node is None or not states(node).contains(pyatspi.STATE_SHOWING):
            return
        found.append(node)
        for child in node:
            visit(child)

    visit(obj)
    return found


def role(obj):
    return obj.getRoleName()


def enabled(obj):
    return states(obj).contains(pyatspi.STATE_ENABLED)


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def act(obj, name="Press"):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise WalkFailed("%s %r has no action %s (it has %s)" % (role(obj), obj.name, name, actions(obj)))


def find(frame, role_name, name=None, starts=None):
    """The one showing object of the role, named name (or starting so)."""
    def probe():
        for obj in showing(frame):
            if role(obj) != role_name:
                continue
            if name is not None and obj.name == name:
                return obj
            if starts is not None and (obj.name or "").startswith(starts):
                return obj
        return None
    return wait_for("a showing %s named %r" % (role_name, name or starts + "..."), probe)


def entry(frame, list_name, text):
    the_list = find(frame, "list", list_name)
    return wait_for("entry %r of list %r" % (text, list_name),
                    lambda: next((c for c in refreshed(the_list) if c is not None and c.name == text), None))


# ---- What a reader reads


def read_texts(frame):
    """What a screen reader reads of what shows: each object's name, and its
    description where it says more than the name."""
    said = []
    for obj in showing(frame):
        name = (obj.name or "").strip()
        description = (obj.description or "").strip()
        if name:
            said.append((name, obj))
        if description and description != name:
            said.append((description, obj))
    return said


def check_nothing_read_twice(frame, where):
    said = read_texts(frame)
    for i, (text, obj) in enumerate(said):
        for other, other_obj in said[i + 1:]:
            check(text != other, "%s: %r is read twice (%s and %s)" % (where, text, role(obj), role(other_obj)))
            # A whole line of one text inside another is read twice too.
            shorter, longer = sorted((text, other), key=len)
            check(len(shorter) < 12 or shorter not in longer,
                  "%s: %r is read again inside %r" % (where, shorter, longer))


CLICKABLE = {"push button", "check box", "radio button", "list item", "toggle button"}


def check_every_control_presses(frame, where):
    for obj in showing(frame):
        check(role(obj) != "filler", "%s: an anonymous filler %r shows" % (where, obj.name))
        if role(obj) in CLICKABLE and enabled(obj):
            check(any(a in ("Press", "Toggle") for a in actions(obj)),
                  "%s: %s %r cannot be pressed (actions %s)" % (where, role(obj), obj.name, actions(obj)))


# ---- Events


class Events:
    """The events a screen reader hears, from the moment of listening."""

    def __init__(self, *kinds):
        self.heard = []
        self.kinds = kinds
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            self.heard.append((event.type, event.detail1, role(event.source), event.source.name, event.source))
        except Exception:  # an object gone before it was looked at
            pass

    def close(self):
        for kind in self.kinds:
            pyatspi.Registry.deregisterEventListener(self.hear, kind)


# ---- The walk


def main():
    frame = window()
    names = ENGLISH

    # The welcome screen: one way on, named by what it does and carrying
    # the welcome text, each text once.
    lets_go = find(frame, "push button", names[170])
    check(names[46].strip() in (lets_go.description or ""),
          "the welcome's button does not carry the welcome text: %r" % lets_go.description)
    buttons = sorted(b.name for b in showing(frame) if role(b) == "push button" and enabled(b))
    check(buttons == sorted([names[170], "Deutsch", "English"]),
          "the welcome screen offers the buttons %s, not the one to go on and the two flags" % buttons)
    check_nothing_read_twice(frame, "welcome screen")
    check_every_control_presses(frame, "welcome screen")

    act(lets_go)
    wardrobe_name = names[3]
    find(frame, "list", wardrobe_name)
    wait_for("the welcome text to go", lambda: lets_go not in showing(frame))
    check_nothing_read_twice(frame, "dressing panel")
    check_every_control_presses(frame, "dressing panel")

    # A wardrobe entry chosen through the bus runs the list's handler: the
    # put-on button names the item.
    act(entry(frame, wardrobe_name, "Red shoes"))
    dress = find(frame, "push button", starts="Red shoes ")
    act(dress)
    entry(frame, names[2], "Red shoes")

    # The figure dressed is stored as an outfit: the file holds it.
    outfit_name = find(frame, "text", names[40])
    outfit_name.queryEditableText().setTextContents("Walk")
    act(find(frame, "push button", names[43]))
    wait_for("the outfit in the outfit file",
             lambda: b"OUTFIT: Walk\r\nRed shoes\r\n" in read_file("Projects/Default.Outfit"))
    entry(frame, names[42], "Walk")

    # A message is told as it comes: the message line is a notification
    # that comes to show with the message as its name.
    events = Events("object:state-changed:showing")
    outfit_name.queryEditableText().setTextContents("Walk")
    act(find(frame, "push button", names[43]))  # the name is taken
    message = names[41]
    wait_for("the message line to tell %r" % message,
             lambda: any(kind.endswith("showing") and detail and obj_role == "notification" and name == message
                         for kind, detail, obj_role, name, _ in events.heard))

    # A playground arrow pressed through the bus nudges the item shown: its
    # disk button comes on.
    act(entry(frame, wardrobe_name, "Red shoes"))
    update = find(frame, "push button", names[78])
    check(not enabled(update), "the disk button is on before a nudge")
    act(find(frame, "push button", names[75]))
    wait_for("the disk button to come on after a nudge", lambda: enabled(update))

    # The question box is an alert named by the question, told as it shows,
    # with the focus on its No; No through the bus deletes nothing.
    data_before = read_file("Projects/Default.Data")
    events.heard.clear()
    act(find(frame, "push button", names[4]))
    question = names[80].replace("#NAME#", "Red shoes")
    alert = find(frame, "alert", question)
    wait_for("the question box to tell it shows",
             lambda: any(detail and obj_role == "alert" and name == question
                         for kind, detail, obj_role, name, _ in events.heard))
    no = wait_for("the focus on No", lambda: next((o for o in showing(alert)
                                                   if states(o).contains(pyatspi.STATE_FOCUSED)), None))
    check(role(no) == "push button" and no.name == names[57], "the focus is on %s %r, not No" % (role(no), no.name))
    check_nothing_read_twice(alert, "question box")
    act(no)
    wait_for("the question box to go", lambda: alert not in showing(frame))
    check(read_file("Projects/Default.Data") == data_before, "No deleted something")
    events.close()

    # The help box toggles through the bus, and the settings file says so.
    help_box = find(frame, "check box", names[15])
    before = read_file("Tavolin.ini")
    was_checked = states(help_box).contains(pyatspi.STATE_CHECKED)
    act(help_box, "Toggle")
    wait_for("the help box to toggle",
             lambda: states(help_box).contains(pyatspi.STATE_CHECKED) != was_checked)
    wait_for("the settings file to change", lambda: read_file("Tavolin.ini") != before)

    # A flag pressed through the bus switches the language.
    act(find(frame, "push button", "Deutsch"))
    find(frame, "list", GERMAN[3])
    wait_for("the German file in the settings", lambda: b"Tavolin_GER.txt" in read_file("Tavolin.ini"))
    check_every_control_presses(frame, "German dressing panel")

    # The other two panels, through their mode buttons.
    act(find(frame, "push button", GERMAN[37]))
    find(frame, "list", GERMAN[23])
    check_nothing_read_twice(frame, "import panel")
    check_every_control_presses(frame, "import panel")
    act(find(frame, "push button", GERMAN[36]))
    find(frame, "list", GERMAN[22])
    check_nothing_read_twice(frame, "project panel")
    check_every_control_presses(frame, "project panel")
    print("walk done: every step through the accessibility bus")


if __name__ == "__main__":
    try:
        main()
    except WalkFailed as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
