#!/usr/bin/env bash
# Find in the course with real keys: Ctrl+F in the index asks for a word,
# lists the screens that hold it, and Enter on the first opens the tutor at
# that screen; Ctrl+F in the tutor then finds another word and opens its
# screen in the same window.
# Usage: find_in_course.sh path/to/ostrel path/to/lessons.txt
source "$(dirname "$0")/driver.sh"

script=$2
# The first line of the screen of the lesson script that holds $1.
screen_start_of() {
    awk -v word="$1" '
        /^~[tb]/ { first = ""; next }
        /^~/ { next }
        first == "" { first = $0 }
        index($0, word) { print first; exit }' "$script"
}

# Finds the word $2 from window $1 and opens the first screen listed.
find_and_open() {
    local box results
    press_keys "$1" ctrl+f
    box=$(wait_for_window "Find in the Course")
    xdotool windowfocus --sync "$box" type --delay 20 "$2"
    press_keys "$box" Return
    results=$(wait_for_window "Found in the Course")
    press_keys "$results" Return
    wait_until_gone "Found in the Course"
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "Ctrl+F in the index finds \"nested loops\" and opens its screen"
expected=$(screen_start_of "nested loops")
[ -n "$expected" ] || fail "the lessons no longer speak of nested loops"
find_and_open "$index" "nested loops"
tutor=$(wait_for_window "Zeror Uvidozuvuz")
expect_lesson_text "$tutor" "$expected"

step "Ctrl+F in the tutor finds \"halfway\" and opens its screen"
expected=$(screen_start_of "halfway")
[ -n "$expected" ] || fail "the lessons no longer say where halves go"
find_and_open "$tutor" "halfway"
expect_lesson_text "$tutor" "$expected"

press_keys "$index" Escape
expect_exit_code 0
