#!/usr/bin/env bash
# Ostrel takes no command line, so Qt's own options on it change nothing: a
# style sheet that would paint every widget red leaves the index aqua.
# Usage: ignores_command_line.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

sheet="$shot_dir/red.qss"
echo '* { background-color: red; }' >"$sheet"
start_ostrel "$1" -stylesheet "$sheet" -reverse

step "the lesson index keeps its colours"
index=$(wait_for_window "Multipage Dialog")
locate_client "$index" 551 377
take_screenshot
expect_pixel $((client_x + 511)) $((client_y + 250)) "0,255,255" "the button column"
expect_pixel $((client_x + 20)) $((client_y + 200)) "0,255,255" "the notebook page"
press_keys "$index" Escape
expect_exit_code 0
