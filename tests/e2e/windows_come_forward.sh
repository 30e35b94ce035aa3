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

start_ostrel_on "$1" "$2"

# An active caption's left end is a navy band, on a caption as wide as the
# maximised tutor's at least 24 pixels wide and 12 high past its title, which
# no text on the screen makes. Every active caption, however narrow, starts
# with 2 columns of navy and ends in pure blue from top to bottom (the more
# columns of it the narrower the caption), which no inactive caption shows.

# Prints where the active caption on the last screenshot lies, as
# "left,top,right"; nothing when there is none.
active_caption() {
    local box top right
    box=$(colour_blocks "0,0,255" 2x12)
    [[ $box =~ ^([1-9][0-9]*)x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] || return 0
    right=$((BASH_REMATCH[2] + BASH_REMATCH[1])) top=${BASH_REMATCH[3]}
    box=$(colour_blocks "$navy" 2x12 "${right}x12+0+$top")
    [[ $box =~ ^[0-9]+x[0-9]+\+([0-9]+)\+ ]] && echo "${BASH_REMATCH[1]},$top,$right"
    return 0
}

# Waits up to 20 s until an active caption other than the maximised tutor's
# shows: Try It Yourself in front, with the keys. Sets tryit_left, tryit_top
# to its caption's left end and tryit_right to its right end; $1 says what
# brought it.
wait_for_tryit_in_front() {
    local caption
    for _ in $(seq 100); do
        take_screenshot
        caption=$(active_caption)
        if [ -n "$caption" ] && [ "$caption" != "$tutor_active_caption" ]; then
            IFS=, read -r tryit_left tryit_top tryit_right <<<"$caption"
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

# Prints a digest of the line numbers of Try It's editor, which change with
# its text size and, unlike its text, show no blinking caret.
line_numbers_digest() {
    convert "$shot_dir/screen.png" -crop "34x120+$((tryit_left + 4))+$((tryit_top + 80))" +repage \
        -depth 8 rgb:- | md5sum
}

# Under weston a window that comes forward paints its caption active at once,
# but has the keys only once weston hands them over, which may take the
# program a second. Waits up to 20 s until Try It Yourself has them: Ctrl+plus,
# which the tutor ignores, makes Try It's text larger, and Ctrl+0 then gives
# it its first size again.
wait_for_keys_in_tryit() {
    local before
    take_screenshot
    before=$(line_numbers_digest)
    for _ in $(seq 20); do
        xdotool key ctrl+plus
        for _ in $(seq 5); do
            take_screenshot
            if [ "$(line_numbers_digest)" != "$before" ]; then
                xdotool key ctrl+0
                wait_for_tryit_in_front "the keys in Try It Yourself"
                return 0
            fi
            sleep 0.2
        done
    done
    fail "Try It Yourself, in front, never had the keys"
}

# Presses Alt+F4, which must close Try It Yourself alone: the tutor stays,
# maximised, and takes the keys back.
alt_f4_closes_tryit() {
    wait_for_keys_in_tryit
    xdotool key alt+F4
    wait_for_tutor_in_front "Alt+F4 in Try It Yourself"
    expect_pixel 512 764 "192,192,192" "the maximised tutor's lower frame"
    kill -0 "$ostrel_pid" 2>/dev/null || fail "Alt+F4 in Try It Yourself ended the run"
}

# weston hands the tutor the keys a moment after Try It has gone and the
# tutor paints its caption active; a click on its caption, away from where
# Try It stood, gives them at once.
give_tutor_the_keys() {
    click_at "$click_x" $((${tutor_caption#*,} + 9))
    # The pointer goes off the caption, where it would hide a part of its band.
    xdotool mousemove --sync 512 400
    wait_for_tutor_in_front "the click on the tutor"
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
take_screenshot
tutor_active_caption=$(active_caption)

step "F6 in the tutor opens Try It Yourself in front"
xdotool key F6
wait_for_tryit_in_front "F6"

step "a click on the tutor raises it over Try It Yourself"
[ "$2" = xwayland ] && resync_weston_pointer
# The tutor's caption, on the side away from Try It.
click_x=900
[ "$tryit_left" -gt 400 ] && click_x=200
give_tutor_the_keys

step "F6 in the tutor brings Try It Yourself forward, with the keys"
xdotool key F6
wait_for_tryit_in_front "F6 with Try It open"
alt_f4_closes_tryit

if [ "$2" = wayland ]; then
    step "a Try It minimised from its caption comes back with F6, active"
    give_tutor_the_keys
    xdotool key F6
    wait_for_tryit_in_front "F6"
    # Minimize sits 43 pixels in from the caption's right end, 9 down.
    click_at $((tryit_right - 43)) $((tryit_top + 9))
    # weston chooses which window gets the keys next; a click on the tutor's
    # caption gives them to the tutor.
    for _ in $(seq 50); do
        take_screenshot
        [ "$(active_caption)" != "$tryit_left,$tryit_top,$tryit_right" ] && break
        sleep 0.2
    done
    give_tutor_the_keys
    xdotool key F6
    wait_for_tryit_in_front "F6 with Try It minimised"
    alt_f4_closes_tryit
else
    step "Try It's Minimize is greyed and does nothing"
    give_tutor_the_keys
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
give_tutor_the_keys
xdotool key alt+F4
wait_for_pixel_change 512 764 "192,192,192" "Alt+F4 left the tutor on the screen"
# The index comes forward and gets the keys, perhaps a moment later.
press_until_the_run_ends Escape
