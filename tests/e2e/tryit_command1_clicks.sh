#!/usr/bin/env bash
# A program of the learner's own answers clicks on its button: F6 in the index
# opens an empty Try It Yourself window, a program with Command1_Click is
# typed into it, F5 runs it in a form of its own beside the editor, where its
# Form_Load has printed a line onto the picture, and two real mouse clicks on that form's
# Command1 each show a box that counts them; the form stays between clicks.
# Usage: tryit_command1_clicks.sh path/to/ostrel [screenshot]
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
screenshot=${2:-}
program=(
    "Dim Clicks As Integer"
    ""
    "Sub Form_Load()"
    "    Form1.Caption = \"Counting clicks\""
    "    Print \"Click Command1 to count.\""
    "End Sub"
    ""
    "Sub Command1_Click()"
    "    Clicks = Clicks + 1"
    "    Print \"Click number\"; Clicks"
    "    Command1.Caption = \"Clicked\" & Str(Clicks)"
    "    Debug.Print \"Clicks so far:\"; Clicks"
    "    MsgBox \"That was click number\" & Str(Clicks) & \".\""
    "End Sub"
)

# Clicks the program's Command1, 116 x 33 centred near the bottom of the
# form's 480 x 360 client area. The pointer comes from the picture above it:
# xdotool waits for a move, which a pointer already on the spot never makes.
click_command1() {
    locate_client "$form" 480 360
    xdotool mousemove --sync $((client_x + 240)) $((client_y + 150))
    click_at $((client_x + 240)) $((client_y + 360 - 41 + 16))
}

# How many black pixels the first printed line left at the form's top left.
printed_pixels() {
    take_screenshot
    convert "$shot_dir/screen.png" -crop "200x17+$client_x+$client_y" +repage \
        -fill white +opaque black -format "%[fx:int(w*h*(1-mean))]" info:
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "F6 in the index opens the Try It Yourself window with a new program"
open_new_program "$index"

step "the program is typed in"
type_lines "$tryit" "${program[@]}"
typed=$(tryit_program "$tryit")
[ "$typed" = "$(printf '%s\n' "${program[@]}")" ] || fail "the editor holds: $typed"

step "F5 runs it in a form of its own, where Form_Load printed its line at the top"
press_keys "$tryit" F5
form=$(wait_for_window "Form1")
locate_client "$form" 480 360
printed=0
for _ in $(seq 20); do
    printed=$(printed_pixels)
    [ "$printed" -gt 20 ] && break
    sleep 0.5
done
[ "$printed" -gt 20 ] || fail "the form shows no printed line at its top left"

step "a click on Command1 shows the first count"
click_command1
message=$(read_box "Information")
[ "$message" = "That was click number 1." ] || fail "the first click's box reads \"$message\""

step "the form stays, and a second click shows the second count"
window_shown "Form1" || fail "the program's form went away after its first click"
click_command1
message=$(read_box "Information")
[ "$message" = "That was click number 2." ] || fail "the second click's box reads \"$message\""
window_shown "Form1" || fail "the program's form went away after its second click"
wait_for_output "$tryit" "Clicks so far: 1" >/dev/null

if [ -n "$screenshot" ]; then
    # Clicks below the last lines of the output pane and the editor leave
    # nothing selected; one on the form's printed lines brings the form
    # forward, and its caption turns from grey to the active gradient.
    locate_client "$tryit" 600 440
    click_at $((client_x + 300)) $((client_y + 313 + 100))
    click_at $((client_x + 300)) $((client_y + 37 + 260))
    locate_window "$form"
    caption_x=$((window_x + window_width - 80)) caption_y=$((window_y + 10))
    take_screenshot
    inactive=$(pixel_at "$caption_x" "$caption_y")
    locate_client "$form" 480 360
    click_at $((client_x + 240)) $((client_y + 150))
    wait_for_pixel_change "$caption_x" "$caption_y" "$inactive" "the program's form did not come forward"
    locate_window "$tryit"
    left=$window_x top=$window_y bottom=$((window_y + window_height))
    locate_window "$form"
    convert "$shot_dir/screen.png" -crop "$((window_x + window_width + 8 - left))x$((bottom + 8 - top))+$((left - 8))+$((top - 8))" \
        +repage "$screenshot"
fi

step "Esc in the index ends the run while the program waits for clicks"
press_keys "$index" Escape
expect_exit_code 0
