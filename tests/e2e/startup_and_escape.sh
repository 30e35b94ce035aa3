#!/usr/bin/env bash
# Start-up ends with the lesson index on the screen and the splash gone; Esc in
# the index ends the run with exit code 0.
# Usage: startup_and_escape.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

start_ostrel "$1"

step "the lesson index opens"
index=$(wait_for_window "Multipage Dialog")
window_shown "frmSplash" && fail "the splash is still shown"

step "its button column and notebook are aqua"
locate_client "$index" 551 377
take_screenshot
expect_pixel $((client_x + 511)) $((client_y + 250)) "0,255,255" "the button column"
expect_pixel $((client_x + 20)) $((client_y + 200)) "0,255,255" "the notebook page"

step "Esc ends the run"
press_keys "$index" Escape
expect_exit_code 0
