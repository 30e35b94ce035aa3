#!/usr/bin/env bash
# A program that never ends cannot hold Ostrel: Do: Loop runs in its form,
# Esc in the Try It Yourself window stops it, closes the form and says so in
# the output pane; run again, it is still looping when Esc in the index ends
# the whole run, with exit code 0 within a few seconds.
# Usage: tryit_stop_endless_loop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "an endless loop is typed into the Try It Yourself window"
open_new_program "$index"
type_lines "$tryit" "Sub Form_Load()" "    Do: Loop" "End Sub"

step "F5 runs it; its form appears and stays"
press_keys "$tryit" F5
wait_for_window "Form1" >/dev/null

step "Esc stops it: the form closes and the output pane says so"
press_keys "$tryit" Escape
wait_until_gone "Form1"
wait_for_output "$tryit" "The program was stopped." >/dev/null

step "run again, the loop does not keep Esc in the index from ending the run"
press_keys "$tryit" F5
wait_for_window "Form1" >/dev/null
press_keys "$index" Escape
expect_exit_code 0 5
