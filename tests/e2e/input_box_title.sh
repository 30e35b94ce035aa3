#!/usr/bin/env bash
# An input box is as wide as its title, as a message box is: a program of the
# learner's own shows a message box, then an input box, both under the same
# long title, and the input box's caption shows the title as wide as the
# message box's does, within a few pixels (cut short, it would end in an
# ellipsis well before).
# Both boxes stand centred over the program's form, which they belong to.
# Usage: input_box_title.sh path/to/ostrel bare|openbox
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
title="A title long enough to need a wider input box here"

# Prints the width of the white title text in the caption of the box $1, 3
# pixels in from its dialog frame.
title_width() {
    local box
    locate_window "$1"
    take_screenshot
    box=$(convert "$shot_dir/screen.png" -crop "$((window_width - 30))x16+$((window_x + 3))+$((window_y + 3))" \
        +repage -fuzz "$colour_fuzz" -fill black +opaque white -format "%@" info:)
    [[ $box =~ ^([0-9]+)x ]] || fail "no title in the caption of \"$2\" ($box)"
    echo "${BASH_REMATCH[1]}"
}

# Checks that the window $1 stands centred over the window $2, within 2
# pixels each way; $3 names it.
expect_centred_over() {
    local x y
    locate_window "$2"
    x=$((window_x + window_width / 2)) y=$((window_y + window_height / 2))
    locate_window "$1"
    local dx=$((window_x + window_width / 2 - x)) dy=$((window_y + window_height / 2 - y))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
        fail "$3 is centred $dx,$dy pixels off the program's form's centre"
}

# Waits until the title of the box $1 is painted (its caption active), then
# prints its width.
painted_title_width() {
    locate_window "$1"
    wait_for_pixel $((window_x + window_width - 5)) $((window_y + 11)) "0,0,128" \
        "the right end of the active caption of \"$2\""
    title_width "$1" "$2"
}

start_ostrel_on "$1" "$2"
index=$(wait_for_window "Multipage Dialog")

step "a program asks twice under one long title: first a message box"
open_new_program "$index"
type_lines "$tryit" "Sub Form_Load()" "    MsgBox \"Go on.\", 0, \"$title\"" \
    "    Form1.Caption = InputBox(\"Your name?\", \"$title\")" "End Sub"
press_keys "$tryit" F5
box=$(wait_for_window "$title")
form=$(wait_for_window "Form1")
message_width=$(painted_title_width "$box" "the message box")
expect_centred_over "$box" "$form" "the message box"
press_keys "$box" Return

step "then an input box, whose caption shows the title as wide"
for _ in $(seq 100); do
    input=$(find_window "$title")
    [ -n "$input" ] && [ "$input" != "$box" ] && break
    sleep 0.1
done
[ -n "$input" ] && [ "$input" != "$box" ] || fail "no input box after the message box"
input_width=$(painted_title_width "$input" "the input box")
# The same text drawn whole may differ by a pixel or two at its ends; a title
# cut short ends in an ellipsis, tens of pixels shorter.
[ "$input_width" -ge $((message_width - 4)) ] ||
    fail "the input box shows $input_width pixels of its title, the message box $message_width"
expect_centred_over "$input" "$form" "the input box"

step "Enter answers the input box; Esc in the index ends the run"
press_keys "$input" K i m Return
wait_until_gone "$title"
press_keys "$index" Escape
expect_exit_code 0
