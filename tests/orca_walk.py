"""The window as Orca speaks it: keys only, pressed with xdotool, and what
Orca says read from the file that speech-dispatcher writes it into. Each
task of the window is done once and what is heard checked, in English and
in German.

Usage: orca_walk.py <data folder of the running program> <speech file>
"""

import os
import re
import subprocess
import sys
import time

DATA, SPEECH = sys.argv[1], sys.argv[2]
TIMEOUT = 15.0
QUIET = 0.5


class WalkFailed(Exception):
    pass


def texts(language_file):
    """Text n of a language file is its line n after the line's number."""
    with open(os.path.join(DATA, language_file), "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    return {n: (line.split(" ", 1)[1] if " " in line else "") for n, line in enumerate(lines, start=1)}


def said_since(mark):
    """What Orca said since mark, one line of text, and where it ends."""
    with open(SPEECH, "rb") as f:
        f.seek(mark)
        data = f.read()
    spoken = " ".join(line.split("|", 1)[-1] for line in data.decode("utf-8", "replace").splitlines())
    return re.sub(r"\s+", " ", spoken).strip(), mark + len(data)


def mark():
    return os.path.getsize(SPEECH)


def settle(start, timeout=TIMEOUT):
    """Waits until Orca has said something since start and then keeps
    quiet for a moment; returns what it said."""
    end = time.monotonic() + timeout
    size, changed = mark(), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.05)
        now = mark()
        if now != size:
            size, changed = now, time.monotonic()
        elif now > start and time.monotonic() - changed > QUIET:
            break
    return said_since(start)[0]


def press(*keys):
    start = mark()
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)
    return start


def hear(start, *wanted, what=""):
    """Waits until everything wanted is said since start (case ignored)."""
    end = time.monotonic() + TIMEOUT
    while True:
        spoken = said_since(start)[0]
        if all(w.lower() in spoken.lower() for w in wanted):
            return spoken
        if time.monotonic() > end:
            raise WalkFailed("%s: Orca did not say %r; it said %r" % (what or "after the keys", wanted, spoken))
        time.sleep(0.05)


def key_hears(key, *wanted):
    return hear(press(key), *wanted, what=key)


def tab_to(name, back=False, most=40):
    """Presses Tab until Orca names a control that begins with name."""
    heard = []
    for _ in range(most):
        spoken = settle(press("shift+Tab" if back else "Tab"))
        heard.append(spoken)
        if spoken.lower().startswith(name.lower()[:40]):
            return spoken
    raise WalkFailed("Tab never reached %r; Orca said %s" % (name, heard))


def not_twice(spoken, text, what):
    if spoken.lower().count(text.lower()) > 1:
        raise WalkFailed("%s: %r is said twice in %r" % (what, text, spoken))


def put_on_walk(t, first, second):
    # The welcome: its button is named by what it does, and its text is
    # read with it, without the line that points at the green tick.
    hear(0, t[170], t[46].strip()[:30], what="the welcome")
    not_twice(said_since(0)[0], t[46].strip()[:30], "the welcome")

    # Into the wardrobe, nothing chosen: the first Down chooses the first.
    key_hears("space", t[3])
    key_hears("Down", first)
    key_hears("Down", second)
    tab_to(second + " ")  # the put-on button names the item
    key_hears("space", t[171].replace("#NAME#", second))
    # Back in the wardrobe, the list names its chosen entry.
    spoken = tab_to(t[3][:20], back=True)
    if second.lower() not in spoken.lower():
        raise WalkFailed("Tab into the wardrobe named no chosen entry: %r" % spoken)
    key_hears("Up", first)
    tab_to(first + " ")
    key_hears("space", t[171].replace("#NAME#", first))

    # The worn list names the item just put on, chosen on top; Up chooses
    # the bottom layer, and a layer move and taking off are heard.
    spoken = tab_to(t[2][:20], back=True)
    if first.lower() not in spoken.lower():
        raise WalkFailed("Tab into the worn list named no chosen entry: %r" % spoken)
    key_hears("Up", second)
    tab_to(t[6][:20])
    key_hears("space", t[173].replace("#NAME#", second).replace("#NUMBER#", "2"))
    # The moved entry stays chosen: back in the list, Up chooses the
    # bottom layer and Delete takes it off.
    tab_to(t[2][:20], back=True)
    key_hears("Up", first)
    key_hears("Delete", t[172].replace("#NAME#", first))


def outfit_walk(t, outfit, worn):
    # Saving an outfit, and loading it as the only one, already chosen.
    tab_to(t[40][:20])
    subprocess.run(["xdotool", "type", "--delay", "30", outfit], check=True)
    key_hears("Return", t[175].replace("#NAME#", outfit))
    tab_to(t[42][:20], back=True)
    key_hears("Down", t[181].replace("#NAME#", outfit))
    # Taking all off; then Enter on the outfit already chosen puts it on again.
    tab_to(t[10].split("#NAME#")[0][:20])
    key_hears("space", t[174])
    spoken = tab_to(t[42][:20], back=True)
    if outfit.lower() not in spoken.lower():
        raise WalkFailed("Tab into the outfits named no chosen outfit: %r" % spoken)
    key_hears("Return", t[181].replace("#NAME#", outfit))


def share_walk(t):
    # The project list's menu by the menu key, its entries heard by the
    # arrows (Orca reads their closing dots as "dot dot dot").
    home = os.path.dirname(os.path.dirname(os.path.dirname(DATA)))
    archive = os.path.join(home, "Walk.zip")
    tab_to(t[22][:20])
    settle(press("Menu"), timeout=2)
    key_hears("Down", t[186].rstrip("."))
    key_hears("Down", t[187].rstrip("."))
    key_hears("Up", t[186].rstrip("."))
    # Shared through the save dialog, a name typed with its folder.
    key_hears("Return", t[186].rstrip("."))
    subprocess.run(["xdotool", "type", "--delay", "20", archive], check=True)
    key_hears("Return", t[189].replace("#NAME#", "Default"))
    if not os.path.exists(archive):
        raise WalkFailed("nothing was shared")
    # Opened again: its name is taken, so the question proposes another,
    # which Enter takes; Ctrl+Z takes the doll out again.
    tab_to(t[22][:20])
    settle(press("Menu"), timeout=2)
    key_hears("Down", t[186].rstrip("."))
    key_hears("Down", t[187].rstrip("."))
    key_hears("Return", t[187].rstrip("."))
    subprocess.run(["xdotool", "type", "--delay", "20", archive], check=True)
    key_hears("Return", t[199].replace("#NAME#", "Default").replace("#PROJECT#", "Default 2")[:40])
    key_hears("Return", t[190].replace("#NAME#", "Default 2"))
    if not os.path.exists(os.path.join(DATA, "Projects", "Default 2.Project")):
        raise WalkFailed("the shared doll was not added")
    start = press("ctrl+z")
    end = time.monotonic() + TIMEOUT
    while os.path.exists(os.path.join(DATA, "Projects", "Default 2.Project")):
        if time.monotonic() > end:
            raise WalkFailed("Ctrl+Z left the shared doll in; Orca said %r" % said_since(start)[0])
        time.sleep(0.05)


def main():
    english, german = texts("Tavolin_ENG.txt"), texts("Tavolin_GER.txt")
    hear(0, "Screen reader on", what="Orca's start")
    put_on_walk(english, "Denim jacket", "Pleated skirt")
    outfit_walk(english, "Walk", "Pleated skirt")
    share_walk(english)

    # The question box: asked and answered by keys; the focus goes back to
    # the wardrobe, and the deletion is heard.
    tab_to(english[3][:20], back=True)
    key_hears("Down", "Pleated skirt")
    tab_to(english[4][:20])
    question = english[80].replace("#NAME#", "Pleated skirt")
    spoken = key_hears("space", question[:40], english[57])
    not_twice(spoken, question[:40], "the question")
    key_hears("Tab", english[31])
    key_hears("space", english[180].replace("#NAME#", "Pleated skirt"), english[3][:20])
    # Undone, the item is back and chosen in the wardrobe, which has the
    # focus.
    key_hears("ctrl+z", "Pleated skirt")
    # Renaming in place: the box is named as it opens, with the name in it;
    # Escape leaves the item as it was and the wardrobe speaks again.
    key_hears("F2", english[58], "Pleated skirt")
    key_hears("Escape", "Pleated skirt")

    # The import panel: the step options by Tab and arrows, the key
    # colours as toggles, heard when chosen.
    tab_to(english[37][:20])
    key_hears("space", english[184])
    tab_to("1 Pixel")
    key_hears("Down", "5 Pixel")
    key_hears("Down", "10 Pixel")
    tab_to(english[72][:20])
    key_hears("space", english[176].replace("#NAME#", "WHITE"))

    # The language, heard in its own words; then the German window.
    tab_to("Deutsch")
    key_hears("space", german[185])
    # Each control in German, its tooltip not said twice.
    tab_to(german[35][:20])
    key_hears("space", german[182])
    tab_to(german[3][:20])
    key_hears("Home", "Denim jacket")
    tab_to("Denim jacket ")
    key_hears("space", german[171].replace("#NAME#", "Denim jacket"))
    # The project list's menu in German.
    tab_to(german[22][:20])
    settle(press("Menu"), timeout=2)
    key_hears("Down", german[186].rstrip("."))
    key_hears("Down", german[187].rstrip("."))
    key_hears("Escape", german[22][:20])
    print("orca walk done: every task heard through Orca")


if __name__ == "__main__":
    try:
        main()
    except WalkFailed as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
