"""Looks at Ostrel through AT-SPI, as a screen reader does, and checks one
thing; exits non-zero with a message when it does not hold.

Usage: atspi_check.py window ROLE NAME        a window NAME (a trailing * matches
                                              the start) of this role is shown
       atspi_check.py has WINDOW ROLE NAME [DESCRIPTION]
                                              the window holds an element of this
                                              role and name (and description)
       atspi_check.py follow WINDOW NAME      the window's link NAME offers Press
                                              first; it is done
"""
import sys
import time

import pyatspi

TRIES = 100  # 20 s in steps of 0.2 s


def matches(name, pattern):
    if pattern.endswith("*"):
        return (name or "").startswith(pattern[:-1])
    return name == pattern


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Ostrel":
            return app
    return None


def window(pattern):
    app = application()
    if app is None:
        return None
    for child in app:
        if child is not None and matches(child.name, pattern) and \
                child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name):
    for element in descendants(node):
        if element.getRoleName() == role and element.name == name:
            return element
    return None


def wait_for(what, look):
    for _ in range(TRIES):
        try:
            found = look()
        except Exception:  # the tree changes while it is read
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: no {what} within 20 s")


def main(args):
    command = args[0]
    if command == "window":
        role, pattern = args[1:3]
        shown = wait_for(f"window {pattern!r}", lambda: window(pattern))
        if shown.getRoleName() != role:
            sys.exit(f"FAIL: window {shown.name!r} is a {shown.getRoleName()}, not a {role}")
    elif command == "has":
        pattern, role, name = args[1:4]
        element = wait_for(f"{role} {name!r} in {pattern!r}",
                           lambda: find(window(pattern), role, name))
        if len(args) > 4 and element.description != args[4]:
            sys.exit(f"FAIL: {name!r} is described as {element.description!r}")
    elif command == "follow":
        pattern, name = args[1:3]
        link = wait_for(f"link {name!r} in {pattern!r}",
                        lambda: find(window(pattern), "link", name))
        action = link.queryAction()
        if action.nActions == 0 or action.getName(0) != "Press":
            sys.exit(f"FAIL: the link {name!r} does not offer Press first")
        action.doAction(0)
    else:
        sys.exit(f"unknown check {command}")


main(sys.argv[1:])
