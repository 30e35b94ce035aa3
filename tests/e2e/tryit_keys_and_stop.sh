#!/usr/bin/env bash
# A running program never takes Ostrel's keys or its Stop away: with the
# program's own form holding the keyboard, Esc ends an endless loop; and while
# one of the boxes of a MsgBox loop is open, a click on Stop in the Try It
# Yourself window closes the box and ends the program, with no box after it.
# Usage: tryit_keys_and_stop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "an endless loop is typed into a new program and run"
open_new_program "$index"
type_lines "$tryit" "Sub Form_Load()" "    Do: Loop" "End Sub"
press_keys "$tryit" F5
form=$(wait_for_window "Form1")

step "Esc, pressed while the program's form has the keyboard, stops it"
press_keys "$form" Escape
wait_until_gone "Form1"
wait_for_output "$tryit" "The program was stopped." >/dev/null

step "a loop of a hundred boxes runs; its first box comes up"
# Reading the output pane put the focus there: a click gives it back to the
# editor, which starts at 6, 37 of the client area.
locate_client "$tryit" 600 440
click_at $((client_x + 300)) $((client_y + 37 + 100))
press_keys "$tryit" ctrl+a Delete
type_lines "$tryit" "Sub Form_Load()" "    Dim i As Integer" "    For i = 1 To 100" "        MsgBox i" "    Next" "End Sub"
press_keys "$tryit" F5
wait_for_window "Information" >/dev/null

step "a click on Stop, with the box open, closes it and ends the program"
# Stop is the second button of the row at the top of the client area.
locate_client "$tryit" 600 440
click_at $((client_x + 102 + 45)) $((client_y + 6 + 12))
wait_until_gone "Information"
wait_until_gone "Form1"
wait_for_output "$tryit" "The program was stopped." >/dev/null
sleep 1
window_shown "Information" && fail "another box of the loop came up after Stop"

step "Esc in the index ends the run"
press_keys "$index" Escape
expect_exit_code 0
