#!/usr/bin/env bash
# A learner changes a lesson's example and runs it for real: the first topic
# of the Variables page opens by keys, Next reaches its example, F6 opens it
# whole in the Try It Yourself window, a number in it is changed by keys, and
# F5 runs the changed program, whose boxes show the new results.
# Usage: tryit_changed_example.sh path/to/ostrel path/to/lessons.txt
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
example=$(code_block "$2" Variables)
[[ $example == *"Score = 10000"* ]] || fail "the Variables example no longer sets Score to 10000"

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")

step "the first topic of the Variables page opens by keys"
press_keys "$index" ctrl+Tab Tab Return
tutor=$(wait_for_window "Zeror Uvidozuvuz")

step "Next until the code pane holds the example; F6 opens it in the Try It Yourself window"
open_example_in_tryit "$example"

step "10000 becomes 25 on the example's second line"
press_keys "$tryit" ctrl+Home Down End BackSpace BackSpace BackSpace BackSpace BackSpace 2 5
changed=$(tryit_program "$tryit")
[ "$changed" = "${example/10000/25}" ] || fail "the editor holds: $changed"

step "F5 runs the changed program: its boxes show 25, then 25 times 4"
press_keys "$tryit" F5
message=$(read_box "Information")
[ "$message" = 25 ] || fail "the first box reads \"$message\", not 25"
message=$(read_box "Information")
[ "$message" = 100 ] || fail "the second box reads \"$message\", not 100"

step "the program's form stays for clicks; Esc in the index ends the run"
window_shown "Form1" || fail "the program's form went away after Form_Load"
press_keys "$index" Escape
expect_exit_code 0
