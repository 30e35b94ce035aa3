#!/usr/bin/env bash
# Ostrel under icewm, which keeps a window from being moved past the screen's
# edges and does not say so: a drag on the index's caption far into the left
# edge leaves the index at the edge or where it was dragged; a drag after
# that moves it by the whole way, there and back, and so does a quick flick:
# each goes on from where the index is shown.
# Usage: icewm_desktop.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

start_window_manager icewm
start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
locate_window "$index"
start_x=$window_x start_y=$window_y

step "a drag into the left edge leaves the index at the edge, or where dragged"
drag_by $((start_x + 150)) $((start_y + 12)) $((-start_x - 100)) 0
for _ in $(seq 50); do
    locate_window "$index"
    [ "$window_x" -eq 0 ] || [ "$window_x" -eq -100 ] && break
    sleep 0.1
done
[ "$window_x,$window_y" = "0,$start_y" ] || [ "$window_x,$window_y" = "-100,$start_y" ] ||
    fail "the drag into the edge left the index at $window_x,$window_y"

step "a drag after that moves it by the whole way, there and back"
edge_x=$window_x
drag_by $((edge_x + 300)) $((start_y + 12)) 200 0
wait_for_geometry "$index" "$((edge_x + 200)),$start_y" "a drag of 200,0 from the edge"
drag_by $((edge_x + 500)) $((start_y + 12)) -150 0
wait_for_geometry "$index" "$((edge_x + 50)),$start_y" "a drag of -150,0"

step "a quick flick moves it by the whole way too"
# The first move past the drag distance is already 30, 20 away.
xdotool mousemove --sync $((edge_x + 350)) $((start_y + 12)) mousedown 1 \
    mousemove --sync $((edge_x + 380)) $((start_y + 32)) \
    mousemove --sync $((edge_x + 400)) $((start_y + 52)) mouseup 1
wait_for_geometry "$index" "$((edge_x + 100)),$((start_y + 40))" "a flick of 50,40"

step "Esc in the index ends the run"
press_keys "$index" Escape
expect_exit_code 0
