#!/usr/bin/env bash
# Opened from a lesson, the Try It Yourself window takes the right half of the
# screen, so that the lesson's text stays readable beside the code: the first
# topic of the Variables page opens by keys, F6 opens its example, and the
# window stands on the right half while the lesson pane shows on the left.
# Given a third path, the screenshot of both is saved there.
# Usage: tryit_beside_lesson.sh path/to/ostrel path/to/lessons.txt [screenshot.png]
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
example=$(code_block "$2" Variables)

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "the first topic of the Variables page opens; F6 opens its example"
press_keys "$index" ctrl+Tab Tab Return
tutor=$(wait_for_window "Zeror Uvidozuvuz")
open_example_in_tryit "$example"

step "the Try It Yourself window stands on the right half of the screen"
wait_for_geometry "$tryit" "512,0,512,768" "F6 in the lesson"

step "the lesson's text pane shows on the left half"
wait_for_pixel 470 590 "0,255,255" "the lesson text pane, near its bottom right"

if [ -n "${3:-}" ]; then
    take_screenshot
    cp "$shot_dir/screen.png" "$3"
fi

press_keys "$index" Escape
expect_exit_code 0
