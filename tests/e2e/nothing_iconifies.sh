#!/usr/bin/env bash
# On bare X nothing iconifies a window, so the tutor offers no Minimize: its
# caption's Minimize button is greyed, and neither a click on it nor Alt+N in
# its system menu changes anything: the tutor stays maximised where it is,
# and Alt+F4 still closes it.
# Usage: nothing_iconifies.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

frame_grey="192,192,192"

# Checks that the tutor is still maximised, its Minimize button greyed: no
# black in the button's face, inside its 2-pixel edges; $1 says what came
# before.
expect_greyed_minimize() {
    take_screenshot
    colour_mask $((1019 - 49)) $((4 + 4)) 12 10 "0,0,0" | grep -q "#FFFFFF" &&
        fail "$1: the tutor's Minimize button is not greyed"
    expect_pixel 512 764 "$frame_grey" "$1: the maximised tutor's lower frame"
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "a topic opens the tutor, maximised, with Minimize greyed"
press_keys "$index" Tab Return
tutor=$(wait_for_window "Zeror Uvidozuvuz")
wait_for_geometry "$tutor" "0,0,1024,768" "the topic"
wait_for_pixels "the maximised tutor's lower frame" "512,767=0,0,0" "512,764=$frame_grey"
expect_greyed_minimize "the topic"

step "a click on Minimize changes nothing"
# Minimize is 43 pixels in from the caption's right end at 1019, 9 down.
xdotool mousemove --sync 900 13
click_at $((1019 - 43)) 13
expect_window_stays "$tutor" 0 0 "a click on Minimize"
expect_greyed_minimize "a click on Minimize"

step "Alt+N in the system menu changes nothing"
press_keys "$tutor" alt+space
wait_for_window "Ostrel" >/dev/null
xdotool key n
sleep 0.5
window_shown "Ostrel" && xdotool key Escape
wait_until_gone "Ostrel"
expect_window_stays "$tutor" 0 0 "Alt+N in the system menu"
expect_greyed_minimize "Alt+N in the system menu"

step "Alt+F4 closes the tutor; Esc in the index ends the run"
press_keys "$tutor" alt+F4
wait_until_gone "Zeror Uvidozuvuz"
press_keys "$index" Escape
expect_exit_code 0
