#!/usr/bin/env bash
# Ostrel as an X11 client of Xwayland under weston (in a window of the outer X
# display): a topic opens the tutor maximised within the screen below
# weston's panel, its caption buttons on the screen; its restore button
# restores it whole on the screen, its maximise button maximises it again and
# a double click on its caption then restores it whole on the screen again,
# no smaller than its layout; weston's own maximise is followed, so that the
# restore button then restores it; a short drag on its caption moves it, and
# its close button hides it. The index ends the run with Esc.
# Usage: xwayland_desktop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

frame_black="0,0,0"
frame_grey="192,192,192"

# Checks that the tutor's window is no smaller than its layout: the smallest
# size it names to the window manager; $1 says what sized it.
expect_layout_whole() {
    local tutor hints smallest
    tutor=$(DISPLAY=$xwayland_display wait_for_window "Zeror Uvidozuvuz")
    hints=$(DISPLAY=$xwayland_display xprop -id "$tutor" WM_NORMAL_HINTS)
    smallest=$(grep -o "minimum size: [0-9]* by [0-9]*" <<<"$hints" | grep -o "[0-9]*" | tr '\n' ' ')
    [ -n "$smallest" ] || fail "the tutor names no smallest size: $hints"
    DISPLAY=$xwayland_display locate_window "$tutor"
    set -- "$1" $smallest
    [ "$window_width" -ge "$2" ] && [ "$window_height" -ge "$3" ] ||
        fail "after $1 the tutor is ${window_width}x$window_height, below its layout's $2x$3"
}

# A caption is 18 rows high and its buttons' middle 9 rows down; as weston's
# panel may hide its top rows, that row is found from the lowest 2 x 12 block
# of blue at its right end (blue from top to bottom), whose top is 11 rows
# above the caption's last: band_bottom + 3.

# Waits up to 10 s until the tutor is restored (its lower frame off the
# screen's last row) with its whole caption on the screen, and checks that it
# is no smaller than its layout. Sets navy_* and blue_* to its caption's
# bands; $1 says what restored it.
expect_restored_whole() {
    for _ in $(seq 50); do
        take_screenshot
        if ! pixel_is 512 767 "$frame_black"; then
            locate_colour "0,0,128" navy 2x12
            locate_colour "0,0,255" blue
            locate_colour "0,0,255" band 2x12
            [ "$blue_right" -le 1019 ] && break
        fi
        sleep 0.2
    done
    pixel_is 512 767 "$frame_black" && fail "$1 left the tutor maximised"
    [ "$blue_right" -le 1019 ] || fail "the restored tutor's caption runs off the screen to x $blue_right"
    expect_pixel $((blue_right - 15)) $((band_bottom + 3)) "$frame_grey" "the close button's face"
    expect_layout_whole "$1"
}

start_weston_with_xwayland
DISPLAY=$xwayland_display start_ostrel "$1"

step "a topic opens the tutor, which fills the screen below the panel"
# Once the index is shown, the splash is gone. The index's caption starts
# inside its 3-pixel dialog frame; its client area 22 pixels below the
# window's top, where its notebook page is aqua at 20, 200.
DISPLAY=$xwayland_display wait_for_window "Multipage Dialog" >/dev/null
locate_colour "0,0,128" navy 2x12
index_left=$navy_left
index_top=$navy_top
wait_for_pixel $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)) "0,255,255" "the index's page"
# The first topic is the next stop of Tab after About, which has the focus.
# Keys, not a click: weston's X11 backend may not yet follow the pointer this
# early, and then takes a click at its own corner, on its panel's launcher.
xdotool key Tab Return
expect_tutor_maximised_below_panel
# The caption ends in blue 4 pixels in from the screen's right edge, where the
# frame begins; its buttons lie on it: the close button 9 pixels in from its
# right end, maximise or restore 28 pixels in; 9 pixels down from its top.
# Each button's face is grey.
locate_colour "0,0,255" blue
locate_colour "0,0,255" band 2x12
[ "$blue_right" -eq 1019 ] || fail "the maximised tutor's caption ends at x $blue_right, not 1019"
expect_pixel $((blue_right - 15)) $((band_bottom + 3)) "$frame_grey" "the close button's face"
expect_pixel $((blue_right - 23)) $((band_bottom + 3)) "$frame_grey" "the restore button's face"

step "its restore button restores it, whole on the screen"
resync_weston_pointer
# The pointer first crosses the screen onto the button, as a hand moves it.
xdotool mousemove --sync 512 400 mousemove --sync $((blue_right - 100)) $((band_bottom + 3))
click_at $((blue_right - 28)) $((band_bottom + 3))
# weston places the restored window itself; the program then fits it to the
# screen from there within a second, its lower edge perhaps on the last row.
expect_restored_whole "the restore button"
expect_pixel $((blue_right - 23)) $((band_bottom + 3)) "$frame_grey" "the maximise button's face"

step "its maximise button maximises it again"
# The pointer, left above the restored window, first enters it as a hand
# would.
xdotool mousemove --sync 512 400 mousemove --sync $((blue_right - 100)) $((band_bottom + 3))
click_at $((blue_right - 28)) $((band_bottom + 3))
wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
    "512,767=$frame_black" "512,764=$frame_grey"
locate_colour "0,0,128" navy 2x12
locate_colour "0,0,255" blue
locate_colour "0,0,255" band 2x12
[ "$navy_left,$navy_top,$blue_right" = "4,$((panel_height + 4)),1019" ] ||
    fail "the maximised tutor's caption runs from $navy_left,$navy_top to x $blue_right"

step "a double click on its caption restores it, whole on the screen"
# weston restores it at the size it had when maximised, from where it
# chooses; the program then fits it to the screen, caption buttons and all.
xdotool mousemove --sync 512 400 mousemove --sync $((navy_left + 300)) $((band_bottom + 3)) \
    click --repeat 2 --delay 80 1
expect_restored_whole "the double click"

step "weston's own maximise (Super+Shift+M) is followed: the caption's button then restores it"
# weston sizes the tutor as wide as the screen and says nothing more; were it
# taken for a normal window, the button would ask to maximise it and it would
# stay as large.
xdotool key super+shift+m
for _ in $(seq 50); do
    locate_colour "0,0,255" blue
    [ "$blue_right" -ge 1019 ] && break
    sleep 0.2
done
[ "$blue_right" -ge 1019 ] || fail "after Super+Shift+M the tutor's caption ends at x $blue_right"
locate_colour "0,0,255" band 2x12
xdotool mousemove --sync 512 400 mousemove --sync $((blue_right - 100)) $((band_bottom + 3))
click_at $((blue_right - 28)) $((band_bottom + 3))
expect_restored_whole "the restore button after Super+Shift+M"

step "a short drag on its caption moves it"
# Three moves with the button held: the first, past the drag distance, hands
# the drag to weston, which moves the window with the two after it.
x=$((navy_left + 300)) y=$((band_bottom + 3))
before="$navy_left,$navy_top"
xdotool mousemove --sync "$x" "$y" mousedown 1
for i in 1 2 3; do
    sleep 0.3
    xdotool mousemove --sync $((x - 20 * i)) $((y + 15 * i))
done
xdotool mouseup 1
for _ in $(seq 50); do
    locate_colour "0,0,128" navy 2x12
    [ "$navy_left,$navy_top" != "$before" ] && break
    sleep 0.2
done
[ "$navy_left,$navy_top" != "$before" ] || fail "a short drag left the tutor's caption at $before"
locate_colour "0,0,255" blue
locate_colour "0,0,255" band 2x12

step "the tutor's close button hides it; Esc in the index ends the run"
click_at $((blue_right - 9)) $((band_bottom + 3))
DISPLAY=$xwayland_display wait_until_gone "Zeror Uvidozuvuz"
# A click on the index's caption gives it the keyboard.
click_at $((index_left + 100)) $((index_top + 9))
wait_for_pixel "$index_left" "$index_top" "0,0,128" "the index's active caption"
xdotool key Escape
expect_exit_code 0
