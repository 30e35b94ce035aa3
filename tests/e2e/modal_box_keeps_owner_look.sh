#!/usr/bin/env bash
# A modal box takes the input away from the windows under it without
# greying them: while the About box is up, the index's Close and Help buttons
# look exactly as before, and a click on Help opens no help.
# Usage: modal_box_keeps_owner_look.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# Prints a checksum of the index's Close and Help buttons: the button column
# starts at 466, 0 of its client area of 551 x 377, the buttons at 1, 14 and
# 1, 50 in it, 77 x 27 each.
buttons_sum() {
    locate_client "$index" 551 377
    take_screenshot
    convert "$shot_dir/screen.png" -crop "77x63+$((client_x + 467))+$((client_y + 14))" +repage \
        rgb:- | md5sum
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
before=$(buttons_sum)

step "Enter opens the About box; the index's buttons look as before"
press_keys "$index" Return
about=$(wait_for_window "About Ostrel")
sleep 0.5
[ "$(buttons_sum)" = "$before" ] || fail "the index's buttons changed under the About box"

step "a click on Help under the About box opens no help"
locate_client "$index" 551 377
click_at $((client_x + 467 + 38)) $((client_y + 50 + 13))
sleep 1
[ -z "$(xdotool search --onlyvisible --name "^Ostrel Help" 2>/dev/null || true)" ] ||
    fail "Help opened under the modal About box"
window_shown "About Ostrel" || fail "the About box went"

step "Enter closes the About box; Esc in the index ends the run"
press_keys "$about" Return
wait_until_gone "About Ostrel"
press_keys "$index" Escape
expect_exit_code 0
