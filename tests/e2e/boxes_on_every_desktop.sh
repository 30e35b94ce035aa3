#!/usr/bin/env bash
# A demo's boxes look the same on bare X and under openbox: each is a window
# with Ostrel's own dialog frame and classic caption (navy when active), its
# title starting at the caption's left, a close button and no size boxes.
# Ctrl+C copies a box with its exact strings, and Enter answers it. After the
# boxes the tutor has the keys and is painted active, and after File, Return
# to Index Tab the index is, where Tab visibly moves the focus; Esc there
# ends the run.
# Usage: boxes_on_every_desktop.sh path/to/ostrel bare|openbox [screenshot]
source "$(dirname "$0")/driver.sh"

program=$1
desktop=$2
screenshot=${3:-}
navy="0,0,128"

# True when the right end of window $1's caption, 8 pixels down, shows the
# active gradient's last colour, blue: the window is painted active.
painted_active() {
    locate_window "$1"
    take_screenshot
    colour_mask $((window_x + window_width - 12)) $((window_y + 12)) 12 1 "0,0,255" |
        grep -q "#FFFFFF"
}

# Waits up to 10 s until window $1 is painted active; $2 names it.
wait_until_painted_active() {
    for _ in $(seq 50); do
        painted_active "$1" && return 0
        sleep 0.2
    done
    fail "$2 has the keys but is painted inactive"
}

# Checks the caption of the box $1: 3 pixels of dialog frame, then 18 pixels
# of caption with a close button 16 pixels wide 2 pixels in from its right
# end, and navy where Maximize and Minimize would stand; the title, white,
# from the caption's left end.
expect_box_caption() {
    local right top title
    locate_window "$1"
    right=$((window_x + window_width - 1 - 3))
    top=$((window_y + 3))
    # The box is painted active once the window system has handed it the keys.
    wait_for_pixel $((right - 1)) $((top + 8)) "$navy" "the right end of the box's active caption"
    expect_pixel $((right - 27)) $((top + 8)) "$navy" "the place of a Maximize button"
    expect_pixel $((right - 45)) $((top + 8)) "$navy" "the place of a Minimize button"
    expect_pixel $((right - 9)) $((top + 2)) "192,192,192" "the close button"
    title=$(convert "$shot_dir/screen.png" -crop "$((window_width - 30))x16+$((window_x + 3))+$top" \
        +repage -fuzz "$colour_fuzz" -fill black +opaque white -format "%@" info:)
    [[ $title =~ ^([0-9]+)x[0-9]+\+([0-9]+)\+ ]] && [ "${BASH_REMATCH[2]}" -le 4 ] &&
        [ "${BASH_REMATCH[1]}" -gt 40 ] || fail "no title at the left of the box's caption ($title)"
}

case $desktop in
bare) ;;
openbox) start_openbox ;;
*) fail "unknown desktop $desktop" ;;
esac
start_ostrel "$program"
index=$(wait_for_window "Multipage Dialog")

step "a topic opens by keys; Run shows an information box with Ostrel's caption"
press_keys "$index" ctrl+Tab Tab Return
tutor=$(wait_for_window "Zeror Uvidozuvuz")
box=$(step_until_information_box "$tutor")
transient_for "$box" "$tutor" || fail "the box is not transient for the tutor"
expect_box_caption "$box"
[ -n "$screenshot" ] && cp "$shot_dir/screen.png" "$screenshot"

step "Ctrl+C copies the box; Enter answers it and the next one"
xclip -selection clipboard -i /dev/null
press_keys "$box" ctrl+c
copied=""
for _ in $(seq 50); do
    copied=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ -n "$copied" ] && break
    sleep 0.1
done
rule=---------------------------
[ "$copied" = "$(printf '%s\n' $rule Information $rule 10000 $rule OK $rule)" ] ||
    fail "Ctrl+C copied: $copied"
xdotool key Return
for _ in $(seq 50); do
    [ "$(find_window Information)" != "$box" ] && break
    sleep 0.1
done
box=$(wait_for_window "Information")
expect_box_caption "$box"
xdotool key Return
wait_until_gone "Information"

step "the tutor has the keys again and is painted active"
wait_until_painted_active "$tutor" "the tutor after the boxes"

step "File, Return to Index Tab: the index has the keys, is painted active, and Esc ends the run"
press_keys "$tutor" alt+f
wait_for_window "Ostrel" >/dev/null
xdotool key Return
wait_until_gone "Zeror Uvidozuvuz"
wait_until_painted_active "$index" "the index after the tutor"

step "Tab there moves the focus mark where the user sees it"
client_sum() {
    locate_client "$index" 551 377
    take_screenshot
    convert "$shot_dir/screen.png" -crop "551x377+$client_x+$client_y" +repage rgb:- | md5sum
}
before=$(client_sum)
xdotool key Tab
for _ in $(seq 50); do
    [ "$(client_sum)" != "$before" ] && break
    sleep 0.1
done
[ "$(client_sum)" != "$before" ] || fail "Tab in the index showed no focus moving"
xdotool key Escape
expect_exit_code 0
