#!/usr/bin/env bash
# An exercise checked with real keys: the first exercise's start opens with
# F6 from its lesson, a solution is typed, and F7 says that all cases are
# right; one line changed, F7 tells the first wrong case, what the program
# showed and what the exercise wants. After a new start of Ostrel, the index
# marks the lesson's exercise solved. Given a path after the lesson script's,
# the Try It Yourself window with the wrong case is saved there.
# Usage: exercise_check.sh path/to/ostrel path/to/lessons.txt [screenshot]
source "$(dirname "$0")/driver.sh"

program=$1
screenshot=${3:-}
start=$(awk '$0 == "~cExercise first-box 00" { code = 1; next } code && /^~/ { exit } code { print }' "$2")
[ -n "$start" ] || fail "the lessons no longer show exercise first-box"

# The marks column beside "Starting to program in Basic", the fourth topic of
# the first page, cut from a screenshot of the index $1 into $2.
mark_of_fourth_topic() {
    locate_client "$1" 551 377
    take_screenshot
    convert "$shot_dir/screen.png" -crop "125x12+$((client_x + 333))+$((client_y + 32 + 112 + 1))" +repage "$2"
}

# True when the image $1 holds anything but the page's aqua.
has_ink() {
    [ "$(convert "$1" -fuzz 20% -fill white -opaque "#00FFFF" -fill black +opaque white -format "%[fx:mean < 1]" info:)" = 1 ]
}

# Waits up to 20 s until the output pane holds $1; prints what it holds.
wait_for_pane_text() {
    local text=""
    for _ in $(seq 40); do
        text=$(tryit_output "$tryit")
        [[ "$text" == *"$1"* ]] && { echo "$text"; return 0; }
        sleep 0.5
    done
    fail "the output pane reads \"$text\", without \"$1\""
}

# Gives the editor of the Try It Yourself window the keys: a click into it.
click_editor() {
    locate_window "$tryit"
    click_at $((window_x + 200)) $((window_y + 160))
}

step "the fourth topic opens; F6 on its exercise opens the start"
start_ostrel "$program"
index=$(wait_for_window "Multipage Dialog")
for _ in $(seq 50); do
    mark_of_fourth_topic "$index" "$shot_dir/mark-before.png"
    has_ink "$shot_dir/mark-before.png" && break
    sleep 0.2
done
has_ink "$shot_dir/mark-before.png" || fail "no mark beside the fourth topic: its exercise is not counted"
click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 112 + 6))
tutor=$(wait_for_window "Zeror Uvidozuvuz")
open_example_in_tryit "$start"

step "a solution typed, F7 says all cases are right"
press_keys "$tryit" ctrl+a Delete
type_lines "$tryit" "' Your first box" "Sub Form_Load()" '   MsgBox "Hello, world!"' "End Sub"
shown=$(tryit_program "$tryit")
[[ "$shown" == *'MsgBox "Hello, world!"'* ]] || fail "the editor holds: $shown"
press_keys "$tryit" F7
wait_for_pane_text 'Exercise "Your first box": all cases right (1 of 1).' >/dev/null

step "one line changed, F7 tells the first wrong case"
click_editor
press_keys "$tryit" ctrl+Home Down Down End BackSpace BackSpace quotedbl
shown=$(tryit_program "$tryit")
[[ "$shown" == *'MsgBox "Hello, world"'* ]] || fail "the editor holds: $shown"
click_editor
press_keys "$tryit" F7
wait_for_pane_text 'Exercise "Your first box": 0 of 1 cases right.' >/dev/null
wait_for_pane_text "For the start your program showed Hello, world; the exercise wants Hello, world!." >/dev/null
if [ -n "$screenshot" ]; then
    locate_window "$tryit"
    take_screenshot
    convert "$shot_dir/screen.png" -crop "${window_width}x${window_height}+$window_x+$window_y" +repage "$screenshot"
fi

step "after a new start, the index marks the exercise solved"
press_keys "$index" Escape
expect_exit_code 0
grep -qx "solved first-box" "$XDG_DATA_HOME/ostrel/progress" || fail "no progress kept under $XDG_DATA_HOME"
start_ostrel "$program"
index=$(wait_for_window "Multipage Dialog")
for _ in $(seq 50); do
    mark_of_fourth_topic "$index" "$shot_dir/mark-after.png"
    [ "$(compare -metric AE "$shot_dir/mark-before.png" "$shot_dir/mark-after.png" null: 2>&1 || true)" != 0 ] && break
    sleep 0.2
done
[ "$(compare -metric AE "$shot_dir/mark-before.png" "$shot_dir/mark-after.png" null: 2>&1 || true)" != 0 ] ||
    fail "the mark beside the topic is as it was before the exercise was solved"
press_keys "$index" Escape
expect_exit_code 0
