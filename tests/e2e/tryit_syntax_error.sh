#!/usr/bin/env bash
# A syntax error is shown on its line: F5 on a program whose third line lacks
# a closing bracket runs nothing, marks that line of the editor in red, puts
# the caret on it and names its line and column in the output pane.
# Usage: tryit_syntax_error.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
wrong_line="    Total = (2 + 3"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "a program with a syntax error on line 3 is typed into the Try It Yourself window"
open_new_program "$index"
type_lines "$tryit" "Sub Form_Load()" "    Dim Total As Integer" "$wrong_line" "    MsgBox Total" "End Sub"

step "F5 marks line 3 in red and runs nothing"
press_keys "$tryit" F5
# The mark spans the editor's width, which starts at 6, 37 of the client area.
locate_client "$tryit" 600 440
locate_colour "255,200,200" mark 40x4
[ "$mark_left" -gt "$client_x" ] && [ "$mark_right" -lt $((client_x + 600)) ] ||
    fail "the red mark is outside the editor, from x $mark_left to $mark_right"
line_height=$((mark_bottom - mark_top + 4))
line=$(((mark_top - client_y - 37) / line_height + 1))
[ "$line" -eq 3 ] || fail "the red mark is on line $line, at y $mark_top and $line_height pixels high"
window_shown "Form1" && fail "a program with a syntax error was run"

step "the caret is on line 3: Home, then Shift+End, selects that line"
press_keys "$tryit" Home shift+End
for _ in $(seq 20); do
    [ "$(primary_selection)" = "$wrong_line" ] && break
    sleep 0.2
done
[ "$(primary_selection)" = "$wrong_line" ] || fail "the caret's line reads \"$(primary_selection)\""

step "the output pane names line 3 and its column"
wait_for_output "$tryit" "Line 3, column " >/dev/null

press_keys "$index" Escape
expect_exit_code 0
