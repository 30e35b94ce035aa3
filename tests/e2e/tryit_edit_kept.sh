#!/usr/bin/env bash
# The learner's version of an example outlives Ostrel: the example of the
# Variables topic is opened with F6 and changed by keys, Ostrel is ended, and
# after a new start the same example opens with the change in place. The
# edit is kept under $XDG_DATA_HOME/ostrel/edits, not in the home's own
# data directory.
# Usage: tryit_edit_kept.sh path/to/ostrel path/to/lessons.txt
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data" HOME="$shot_dir/home"
mkdir -p "$HOME"
example=$(code_block "$2" Variables)
changed=${example/10000/7}
[ "$changed" != "$example" ] || fail "the Variables example no longer sets Score to 10000"

# Opens the example of the first topic of the Variables page in the Try It
# Yourself window, as the example of the lesson reads $1.
open_variables_example() {
    start_ostrel "$program"
    index=$(wait_for_window "Multipage Dialog")
    press_keys "$index" ctrl+Tab Tab Return
    tutor=$(wait_for_window "Zeror Uvidozuvuz")
    open_example_in_tryit "$1"
}

program=$1

step "the example opens with F6 and 10000 becomes 7"
open_variables_example "$example"
press_keys "$tryit" ctrl+Home Down End BackSpace BackSpace BackSpace BackSpace BackSpace 7
shown=$(tryit_program "$tryit")
[ "$shown" = "$changed" ] || fail "the editor holds: $shown"

step "Esc in the index ends the run"
press_keys "$index" Escape
expect_exit_code 0
grep -rqs "Score = 7" "$XDG_DATA_HOME/ostrel/edits" || fail "no edit kept under $XDG_DATA_HOME/ostrel/edits"

step "after a new start, F6 on the same example opens the changed version"
open_variables_example "$changed"
press_keys "$index" Escape
expect_exit_code 0
[ ! -e "$HOME/.local/share/ostrel" ] || fail "an edit went to the home's data directory"
