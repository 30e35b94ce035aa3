#!/usr/bin/env bash
# The About box and help with real X input: Enter in the lesson index opens the
# About box, Esc leaves it open, F1 there opens the help window at the About
# box's topic, a window of Ostrel's own with its sizeable frame and active
# caption even with no window manager; Alt+F4 closes the help alone, Enter
# closes the box. The index's Help button opens the help at its contents,
# titled "Ostrel Help" once; Esc closes it, and Esc in the index ends the run.
# Usage: about_and_help.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "Enter in the index opens the About box"
press_keys "$index" Return
about=$(wait_for_window "About Ostrel")

step "Esc leaves it open; F1 there opens the help at its topic, with Ostrel's caption"
# The keys arrive in order, so the help window shows only after Esc was handled.
press_keys "$about" Escape F1
help=$(wait_for_window "Ostrel Help - The About Box")
window_shown "About Ostrel" || fail "Esc closed the About box"
# The caption starts inside the 4-pixel sizeable frame: navy while active, its
# text white.
locate_window "$help"
wait_for_pixel $((window_x + 6)) $((window_y + 6)) "0,0,128" "the help window's active caption"
expect_pixel $((window_x + 1)) $((window_y + 100)) "255,255,255" "the help window's frame"

step "Alt+F4 closes the help alone; Enter closes the About box"
press_keys "$help" alt+F4
wait_until_gone "Ostrel Help - The About Box"
window_shown "About Ostrel" || fail "Alt+F4 in the help window closed the About box"
press_keys "$about" Return
wait_until_gone "About Ostrel"

step "Help in the index opens the contents, titled once; Esc closes it"
# Help is the stop of Shift+Tab before About, which has the focus again.
press_keys "$index" shift+Tab Return
help=$(wait_for_window "Ostrel Help")
press_keys "$help" Escape
wait_until_gone "Ostrel Help"

step "Esc in the index ends the run"
press_keys "$index" Escape
expect_exit_code 0
