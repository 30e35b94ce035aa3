#!/usr/bin/env bash
# A program of one's own becomes a file: typed into a new program, Ctrl+S
# asks for a name and writes a .bas file; started again with that file on its
# command line, as a file manager starts it, Ostrel opens the program in the
# Try It Yourself window.
# Usage: tryit_program_file.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
file="$shot_dir/Guess the number.bas"
program=("Sub Form_Load()" "    MsgBox \"Hello from Ostrel\"" "End Sub")

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "a program is typed into a new program"
open_new_program "$index"
type_lines "$tryit" "${program[@]}"

step "Ctrl+S asks for a name; the name typed there saves the program"
press_keys "$tryit" ctrl+s
dialog=$(wait_for_window "Save the Program As")
xdotool windowfocus --sync "$dialog"
xdotool key ctrl+a
xdotool type --delay 20 -- "$file"
xdotool key Return
for _ in $(seq 50); do
    [ -f "$file" ] && break
    sleep 0.1
done
[ -f "$file" ] || fail "no file was written at $file"
[ "$(cat "$file")" = "$(printf '%s\n' "${program[@]}")" ] || fail "the file holds: $(cat "$file")"

step "Esc in the index ends the run"
press_keys "$index" Escape
expect_exit_code 0

step "started with the file, Ostrel opens it in the Try It Yourself window"
start_ostrel "$1" "$file"
tryit=$(wait_for_window "Try It Yourself")
shown=$(tryit_program "$tryit")
[ "$shown" = "$(printf '%s\n' "${program[@]}")" ] || fail "the editor holds: $shown"

step "F5 runs it and shows its box"
press_keys "$tryit" F5
message=$(read_box "Information")
[ "$message" = "Hello from Ostrel" ] || fail "the box reads \"$message\""
index=$(wait_for_window "Multipage Dialog")
press_keys "$index" Escape
expect_exit_code 0
