#!/usr/bin/env bash
# Stepping through a program in the Try It Yourself window, with real keys and
# a real click, read back as a screen reader reads it: F6 in the index opens
# the window, a small program with a loop is typed in, a click in the
# line-number margin sets a breakpoint inside the loop, a blank line typed
# above the program takes the breakpoint down with its line, F5 runs to it and
# F8 steps three times. After each pause the editor's description names the line
# about to run and the variables pane lists the loop's variables, the changed
# ones starred; both are read through AT-SPI.
# Runs in a session bus of its own (dbus-run-session).
# Usage: stepping_in_try_it.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

here=$(cd "$(dirname "$0")" && pwd)
# Prints the description or the text ($1) of the element named $2 in the Try
# It Yourself window, read through AT-SPI. Debian's AT-SPI bindings belong to
# its own Python.
read_accessible() {
    /usr/bin/python3 "$here/atspi_read.py" "$1" "Try It Yourself" "$2" || fail "AT-SPI: no $1 of $2"
}

# Reads, up to 40 times a quarter of a second apart, until the editor says it is paused before line $1 and the
# variables pane holds every line that follows, as AT-SPI reads them.
expect_pause() {
    local line=$1 described="" variables="" wanted missing
    shift
    for _ in $(seq 40); do
        described=$(read_accessible description Program)
        variables=$(read_accessible text Variables)
        missing=""
        for wanted in "$@"; do
            grep -qxF -- "$wanted" <<<"$variables" || missing=$wanted
        done
        [ "$described" = "Paused before line $line" ] && [ -z "$missing" ] && return 0
        sleep 0.25
    done
    fail "the editor is described as \"$described\" (expected \"Paused before line $line\")," \
        "and the variables pane reads \"$variables\"${missing:+ without \"$missing\"}"
}

# Prints the screen row in the middle of the number of line $1 in the editor's
# margin, waiting up to 10 s until it is drawn. The margin begins just inside
# the editor, at 6, 37 of the client area, and its numbers stand within its
# first 34 columns; each number is a band of rows with dark pixels, and the
# bands lie a few blank rows apart.
margin_line_y() {
    local line=$1 top middle
    locate_client "$tryit" 600 440
    top=$((client_y + 37 + 3))
    for _ in $(seq 50); do
        take_screenshot
        middle=$(convert "$shot_dir/screen.png" -crop "30x264+$((client_x + 6 + 4))+$top" +repage \
            -colorspace gray -negate -threshold 20% -scale 1x264! -depth 8 txt:- |
            awk -F'[,:]' 'NR > 1 && !/gray\(0\)/ { print $2 }' |
            awk -v wanted="$line" '
                NR == 1 || $1 > last + 3 { bands++; first = $1 }
                { last = $1 }
                bands == wanted { middle = int((first + last) / 2) }
                END { if (bands > wanted) print middle }')
        if [ -n "$middle" ]; then
            echo $((top + middle))
            return 0
        fi
        sleep 0.2
    done
    fail "the margin shows no number for line $line"
}

# A fresh place for the learner's edits and breakpoints.
export XDG_DATA_HOME="$shot_dir/data"
start_accessibility_bus
start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "F6 opens the Try It Yourself window, where the program is typed"
open_new_program "$index"
program=(
    "Sub Form_Load()"
    "Dim i As Integer"
    "Dim total As Integer"
    "For i = 1 To 5"
    "total = total + i"
    "Next i"
    "End Sub"
)
xdotool windowfocus --sync "$tryit"
for line in "${program[@]}"; do
    # xdotool types a newline as a key the editor does not take; Enter is
    # pressed on its own, and the editor indents the next line itself.
    [ "$line" = "${program[0]}" ] || xdotool key Return
    xdotool type --delay 20 -- "$line"
done
typed=""
for _ in $(seq 40); do
    typed=$(read_accessible text Program | sed 's/^ *//')
    [ "$typed" = "$(printf '%s\n' "${program[@]}")" ] && break
    sleep 0.25
done
[ "$typed" = "$(printf '%s\n' "${program[@]}")" ] || fail "the editor holds: $typed"

step "a click in the margin beside line 5, inside the loop, sets a breakpoint there"
line_y=$(margin_line_y 5)
locate_client "$tryit" 600 440
click_at $((client_x + 6 + 8)) "$line_y"

step "a blank line typed at the top moves the breakpoint down with its line, to 6"
press_keys "$tryit" ctrl+Home Return

step "F5 runs to the breakpoint: i is 1 and total still 0"
press_keys "$tryit" F5
expect_pause 6 "  i (Integer) = 1" "  total (Integer) = 0"

step "F8 steps to Next i after total became 1"
press_keys "$tryit" F8
expect_pause 7 "* total (Integer) = 1" "  i (Integer) = 1"

step "F8 goes round the loop: i is 2"
press_keys "$tryit" F8
expect_pause 6 "* i (Integer) = 2" "  total (Integer) = 1"

step "F8 again: total is 1 + 2 = 3, starred as changed"
press_keys "$tryit" F8
expect_pause 7 "* total (Integer) = 3" "  i (Integer) = 2"

step "Esc stops the program, and Esc in the index ends the run"
press_keys "$tryit" Escape
described=""
for _ in $(seq 40); do
    described=$(read_accessible description Program)
    [[ $described != Paused* ]] && break
    sleep 0.25
done
[[ $described != Paused* ]] || fail "Esc left the editor described as \"$described\""
press_keys "$index" Escape
expect_exit_code 0
