#!/usr/bin/env bash
# The About box and help with real X input: Enter in the lesson index opens the
# About box, Esc leaves it open, F1 there opens the help window at the About
# box's topic, Enter closes the box, and Esc in the index ends the run.
# Usage: about_and_help.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "Enter in the index opens the About box"
press_keys "$index" Return
about=$(wait_for_window "About Ostrel")

step "Esc leaves it open; F1 there opens the help at its topic"
# The keys arrive in order, so the help window shows only after Esc was handled.
press_keys "$about" Escape F1
wait_for_window "Ostrel Help - The About Box" >/dev/null
window_shown "About Ostrel" || fail "Esc closed the About box"

step "Enter closes the About box; Esc in the index ends the run"
press_keys "$about" Return
wait_until_gone "About Ostrel"
press_keys "$index" Escape
expect_exit_code 0
