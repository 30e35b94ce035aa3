#!/usr/bin/env bash
# The editor of the Try It Yourself window helps with real keys: End If and
# End Sub typed after indented lines move back under their openers, Alt with
# a letter types nothing, Ctrl+F finds a line's text and Esc gives the keys
# back to the code, where typing replaces what was found, Ctrl+/ comments a
# line out and back in, and Ctrl+Tab leaves the editor for the Run button,
# which Space then presses: the program's box shows what was typed.
# Usage: tryit_editor_keys.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"

# Waits up to 10 s until the editor of window $1 holds the lines that follow.
expect_program() {
    local id=$1 shown="" wanted
    shift
    wanted=$(printf '%s\n' "$@")
    wanted=${wanted%$'\n'}
    for _ in $(seq 20); do
        shown=$(tryit_program "$id")
        [ "$shown" = "$wanted" ] && return 0
        sleep 0.5
    done
    fail "the editor holds: $shown"
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "F6 in the index opens the Try It Yourself window; a program is typed line by line"
open_new_program "$index"
xdotool windowfocus --sync "$tryit"
first=1
for line in "Sub Form_Load()" "If 1 < 2 Then" "x = 1" "End If" "End Sub"; do
    # Enter is pressed on its own; the editor indents the next line itself.
    [ -n "$first" ] || xdotool key Return
    first=""
    xdotool type --delay 20 -- "$line"
done
expect_program "$tryit" "Sub Form_Load()" "   If 1 < 2 Then" "      x = 1" "   End If" "End Sub"

step "Alt+B and Alt+Q type nothing"
press_keys "$tryit" alt+b alt+q
expect_program "$tryit" "Sub Form_Load()" "   If 1 < 2 Then" "      x = 1" "   End If" "End Sub"

step "Ctrl+F finds x = 1, Esc goes back to the code, and typing replaces it"
press_keys "$tryit" ctrl+Home ctrl+f
xdotool type --delay 20 -- "x = 1"
xdotool key --delay 50 Return Escape
xdotool type --delay 20 -- "MsgBox 42"
expect_program "$tryit" "Sub Form_Load()" "   If 1 < 2 Then" "      MsgBox 42" "   End If" "End Sub"

step "Ctrl+/ comments the line out, and again back in"
# Reading the program selected all of it: the caret goes back to line 3.
press_keys "$tryit" ctrl+Home Down Down ctrl+slash
expect_program "$tryit" "Sub Form_Load()" "   If 1 < 2 Then" "      ' MsgBox 42" "   End If" "End Sub"
press_keys "$tryit" ctrl+Home Down Down ctrl+slash
expect_program "$tryit" "Sub Form_Load()" "   If 1 < 2 Then" "      MsgBox 42" "   End If" "End Sub"

step "Ctrl+Tab leaves the editor for Run, which Space presses"
press_keys "$tryit" ctrl+Tab space
message=$(read_box "Information")
[ "$message" = 42 ] || fail "the box reads \"$message\", not 42"

press_keys "$index" Escape
expect_exit_code 0
