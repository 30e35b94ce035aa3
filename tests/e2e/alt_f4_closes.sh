#!/usr/bin/env bash
# Alt+F4 is the system menu's Close on every desktop: in the help window,
# which has Ostrel's own frame and caption, it closes the help alone; in the
# maximised tutor it hides the tutor alone, and the run goes on; in the index
# it ends the run.
# Where the window manager takes Alt+F4 itself (openbox), it still closes one
# window, not two. Desktops: bare X, openbox, weston with Ostrel as a Wayland
# client, weston with Ostrel as an X11 client of Xwayland. The screen shows
# where the windows are on all of them.
# Usage: alt_f4_closes.sh path/to/ostrel bare|openbox|wayland|xwayland
source "$(dirname "$0")/driver.sh"

frame_black="0,0,0"
frame_grey="192,192,192"

start_ostrel_on "$1" "$2"

step "the index is up"
locate_index "at start"

step "Help opens the help window with Ostrel's caption; Alt+F4 closes it alone"
# A click on the index's caption makes sure that it has the keys: weston's
# window manager for X11 clients may give them to a new window late.
click_at $((index_left + 140)) $((index_top + 9))
# Help is the stop of Shift+Tab before About, which has the focus. The help
# window comes up active: an active caption's navy band, 24 pixels wide (no
# text on the screen makes one), shows, and the index's caption is inactive.
xdotool key shift+Tab Return
help_shown=""
for _ in $(seq 50); do
    take_screenshot
    if ! pixel_is "$index_left" "$index_top" "0,0,128" &&
        [ -n "$(colour_blocks "0,0,128" 24x12 | grep -v "^0x0")" ]; then
        help_shown=yes
        break
    fi
    sleep 0.2
done
[ -n "$help_shown" ] || fail "Help showed no window with Ostrel's active caption"
xdotool key alt+F4
locate_index "after Alt+F4 in the help window"
kill -0 "$ostrel_pid" 2>/dev/null || fail "Alt+F4 in the help window ended the run"

step "a topic opens the tutor, maximised"
give_index_the_keys "after Alt+F4 in the help window" 60
# The first topic is the second stop of Tab after Help, which has the focus.
xdotool key Tab Tab Return
wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
    "512,767=$frame_black" "512,764=$frame_grey"

step "Alt+F4 hides the tutor; the index stays and the run goes on"
xdotool key alt+F4
wait_for_pixel_change 512 764 "$frame_grey" "Alt+F4 left the tutor on the screen"
for _ in $(seq 5); do
    sleep 0.1
    kill -0 "$ostrel_pid" 2>/dev/null || fail "Alt+F4 in the tutor ended the run"
done

step "Alt+F4 in the index ends the run"
# A click on the index's caption gives it the keyboard; weston now and then
# loses a click, so it is clicked again until the caption turns active (where
# the pointer already is: a --sync move onto its own spot waits for seconds).
give_index_the_keys "after Alt+F4 in the tutor"
for attempt in $(seq 5); do
    [ "$attempt" -gt 1 ] && xdotool click 1
    for _ in $(seq 10); do
        take_screenshot
        pixel_is "$index_left" "$index_top" "0,0,128" && break 2
        sleep 0.2
    done
done
wait_for_pixel "$index_left" "$index_top" "0,0,128" "the index's active caption"
press_until_the_run_ends alt+F4
