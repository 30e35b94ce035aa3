#!/usr/bin/env bash
# The window system knows whose windows Ostrel's are: they are classed as
# Ostrel's, the error box of a failed start is transient for the splash, and a
# demo's boxes for the tutor; the input box of the circle demo has an empty
# title, not the program's name.
# Usage: boxes_over_their_window.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

built=$1

step "without its lesson file, the error box stands over the splash"
place="$shot_dir/no lessons"
mkdir -p "$place"
cp "$built" "$(dirname "$built")/OSTREL.hlp" "$place/"
start_ostrel "$place/ostrel"
box=$(wait_for_window "Ostrel")
splash=$(wait_for_window "frmSplash")
transient_for "$box" "$splash" || fail "the error box is not transient for the splash"
press_keys "$box" Return
index=$(wait_for_window "Multipage Dialog")

step "the windows are classed as Ostrel's"
class=$(xprop -id "$index" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "ostrel", "Ostrel"' ] || fail "the index is classed $class"
press_keys "$index" Escape
expect_exit_code 0

step "the circle demo asks with an untitled box over the tutor"
start_ostrel "$built"
index=$(wait_for_window "Multipage Dialog")
open_variables_page "$index"
# "Functions" sits at 24, 184 in the page's group box at 56, 32.
click_at $((client_x + 56 + 24 + 20)) $((client_y + 32 + 184 + 6))
tutor=$(wait_for_window "Zeror Uvidozuvuz")
box=""
for _ in $(seq 40); do
    box=$(find_transient_for "$tutor")
    [ -n "$box" ] && break
    press_keys "$tutor" period F5
    sleep 0.3
done
[ -n "$box" ] || fail "Run showed no input box"
# xprop writes an empty title as nothing after "= ".
title=$(xprop -id "$box" _NET_WM_NAME)
[ "$title" = "_NET_WM_NAME(UTF8_STRING) = " ] || fail "the input box's title reads: $title"
press_keys "$box" 2 Return
box=$(wait_for_window "Information")
transient_for "$box" "$tutor" || fail "the area's box is not transient for the tutor"
press_keys "$box" Return
press_keys "$index" Escape
expect_exit_code 0
