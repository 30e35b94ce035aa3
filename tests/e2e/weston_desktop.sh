#!/usr/bin/env bash
# Ostrel as a Wayland client of weston (in a window of the X display): a
# topic opens the tutor maximised within the screen below weston's panel; its
# restore button brings it back to its normal size, and its maximise button,
# clicked after that, maximises it again. The index's system menu, opened by
# Alt+Space, has Close as its first usable item, Move and Size greyed, and
# Enter there ends the run.
# Usage: weston_desktop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# The tutor's sizeable frame is 4 pixels wide: black outside, grey within.
frame_black="0,0,0"
frame_grey="192,192,192"

start_weston
start_ostrel "$1"
# An active caption's left end is a navy band at least 2 pixels wide and 12
# high.

step "a topic opens the tutor, which fills the screen below the panel"
locate_colour "0,0,128" navy 2x12
index_left=$navy_left
index_top=$navy_top
# The index's caption starts inside its 3-pixel dialog frame; its client area
# 22 pixels below the window's top; the first topic at 92, 78 in there.
click_at $((index_left + 92)) $((index_top - 3 + 22 + 78))
expect_tutor_maximised_below_panel

step "its restore button restores it"
# The caption buttons: close 9 pixels in from the caption's right end, maximise
# or restore 28 pixels in; 9 pixels down from the caption's top.
locate_colour "0,0,255" blue
click_at $((blue_right - 28)) $((navy_top + 9))
wait_for_pixel_change 512 767 "$frame_black" "the restore button left the tutor maximised"

step "its maximise button maximises it again"
locate_colour "0,0,255" blue
locate_colour "0,0,128" navy 2x12
click_at $((blue_right - 28)) $((navy_top + 9))
wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
    "512,767=$frame_black" "512,764=$frame_grey"
locate_colour "0,0,128" navy 2x12
[ "$navy_left,$navy_top" = "4,$((panel_height + 4))" ] ||
    fail "the maximised tutor's caption starts at $navy_left,$navy_top"

step "the tutor's close button hides it; the index's system menu offers Close first"
locate_colour "0,0,255" blue
click_at $((blue_right - 9)) $((navy_top + 9))
# A click on the index's caption gives it the keyboard.
click_at $((index_left + 100)) $((index_top + 9))
wait_for_pixel "$index_left" "$index_top" "0,0,128" "the index's active caption"
# Only weston moves a window, and only by a drag: Move and Size are greyed
# like Restore, Minimize and Maximize, so the menu opened from the keyboard
# has Close selected, and Enter ends the run. The menu covers the index's
# page below its caption's left end. weston now and then loses the first key
# after the click, so Alt+Space is pressed until the menu is up.
menu_shown() {
    for _ in $(seq 10); do
        take_screenshot
        colours_match "$(pixel_at $((index_left + 20)) $((index_top + 140)))" "0,255,255" || return 0
        sleep 0.2
    done
    return 1
}
for _ in $(seq 5); do
    xdotool key alt+space
    menu_shown && break
done
menu_shown || fail "Alt+Space opened no system menu"
xdotool key Return
expect_exit_code 0
