#!/usr/bin/env bash
# A screen reader finds Ostrel's windows and controls through AT-SPI: the
# index is a frame, the About box a frame whose pictures have names, a topic
# a link whose first action, Press, opens the tutor, Command1 a button
# described for a listener, the tutor's menu bar items menu items with their
# Alt keys, whose Press opens the menu, which is then in the tree too, as is
# the open system menu, and a Run box a dialog; a topic's description tells
# its progress. Runs in a session bus of its own (dbus-run-session).
# Usage: screen_reader.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

here=$(cd "$(dirname "$0")" && pwd)
# Checks that AT-SPI reads $1 for reading $2 of element $4 in window $3.
expect_reading() {
    local expected=$1 read
    shift
    # Debian's AT-SPI bindings belong to its own Python.
    read=$(/usr/bin/python3 "$here/atspi_read.py" "$@") || fail "AT-SPI: no $1 of \"$3\" in \"$2\""
    [ "$read" = "$expected" ] || fail "AT-SPI: the $1 of \"$3\" in \"$2\" reads \"$read\", not \"$expected\""
}

start_accessibility_bus
mkdir -p "$XDG_DATA_HOME/ostrel"
printf 'read Making Learning Interactive\nsolved first-box\n' >"$XDG_DATA_HOME/ostrel/progress"
start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "a topic's description says whether it was read and how many of its exercises are solved"
expect_reading "Read to the end." description "Multipage Dialog" "Making Learning Interactive"
expect_reading "Not read to the end yet. 1 of 1 exercise solved." description "Multipage Dialog" \
    "Starting to program in Basic"

step "the index is a frame; the About box a frame with named pictures"
expect_reading frame role "Multipage Dialog" ""
press_keys "$index" Return
about=$(wait_for_window "About Ostrel")
expect_reading frame role "About Ostrel" ""
expect_reading image role "About Ostrel" "Ostrel's icon"
expect_reading image role "About Ostrel" "Badge: Learn BASIC step by step"
press_keys "$about" Return
wait_until_gone "About Ostrel"

step "a topic is a link; its Press action opens the tutor"
expect_reading link role "Multipage Dialog" "Making Learning Interactive"
expect_reading Press press "Multipage Dialog" "Making Learning Interactive"
tutor=$(wait_for_window "Zeror Uvidozuvuz")
expect_reading frame role "Zeror Uvidozuvuz - Introduction" ""
expect_reading "The example program's own button: Run shows here what the program writes on it" \
    description "Zeror Uvidozuvuz - Introduction" "Command1"

step "the tutor's menu bar holds File and Help, with their Alt keys; Press opens File"
for menu in File Help; do
    expect_reading "menu item" role "Zeror Uvidozuvuz - Introduction" "$menu"
    expect_reading yes enabled "Zeror Uvidozuvuz - Introduction" "$menu"
    expect_reading "Alt+${menu:0:1}" shortcut "Zeror Uvidozuvuz - Introduction" "$menu"
done
expect_reading Press press "Zeror Uvidozuvuz - Introduction" "File"
wait_for_window "Ostrel" >/dev/null
expect_reading "menu item" role "Zeror Uvidozuvuz - Introduction" "Return to Index Tab"
xdotool key Escape
wait_until_gone "Ostrel"

step "the system menu, open, is in the tutor's tree with its items"
press_keys "$tutor" alt+space
wait_for_window "Ostrel" >/dev/null
expect_reading "menu item" role "Zeror Uvidozuvuz - Introduction" "Move"
xdotool key Escape
wait_until_gone "Ostrel"

step "a Run box is a dialog"
box=$(step_until_information_box "$tutor")
expect_reading dialog role "Information" ""
press_keys "$box" Return
wait_until_gone "Information"
press_keys "$index" Escape
expect_exit_code 0
