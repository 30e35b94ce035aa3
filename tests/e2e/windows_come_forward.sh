#!/usr/bin/env bash
# Under weston, whose desktop takes no request to bring a window forward, a
# window that the program shows comes forward all the same, with the keys:
# F6 in the maximised tutor opens Try It Yourself; a click on the tutor
# raises the tutor over it; F6 again brings Try It forward and active (Alt+F4
# then closes Try It, not the tutor). With Ostrel a Wayland client, a Try It
# minimised from its caption comes back with F6, active. With Ostrel an X11
# client of Xwayland, where nothing iconifies a window, Try It's Minimize
# button is greyed and a click on it leaves Try It where it is.
# Usage: windows_come_forward.sh path/to/ostrel wayland|xwayland
source "$(dirname "$0")/driver.sh"

navy="0,0,128"

case $2 in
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

# An active caption's left end is a navy band at least 24 pixels wide and 12
# high (past its title), which no text on the screen makes.

# Waits up to 20 s until an active caption other than the maximised tutor's
# shows: Try It Yourself in front, with the keys. Sets tryit_left, tryit_top
# to its caption's left end and tryit_right to its right end; $1 says what
# brought it.
wait_for_tryit_in_front() {
    for _ in $(seq 50); do
        locate_colour "$navy" navy 24x12
        if [ "$navy_left,$navy_top" != "$tutor_caption" ]; then
            tryit_left=$navy_left tryit_top=$navy_top
            # The caption's last 2 columns are blue from top to bottom.
            locate_colour "0,0,255" blue 2x12
            tryit_right=$((blue_right + 1))
            return 0
        fi
        sleep 0.2
    done
    fail "$1 left Try It Yourself behind the tutor"
}

# Waits up to 20 s until the tutor's caption is the only active one.
wait_for_tutor_in_front() {
    for _ in $(seq 50); do
        locate_colour "$navy" navy 24x12
        [ "$navy_left,$navy_top,$navy_right" = "$tutor_caption,$tutor_caption_right" ] && return 0
        sleep 0.2
    done
    fail "$1: the active caption runs from $navy_left,$navy_top to x $navy_right, not the tutor's"
}

# Presses Alt+F4, which must close Try It Yourself alone: the tutor stays,
# maximised, and takes the keys back.
alt_f4_closes_tryit() {
    xdotool key alt+F4
    wait_for_tutor_in_front "Alt+F4 in Try It Yourself"
    expect_pixel 512 764 "192,192,192" "the maximised tutor's lower frame"
    kill -0 "$ostrel_pid" 2>/dev/null || fail "Alt+F4 in Try It Yourself ended the run"
}

step "a topic opens the tutor, maximised"
# The index's caption starts with a navy band 2 pixels wide and 12 high.
locate_colour "$navy" navy 2x12
index_left=$navy_left index_top=$navy_top
wait_for_pixel $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)) "0,255,255" "the index's page"
# The first topic is the next stop of Tab after About, which has the focus.
xdotool key Tab Return
expect_tutor_maximised_below_panel
locate_colour "$navy" navy 24x12
tutor_caption="$navy_left,$navy_top"
tutor_caption_right=$navy_right

step "F6 in the tutor opens Try It Yourself in front"
xdotool key F6
wait_for_tryit_in_front "F6"

step "a click on the tutor raises it over Try It Yourself"
[ "$2" = xwayland ] && resync_weston_pointer
# The tutor's caption, on the side away from Try It.
click_x=900
[ "$tryit_left" -gt 400 ] && click_x=200
click_at "$click_x" $((navy_top + 9))
wait_for_tutor_in_front "the click on the tutor"

step "F6 in the tutor brings Try It Yourself forward, with the keys"
xdotool key F6
wait_for_tryit_in_front "F6 with Try It open"
alt_f4_closes_tryit

if [ "$2" = wayland ]; then
    step "a Try It minimised from its caption comes back with F6, active"
    xdotool key F6
    wait_for_tryit_in_front "F6"
    # Minimize sits 43 pixels in from the caption's right end, 9 down.
    click_at $((tryit_right - 43)) $((tryit_top + 9))
    # weston chooses which window gets the keys next; a click on the tutor's
    # caption gives them to the tutor.
    for _ in $(seq 50); do
        locate_colour "$navy" navy 24x12
        [ "$navy_left,$navy_top" != "$tryit_left,$tryit_top" ] && break
        sleep 0.2
    done
    click_at "$click_x" $((${tutor_caption#*,} + 9))
    wait_for_tutor_in_front "Minimize in Try It Yourself and a click on the tutor"
    xdotool key F6
    wait_for_tryit_in_front "F6 with Try It minimised"
    alt_f4_closes_tryit
else
    step "Try It's Minimize is greyed and does nothing"
    xdotool key F6
    wait_for_tryit_in_front "F6"
    # The button's face inside its 2-pixel edges: a greyed glyph holds no
    # black.
    take_screenshot
    colour_mask $((tryit_right - 49)) $((tryit_top + 4)) 12 10 "0,0,0" | grep -q "#FFFFFF" &&
        fail "Try It's Minimize button is not greyed"
    left=$tryit_left top=$tryit_top
    click_at $((tryit_right - 43)) $((tryit_top + 9))
    sleep 1
    wait_for_tryit_in_front "the click on Minimize"
    [ "$tryit_left,$tryit_top" = "$left,$top" ] ||
        fail "a click on Minimize moved Try It from $left,$top to $tryit_left,$tryit_top"
    alt_f4_closes_tryit
fi

step "Alt+F4 closes the tutor, and Esc in the index ends the run"
xdotool key alt+F4
wait_for_pixel_change 512 764 "192,192,192" "Alt+F4 left the tutor on the screen"
# The index comes forward with the keys; weston now and then loses a key, so
# Esc is pressed again while the run goes on.
for _ in $(seq 5); do
    xdotool key Escape
    for _ in $(seq 30); do
        kill -0 "$ostrel_pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
expect_exit_code 0
