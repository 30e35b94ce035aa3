#!/usr/bin/env bash
# Ostrel under openbox, a real window manager: a drag on the index's caption
# moves it with the pressed point under the pointer, even when the first move
# is a long way (a flick), and it stays where it was dropped; a quick click on
# the caption leaves it still; a left click that dismisses the system menu
# leaves it still too, however the mouse moves afterwards; a double click on
# the tutor's icon closes the tutor; a tutor that openbox iconified comes back,
# maximised and active, when a topic is clicked; it follows openbox's Maximize
# and Restore (its own restore button restores it after openbox's Maximize,
# and openbox's Restore puts it back where it was after its own maximise
# button); a flick on its lower border sizes it by the whole way, and no drag
# makes it smaller than its layout; openbox's
# Alt+F4 closes it alone; the About box opened from the tutor stays on top and
# active when the tutor is clicked.
# Usage: openbox_desktop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# True when window $1 lies above window $2 in the window manager's stacking order.
stacked_above() {
    local upper=$(($1)) lower=$(($2)) id seen_lower=""
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
        id=$((id))
        [ "$id" -eq "$lower" ] && seen_lower=yes
        [ "$id" -eq "$upper" ] && [ -n "$seen_lower" ] && return 0
    done
    return 1
}

start_openbox
start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
locate_window "$index"

step "a drag on the caption moves the index with the pressed point under the pointer"
start_x=$window_x
start_y=$window_y
drag_by $((start_x + 150)) $((start_y + 12)) 200 100
wait_for_geometry "$index" "$((start_x + 200)),$((start_y + 100))" "a drag of 200,100"
# A quick flick: the first move past the drag distance is already 30, 20 away.
start_x=$window_x
start_y=$window_y
xdotool mousemove --sync $((start_x + 150)) $((start_y + 12)) mousedown 1 \
    mousemove --sync $((start_x + 180)) $((start_y + 32)) \
    mousemove --sync $((start_x + 200)) $((start_y + 52)) mouseup 1
wait_for_geometry "$index" "$((start_x + 50)),$((start_y + 40))" "a flick of 50,40"

step "the index stays where it was dropped"
dropped_x=$window_x
dropped_y=$window_y
xdotool mousemove --sync 20 20
expect_window_stays "$index" "$dropped_x" "$dropped_y" "the mouse moved after the drop"

step "a quick click on the caption leaves the index still"
xdotool mousemove --sync $((dropped_x + 150)) $((dropped_y + 12)) click 1
xdotool mousemove --sync 40 700
expect_window_stays "$index" "$dropped_x" "$dropped_y" "a quick click on the caption"

step "a left click that dismisses the system menu leaves the index still"
xdotool mousemove --sync $((dropped_x + 250)) $((dropped_y + 12)) click 3
wait_for_window "Ostrel" >/dev/null
# The menu opens at the pointer and to the right of it; the dismissing click
# lands on the caption left of it.
xdotool mousemove --sync $((dropped_x + 100)) $((dropped_y + 12)) click 1
wait_until_gone "Ostrel"
xdotool mousemove --sync 60 60
xdotool mousemove --sync 500 700
expect_window_stays "$index" "$dropped_x" "$dropped_y" "the click that closed the system menu"

step "a double click on the tutor's icon closes the tutor"
open_first_topic() {
    locate_client "$index" 551 377
    click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 40 + 6))
    tutor=$(wait_for_window "Zeror Uvidozuvuz")
    locate_window "$tutor"
}
open_first_topic
# The icon sits at the caption's left end, inside the 4-pixel sizeable frame.
xdotool mousemove --sync $((window_x + 4 + 8)) $((window_y + 4 + 8)) click --repeat 2 --delay 80 1
wait_until_gone "Zeror Uvidozuvuz"
window_shown "Multipage Dialog" || fail "the double click on the tutor's icon closed the index too"

step "a tutor that openbox iconified comes back, active, when a topic is clicked"
open_first_topic
# openbox's own window menu (Alt+Space) comes up over the maximised tutor's
# caption, where an active caption is navy; n is its Iconify.
wait_for_pixel 4 4 "0,0,128" "the tutor's active caption"
xdotool key alt+space
wait_for_pixel_change 4 4 "0,0,128" "openbox's window menu did not come up"
xdotool key n
wait_until_gone "Zeror Uvidozuvuz"
# The second topic of the page, 20 pixels below the first.
locate_client "$index" 551 377
click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 60 + 6))
tutor=$(wait_for_window "Zeror Uvidozuvuz")
wait_for_pixel 4 4 "0,0,128" "the tutor's active caption, maximised as it was"
[ "$(xdotool getactivewindow)" = "$tutor" ] || fail "the tutor came back without the keyboard"

step "the tutor follows openbox's Maximize and Restore"
# The caption's maximise or restore button sits 28 pixels in from its right
# end, which is 4 pixels in from the window's right edge, 9 pixels down. The
# pointer comes from elsewhere, as a click at the spot where it already is
# makes xdotool wait for a move that never comes.
click_caption_button() {
    locate_window "$tutor"
    xdotool mousemove --sync 512 400
    click_at $((window_x + window_width - 4 - 28)) $((window_y + 4 + 9))
}
# openbox's window menu over the tutor's caption: x is its Maximize, e its
# Restore.
choose_in_openbox_menu() {
    locate_window "$tutor"
    wait_for_pixel $((window_x + 4)) $((window_y + 4)) "0,0,128" "the tutor's active caption"
    xdotool key alt+space
    wait_for_pixel_change $((window_x + 4)) $((window_y + 4)) "0,0,128" \
        "openbox's window menu did not come up"
    xdotool key "$1"
}
click_caption_button
for _ in $(seq 50); do
    locate_window "$tutor"
    [ "$window_width" -lt 1024 ] && break
    sleep 0.1
done
normal="$window_x,$window_y,$window_width,$window_height"
[ "$window_width" -lt 1024 ] || fail "the restore button left the tutor maximised"
choose_in_openbox_menu x
wait_for_geometry "$tutor" "0,0,1024,768" "openbox's Maximize"
# Maximised by openbox, the tutor shows its restore button, which restores it.
click_caption_button
wait_for_geometry "$tutor" "$normal" "the restore button after openbox's Maximize"
# Maximised by its own button, openbox's Restore puts it back where it was.
click_caption_button
wait_for_geometry "$tutor" "0,0,1024,768" "the maximise button"
choose_in_openbox_menu e
wait_for_geometry "$tutor" "$normal" "openbox's Restore"

step "a flick on the tutor's lower border sizes it with the border under the pointer"
# The border is the 4 pixels at the window's bottom.
locate_window "$tutor"
bottom=$((window_y + window_height - 2))
xdotool mousemove --sync 512 "$bottom" mousedown 1 mousemove --sync 512 $((bottom + 12)) \
    mousemove --sync 512 $((bottom + 20)) mouseup 1
wait_for_geometry "$tutor" "$window_x,$window_y,$window_width,$((window_height + 20))" \
    "the flick on the lower border"

step "the tutor cannot be made smaller than its layout"
# Its normal size is the size of its layout, which no drag goes below.
locate_window "$tutor"
drag_by 512 $((window_y + window_height - 2)) -300 -300
locate_window "$tutor"
drag_by $((window_x + window_width - 2)) 400 -300 0
wait_for_geometry "$tutor" "$normal" "dragging its borders inwards"
# openbox's own Alt+F4 closes the tutor, and nothing else.
xdotool key alt+F4
wait_until_gone "Zeror Uvidozuvuz"
window_shown "Multipage Dialog" || fail "Alt+F4 in the tutor closed the index too"

step "About from the tutor stays on top when the tutor is clicked"
open_first_topic
# "Help" is the menu bar's second item; its menu pops up as a window of its
# own, where a picks "&About".
click_at $((window_x + 51)) $((window_y + 31))
wait_for_window "Ostrel" >/dev/null
xdotool key a
about=$(wait_for_window "About Ostrel")
# The text pane at the tutor's left, away from the centred About box.
click_at $((window_x + 60)) $((window_y + 400))
for _ in $(seq 5); do
    sleep 0.1
    stacked_above "$about" "$tutor" || fail "the About box went under the tutor"
done
window_shown "About Ostrel" || fail "the About box went away"
# The About box keeps the activation: its caption stays navy at the left end,
# inside its 3-pixel dialog frame.
locate_window "$about"
wait_for_pixel $((window_x + 3)) $((window_y + 3)) "0,0,128" "the About box's caption"

step "Enter closes the About box; Esc in the index ends the run"
press_keys "$about" Return
wait_until_gone "About Ostrel"
press_keys "$index" Escape
expect_exit_code 0
