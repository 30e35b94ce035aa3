#!/usr/bin/env bash
# The Try It Yourself window grows for the learner: Ctrl+plus makes the
# program's text larger, and a double click on the caption maximises the
# window, whose editor then reaches across and down the screen.
# Usage: tryit_window_grows.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"

# Prints the width and height of the dark text in the editor of the Try It
# Yourself window, line numbers included, as "WIDTH HEIGHT".
editor_text_size() {
    locate_client "$tryit" 600 440
    take_screenshot
    convert "$shot_dir/screen.png" -crop "588x240+$((client_x + 6))+$((client_y + 37))" +repage \
        -colorspace gray -threshold 50% -negate -trim -format "%w %h" info:
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "a line is typed into a new program"
open_new_program "$index"
type_lines "$tryit" "MsgBox \"Hello\""
read -r width height <<<"$(editor_text_size)"

step "Ctrl+plus makes the text larger"
press_keys "$tryit" ctrl+plus
for _ in $(seq 20); do
    read -r larger_width larger_height <<<"$(editor_text_size)"
    [ "$larger_width" -gt "$width" ] && [ "$larger_height" -gt "$height" ] && break
    sleep 0.2
done
[ "$larger_width" -gt "$width" ] && [ "$larger_height" -gt "$height" ] ||
    fail "the text is ${larger_width}x$larger_height after Ctrl+plus, ${width}x$height before"

step "a double click on the caption maximises the window"
locate_window "$tryit"
xdotool mousemove --sync $((window_x + 150)) $((window_y + 10)) click --repeat 2 --delay 80 1
wait_for_geometry "$tryit" "0,0,1024,768" "a double click on the caption"

step "the editor reaches the right of the screen and far down it"
# Two points near the right edge, one high and one low in the editor's white.
wait_for_pixel 1000 200 "255,255,255" "the editor near the right edge of the screen"
wait_for_pixel 1000 450 "255,255,255" "the editor far down the screen"

press_keys "$index" Escape
expect_exit_code 0
