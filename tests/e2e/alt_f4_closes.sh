#!/usr/bin/env bash
# Alt+F4 is the system menu's Close on every desktop: in the maximised tutor
# it hides the tutor alone, and the run goes on; in the index it ends the run.
# Where the window manager takes Alt+F4 itself (openbox), it still closes one
# window, not two. Desktops: bare X, openbox, weston with Ostrel as a Wayland
# client, weston with Ostrel as an X11 client of Xwayland. The screen shows
# where the windows are on all of them.
# Usage: alt_f4_closes.sh path/to/ostrel bare|openbox|wayland|xwayland
source "$(dirname "$0")/driver.sh"

frame_black="0,0,0"
frame_grey="192,192,192"

case $2 in
bare) start_ostrel "$1" ;;
openbox)
    start_openbox
    start_ostrel "$1"
    ;;
wayland)
    start_weston
    start_ostrel "$1"
    ;;
xwayland)
    start_weston_with_xwayland
    DISPLAY=$xwayland_display start_ostrel "$1"
    ;;
*) fail "no desktop \"$2\"" ;;
esac

# The index's caption is active: a navy band inside its 3-pixel dialog frame;
# its client area starts 22 pixels below the window's top, where its notebook
# page is aqua at 20, 200.
step "a topic opens the tutor, maximised"
locate_colour "0,0,128" navy 2x12
index_left=$navy_left
index_top=$navy_top
wait_for_pixel $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)) "0,255,255" "the index's page"
# The first topic is the next stop of Tab after About, which has the focus.
xdotool key Tab Return
wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
    "512,767=$frame_black" "512,764=$frame_grey"

step "Alt+F4 hides the tutor; the index stays and the run goes on"
xdotool key alt+F4
wait_for_pixel_change 512 764 "$frame_grey" "Alt+F4 left the tutor on the screen"
for _ in $(seq 5); do
    sleep 0.1
    kill -0 "$ostrel_pid" 2>/dev/null || fail "Alt+F4 in the tutor ended the run"
done
wait_for_pixel $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)) "0,255,255" "the index's page"

step "Alt+F4 in the index ends the run"
# A click on the index's caption gives it the keyboard; weston now and then
# loses a click, so it is clicked again until the caption turns active (where
# the pointer already is: a --sync move onto its own spot waits for seconds).
click_at $((index_left + 100)) $((index_top + 9))
for attempt in $(seq 5); do
    [ "$attempt" -gt 1 ] && xdotool click 1
    for _ in $(seq 10); do
        take_screenshot
        colours_match "$(pixel_at "$index_left" "$index_top")" "0,0,128" && break 2
        sleep 0.2
    done
done
wait_for_pixel "$index_left" "$index_top" "0,0,128" "the index's active caption"
# weston now and then loses the first key after the click, so Alt+F4 is
# pressed again while the run goes on.
for _ in $(seq 5); do
    xdotool key alt+F4
    for _ in $(seq 30); do
        kill -0 "$ostrel_pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
expect_exit_code 0
