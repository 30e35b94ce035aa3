"""Reads one thing of Ostrel's through AT-SPI, as a screen reader does, and
prints it. The element is found by its accessible name in the shown window of
that title; the script waits up to 20 s for it and exits non-zero with a
message when it does not come.

Usage: atspi_read.py description WINDOW NAME   the element's description
       atspi_read.py text WINDOW NAME          the element's text
       atspi_read.py role WINDOW NAME          the element's role ("frame", "link"...)
       atspi_read.py enabled WINDOW NAME       "yes" or "no"
       atspi_read.py shortcut WINDOW NAME      the keys of its first action ("Alt+F")
       atspi_read.py press WINDOW NAME         the name of the element's first
                                               action, which is then done
An empty NAME stands for the window itself.
"""
import sys
import time

import pyatspi

TRIES = 100  # 20 s in steps of 0.2 s


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Ostrel":
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def element(title, name):
    app = application()
    if app is None:
        return None
    for window in app:
        if window is not None and window.name == title and showing(window):
            if not name:
                return window
            for candidate in descendants(window):
                if candidate.name == name and showing(candidate):
                    return candidate
    return None


def read(what, found):
    if what == "description":
        return found.description
    if what == "text":
        return found.queryText().getText(0, -1)
    if what == "role":
        return found.getRoleName()
    if what == "enabled":
        return "yes" if found.getState().contains(pyatspi.STATE_ENABLED) else "no"
    if what == "shortcut":
        return found.queryAction().getKeyBinding(0)
    if what == "press":
        action = found.queryAction()
        first = action.getName(0) if action.nActions > 0 else ""
        if first:
            action.doAction(0)
        return first
    sys.exit(f"unknown reading {what}")


def main(args):
    what, title, name = args
    for _ in range(TRIES):
        try:  # the tree changes while it is read
            found = element(title, name)
            if found is not None:
                print(read(what, found))
                return
        except Exception:
            pass
        time.sleep(0.2)
    sys.exit(f"FAIL: no element named {name!r} in {title!r} within 20 s")


main(sys.argv[1:])
