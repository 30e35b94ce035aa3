#!/usr/bin/env bash
# A click on the first topic opens the tutor window;
# File > Exit Ostrel there ends the whole run with exit code 0.
# Usage: topic_opens_tutor.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "click on \"About Ostrel\""
# The topic's label sits at 16, 40 in the group box at 56, 32 of the page.
locate_client "$index" 551 377
click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 40 + 6))
# The gradient caption paints the section's page name; the window system keeps
# the title the window had when the caption took over.
tutor=$(wait_for_window "Zeror Uvidozuvuz")
window_shown "Multipage Dialog" || fail "the lesson index went away"

step "File > Exit Ostrel ends the run"
# "File" is the first item of the menu bar, below the caption bar; its menu
# pops up as a window of its own, where x picks "E&xit Ostrel".
locate_window "$tutor"
click_at $((window_x + 14)) $((window_y + 31))
wait_for_window "Ostrel" >/dev/null
xdotool key x
expect_exit_code 0
