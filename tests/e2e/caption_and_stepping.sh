#!/usr/bin/env bash
# The gradient caption on the real screen: navy to blue on the active index
# dialog; a topic opens the tutor, the full-stop key steps on and the lesson
# text changes; a double click on the tutor's caption restores it and another
# maximises it again; its close button hides it, and the index's own close
# button ends the run with 0.
# Usage: caption_and_stepping.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# Prints a checksum of the screen rectangle $1 x $2 at $3, $4.
region_sum() {
    take_screenshot
    convert "$shot_dir/screen.png" -crop "$1x$2+$3+$4" +repage rgb:- | md5sum
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "the active index dialog's caption runs from navy to blue"
xdotool windowfocus --sync "$index"
locate_window "$index"
# A dialog frame is 3 pixels wide; the caption's top row is gradient only.
take_screenshot
expect_pixel $((window_x + 3)) $((window_y + 3)) "0,0,128" "the caption's left end"
expect_pixel $((window_x + window_width - 4)) $((window_y + 3)) "0,0,255" "the caption's right end"

step "a topic opens the tutor and the full-stop key steps on"
locate_client "$index" 551 377
click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 40 + 6))
tutor=$(wait_for_window "Zeror Uvidozuvuz")
locate_window "$tutor"
text_pane=(300 200 $((window_x + 30)) $((window_y + 150)))
before=$(region_sum "${text_pane[@]}")
changed=""
for _ in $(seq 50); do
    # The title flashes first; the key is ignored while that runs.
    press_keys "$tutor" period
    sleep 0.2
    [ "$(region_sum "${text_pane[@]}")" != "$before" ] && changed=yes && break
done
[ -n "$changed" ] || fail "the lesson text did not change after the full-stop key"

step "a double click on the tutor's caption restores it, another maximises it"
maximised_width=$window_width
xdotool mousemove --sync $((window_x + 300)) $((window_y + 12)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    locate_window "$tutor"
    [ "$window_width" -lt "$maximised_width" ] && break
    sleep 0.1
done
[ "$window_width" -lt "$maximised_width" ] || fail "the tutor was not restored"
xdotool mousemove --sync $((window_x + 100)) $((window_y + 12)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    locate_window "$tutor"
    [ "$window_width" -eq "$maximised_width" ] && break
    sleep 0.1
done
[ "$window_width" -eq "$maximised_width" ] || fail "the tutor was not maximised again"

step "the tutor's close button hides it; the index's close button ends the run"
# A sizeable frame is 4 pixels wide; the close button's centre is 10 pixels
# in from the caption's right end and 9 down.
locate_window "$tutor"
click_at $((window_x + window_width - 4 - 10)) $((window_y + 4 + 9))
for _ in $(seq 50); do
    window_shown "Zeror Uvidozuvuz" || break
    sleep 0.1
done
window_shown "Zeror Uvidozuvuz" && fail "the tutor's close button did not hide it"
xdotool windowfocus --sync "$index"
locate_window "$index"
click_at $((window_x + window_width - 3 - 10)) $((window_y + 3 + 9))
expect_exit_code 0
