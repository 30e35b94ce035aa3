#!/usr/bin/env bash
# A demo's box under weston, Ostrel a Wayland client: the box has Ostrel's own
# dialog frame and classic caption, active and navy, with a close button and
# no size boxes beside it, the same as on bare X and under openbox; Enter
# answers it. The screen alone tells where the windows are.
# Usage: boxes_under_weston.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

navy="0,0,128"

# Sets box_right and box_top to the right end and the top of an active box's
# caption, or box_right to 0 when the screen shows none. Its caption is navy
# from end to end, with free navy between its title and its close button,
# where 24 x 12 pixels of navy fit. The gradient captions of the index and
# the tutor may hold so much navy past a short title, but the tutor's lies on
# the screen's top rows, below weston's panel, where no box stands: only the
# screen below them is searched. The block ends 2 + 16 + 2 + 22 pixels from
# the caption's right end.
find_box_caption() {
    local block below=64
    take_screenshot
    block=$(colour_blocks "$navy" 24x12 "1024x$((768 - below))+0+$below")
    box_right=0
    if [[ $block =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ]; then
        box_right=$((BASH_REMATCH[3] + BASH_REMATCH[1] - 1 + 41))
        box_top=${BASH_REMATCH[4]}
    fi
}

start_weston
start_ostrel "$1"

step "a topic opens by keys; Run shows a box with Ostrel's caption"
locate_colour "$navy" navy 2x12
for attempt in $(seq 40); do
    # A click on the index's caption gives it the keyboard. weston now and
    # then loses a click or a key, so every tenth try starts over from there
    # (on the tutor, once it is open, the click lands on its caption and
    # Return steps on like the full stop).
    if [ $((attempt % 10)) -eq 1 ]; then
        click_at $((navy_left + 100)) $((navy_top + 9))
        xdotool key --delay 100 ctrl+Tab Tab Return
        sleep 2
    fi
    xdotool key --delay 50 period F5
    sleep 0.3
    find_box_caption
    [ "$box_right" -gt 0 ] && break
done
[ "$box_right" -gt 0 ] || fail "Run showed no box with Ostrel's caption"
expect_pixel $((box_right - 1)) $((box_top + 8)) "$navy" "the right end of the box's caption"
expect_pixel $((box_right - 9)) $((box_top + 2)) "192,192,192" "the close button"
expect_pixel $((box_right - 27)) $((box_top + 8)) "$navy" "the place of a Maximize button"

step "Enter answers the box and the next one"
xdotool key Return
sleep 1
xdotool key Return
for _ in $(seq 50); do
    find_box_caption
    [ "$box_right" -eq 0 ] && exit 0
    sleep 0.2
done
fail "a box is still shown after Enter answered both"
