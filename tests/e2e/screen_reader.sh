#!/usr/bin/env bash
# A screen reader finds Ostrel's windows and controls through AT-SPI, in a
# session bus of its own with the accessibility bus running: the index is a
# frame, the About box a frame whose pictures have names, a topic a link that
# the reader can follow to open the tutor, Command1 a button described for a
# listener, and a Run box a dialog.
# Usage: screen_reader.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

here=$(cd "$(dirname "$0")" && pwd)
# Debian's AT-SPI bindings belong to its own Python.
check() { /usr/bin/python3 "$here/atspi_check.py" "$@" || fail "AT-SPI: $*"; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_launcher=$!
trap 'kill "$bus_launcher" 2>/dev/null || true; cleanup' EXIT
# Qt serves AT-SPI when a screen reader asks for it, or always with this set.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "the index is a frame; the About box a frame with named pictures"
check window frame "Multipage Dialog"
press_keys "$index" Return
about=$(wait_for_window "About Ostrel")
check window frame "About Ostrel"
check has "About Ostrel" image "Ostrel's icon"
check has "About Ostrel" image "Badge: Learn BASIC step by step"
press_keys "$about" Return
wait_until_gone "About Ostrel"

step "a topic is a link; following it opens the tutor"
check follow "Multipage Dialog" "Making Learning Interactive"
tutor=$(wait_for_window "Zeror Uvidozuvuz")
check window frame "Zeror Uvidozuvuz*"
check has "Zeror Uvidozuvuz*" "push button" "Command1" \
    "The example program's own button: Run shows here what the program writes on it"

step "a Run box is a dialog"
box=$(step_until_information_box "$tutor")
check window dialog "Information"
press_keys "$box" Return
wait_until_gone "Information"
press_keys "$index" Escape
expect_exit_code 0
