#!/usr/bin/env bash
# Ostrel as a Wayland client of weston (in a window of the X display): a
# topic opens the tutor maximised within the screen below weston's panel;
# weston's own restore (Super+Shift+M) brings it back whole on the screen,
# lower frame and all, and its own maximise maximises it again; its restore
# button brings it back to its normal size, and its maximise button, clicked
# after that, maximises it again. The index's system menu, opened by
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

# Waits up to 10 s until the restored tutor's lower frame is on the screen:
# in the column at x 10, in the tutor's client area left of its panes, a black
# row (the frame's outer line) below the frame's grey; $1 says what restored
# it.
expect_lower_frame_on_screen() {
    local row
    for _ in $(seq 50); do
        take_screenshot
        if ! pixel_is 512 767 "$frame_black"; then
            row=$(colour_mask 10 560 1 208 "$frame_black" | grep "#FFFFFF" | tail -1 |
                cut -d, -f2 | cut -d: -f1)
            [ -n "$row" ] && pixel_is 10 $((560 + row - 2)) "$frame_grey" && return 0
        fi
        sleep 0.2
    done
    fail "$1 left the tutor's lower frame off the screen"
}

step "a topic opens the tutor, which fills the screen below the panel"
locate_colour "0,0,128" navy 2x12
index_left=$navy_left
index_top=$navy_top
# The index's caption starts inside its 3-pixel dialog frame; its client area
# 22 pixels below the window's top; the first topic at 92, 78 in there.
click_at $((index_left + 92)) $((index_top - 3 + 22 + 78))
expect_tutor_maximised_below_panel

step "weston's own restore brings it back whole on the screen"
xdotool key super+shift+m
expect_lower_frame_on_screen "weston's restore"

# Clicks the tutor's maximise button and waits until it is maximised.
maximise_by_button() {
    locate_colour "0,0,255" blue
    locate_colour "0,0,255" band 2x12
    locate_colour "0,0,128" navy 2x12
    click_at $((blue_right - 28)) $((band_bottom + 3))
    wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
        "512,767=$frame_black" "512,764=$frame_grey"
    locate_colour "0,0,128" navy 2x12
    [ "$navy_left,$navy_top" = "4,$((panel_height + 4))" ] ||
        fail "the maximised tutor's caption starts at $navy_left,$navy_top"
}

step "its maximise button maximises it"
maximise_by_button

step "its restore button restores it"
# The caption buttons: close 9 pixels in from the caption's right end, maximise
# or restore 28 pixels in; 9 pixels down from the caption's top.
locate_colour "0,0,255" blue
locate_colour "0,0,255" band 2x12
click_at $((blue_right - 28)) $((navy_top + 9))
wait_for_pixel_change 512 767 "$frame_black" "the restore button left the tutor maximised"

step "its maximise button maximises it again"
maximise_by_button

step "the tutor's close button hides it; the index's system menu offers Close first"
locate_colour "0,0,255" blue
locate_colour "0,0,255" band 2x12
click_at $((blue_right - 9)) $((navy_top + 9))
give_index_the_keys "the tutor's close button"
wait_for_pixel "$index_left" "$index_top" "0,0,128" "the index's active caption"
# Only weston moves a window, and only by a drag: Move and Size are greyed
# like Restore, Minimize and Maximize, so the menu opened from the keyboard
# has Close selected, and Enter ends the run. The menu covers the index's
# page below its caption's left end. weston now and then loses the first key
# after the click, so Alt+Space is pressed until the menu is up.
menu_shown() {
    for _ in $(seq 10); do
        take_screenshot
        pixel_is $((index_left + 20)) $((index_top + 140)) "0,255,255" || return 0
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
