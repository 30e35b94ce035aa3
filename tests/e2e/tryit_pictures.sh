#!/usr/bin/env bash
# The learner's form draws and plays, with real keys and clicks: a program
# typed into the Try It Yourself window draws a red box in Form_Load, which is
# on the form when it shows; Timer1 moves a magenta block (two screenshots
# differ where it moved); the right arrow key moves a green block; a click on
# the form runs Form_MouseDown with the click's place, then Form_Click, and a
# click on Command1 runs Command1_Click and not Form_Click (each event draws a
# mark of its own).
# Usage: tryit_pictures.sh path/to/ostrel [screenshot of a small game]
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
program=(
    "Dim T As Integer, K As Integer, C As Integer"
    "Sub Form_Load()"
    "ScaleMode = vbPixels"
    "Line (10, 10)-(60, 60), vbRed, BF"
    "Timer1.Interval = 150"
    "End Sub"
    "Sub Timer1_Timer()"
    "Line (T, 100)-(T + 19, 120), BackColor, BF"
    "T = (T + 20) Mod 400"
    "Line (T, 100)-(T + 19, 120), vbMagenta, BF"
    "End Sub"
    "Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)"
    "If KeyCode <> vbKeyRight Then Exit Sub"
    "Line (K, 150)-(K + 19, 170), BackColor, BF"
    "K = K + 100"
    "Line (K, 150)-(K + 19, 170), vbGreen, BF"
    "End Sub"
    "Sub Form_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)"
    "If Button = vbLeftButton Then Line (X - 5, Y - 5)-(X + 5, Y + 5), vbYellow, BF"
    "End Sub"
    "Sub Form_Click()"
    "C = C + 1"
    "Line (C * 30, 300)-(C * 30 + 20, 320), vbCyan, BF"
    "End Sub"
    "Sub Command1_Click()"
    "Line (400, 300)-(420, 320), vbBlack, BF"
    "End Sub"
)

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
open_new_program "$index"
type_lines "$tryit" "${program[@]}"

step "F5 runs it: the box Form_Load drew is on the form as it shows"
press_keys "$tryit" F5
form=$(wait_for_window "Form1")
locate_client "$form" 480 360
wait_for_pixels "the red box of Form_Load" "$((client_x + 10)),$((client_y + 10))=255,0,0" \
    "$((client_x + 60)),$((client_y + 60))=255,0,0" "$((client_x + 35)),$((client_y + 35))=255,0,0"
expect_pixel $((client_x + 61)) $((client_y + 35)) "240,240,240" "the form beside the red box"

step "Timer1 moves the magenta block: two screenshots differ where it moved"
locate_colour "255,0,255" first 10x10
sleep 0.6
locate_colour "255,0,255" second 10x10
[ "$first_left" != "$second_left" ] || fail "the magenta block stayed at x $first_left"
[ "$first_top" = "$second_top" ] || fail "the magenta block moved from row $first_top to $second_top"

step "the right arrow moves the green block"
press_keys "$form" Right
wait_for_pixel $((client_x + 110)) $((client_y + 160)) "0,255,0" "the green block after one press"
press_keys "$form" Right
wait_for_pixel $((client_x + 210)) $((client_y + 160)) "0,255,0" "the green block after two presses"
expect_pixel $((client_x + 110)) $((client_y + 160)) "240,240,240" "where the green block was"

step "a click on the form runs Form_MouseDown at its place, then Form_Click"
click_at $((client_x + 300)) $((client_y + 250))
wait_for_pixels "the yellow mark of Form_MouseDown and the cyan one of Form_Click" \
    "$((client_x + 300)),$((client_y + 250))=255,255,0" "$((client_x + 295)),$((client_y + 245))=255,255,0" \
    "$((client_x + 305)),$((client_y + 255))=255,255,0" "$((client_x + 40)),$((client_y + 310))=0,255,255"
expect_pixel $((client_x + 307)) $((client_y + 250)) "240,240,240" "beside the yellow mark"

step "a click on Command1 runs Command1_Click, not Form_Click"
click_at $((client_x + 240)) $((client_y + 335))
wait_for_pixel $((client_x + 410)) $((client_y + 310)) "0,0,0" "the black mark of Command1_Click"
expect_pixel $((client_x + 70)) $((client_y + 310)) "240,240,240" "where a second Form_Click would draw"

step "Stop ends the program, and its form goes"
press_keys "$tryit" Escape
wait_until_gone "Form1"

press_keys "$index" Escape
expect_exit_code 0
