#!/usr/bin/env bash
# The keyboard alone: from start-up, Ctrl+Tab turns the index to its second
# page, Tab reaches its first topic and Enter opens it; Enter on the focused
# Next button steps through the lesson; Alt+Space opens the system menu with
# its first usable item, Restore, selected for Enter; Alt alone opens the File
# menu and Esc closes it; Alt+F opens the tutor's File menu,
# whose first item, Return to Index Tab, Enter chooses; in the index's system
# menu, Down goes from Move past the greyed Size to Close, and Enter there ends
# the run with exit code 0. Only key presses, no mouse.
# Usage: keyboard_only.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# Prints a checksum of the screen rectangle $1 x $2 at $3, $4.
region_sum() {
    take_screenshot
    convert "$shot_dir/screen.png" -crop "$1x$2+$3+$4" +repage rgb:- | md5sum
}

# Presses the keys $2... in window $1 until the screen rectangle $text_pane
# changes, up to 50 times: the title flashes first, and a step is ignored
# while that runs.
press_until_text_changes() {
    local id=$1 before
    shift
    before=$(region_sum "${text_pane[@]}")
    for _ in $(seq 50); do
        press_keys "$id" "$@"
        sleep 0.2
        [ "$(region_sum "${text_pane[@]}")" != "$before" ] && return 0
    done
    fail "the lesson text did not change after $*"
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "Ctrl+Tab turns to the second page, Tab reaches its first topic, Enter opens it"
press_keys "$index" ctrl+Tab Tab Return
tutor=$(wait_for_window "Zeror Uvidozuvuz")

step "Enter on the focused Next button steps through the lesson"
locate_window "$tutor"
text_pane=(300 200 $((window_x + 30)) $((window_y + 150)))
press_until_text_changes "$tutor" Return
press_until_text_changes "$tutor" Return

step "Alt+Space opens the system menu at its first usable item: Enter there restores the tutor"
locate_window "$tutor"
maximised="$window_x,$window_y,$window_width,$window_height"
press_keys "$tutor" alt+space
wait_for_window "Ostrel" >/dev/null
xdotool key Return
for _ in $(seq 50); do
    locate_window "$tutor"
    [ "$window_x,$window_y,$window_width,$window_height" != "$maximised" ] && break
    sleep 0.1
done
[ "$window_x,$window_y,$window_width,$window_height" != "$maximised" ] ||
    fail "Enter in the system menu left the tutor at $maximised"

step "Alt pressed and let go alone opens the File menu; Esc closes it"
press_keys "$tutor" alt
wait_for_window "Ostrel" >/dev/null
xdotool key Escape
wait_until_gone "Ostrel"

step "Alt+F opens the File menu; Enter chooses Return to Index Tab"
press_keys "$tutor" alt+f
wait_for_window "Ostrel" >/dev/null
xdotool key Return
for _ in $(seq 50); do
    window_shown "Zeror Uvidozuvuz" || break
    sleep 0.1
done
window_shown "Zeror Uvidozuvuz" && fail "Return to Index Tab did not hide the tutor"
kill -0 "$ostrel_pid" 2>/dev/null || fail "Ostrel ended instead of returning to the index"
window_shown "Multipage Dialog" || fail "the lesson index is not in view"

step "Alt+Space in the index, Down past its greyed Size to Close, and Enter end the run"
# The index cannot be resized: its system menu offers Move, then Close.
press_keys "$index" alt+space
wait_for_window "Ostrel" >/dev/null
xdotool key Down Return
expect_exit_code 0
