#!/usr/bin/env bash
# Progress beside the topics: with a progress file that says two lessons were
# read and one exercise solved, the index shows marks on those topics' rows
# and none on the others; File > Start the Course Afresh in the tutor asks,
# and Yes empties the file and the marks. Given a path after the program's,
# it saves the index with its marks there.
# Usage: progress_marks.sh path/to/ostrel [screenshot]
source "$(dirname "$0")/driver.sh"

screenshot=${2:-}
mkdir -p "$XDG_DATA_HOME/ostrel"
printf 'read About Ostrel\nread Starting to program in Basic\nsolved first-box\n' >"$XDG_DATA_HOME/ostrel/progress"

# True when the marks column of the index holds anything but the page's aqua
# on the row of the topic whose label sits at $1 in its group box. The
# column starts 4 pixels right of the group box (56 + 273 on the page).
mark_shown() {
    local top=$1 dark
    take_screenshot
    dark=$(convert "$shot_dir/screen.png" -crop "125x12+$((client_x + 333))+$((client_y + 32 + top + 1))" +repage \
        -fuzz 20% -fill white -opaque "#00FFFF" -fill black +opaque white -format "%[fx:mean < 1]" info:)
    [ "$dark" = 1 ]
}

# Waits up to 10 s until mark_shown $1 is $2 (0 or 1); $3 says which topic.
wait_for_mark() {
    local shown=0
    for _ in $(seq 50); do
        shown=0
        mark_shown "$1" && shown=1
        [ "$shown" = "$2" ] && return 0
        sleep 0.2
    done
    fail "the mark beside $3 is $([ "$shown" = 1 ] && echo shown || echo missing)"
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
locate_client "$index" 551 377

step "the topics read and solved have marks, the others none"
wait_for_mark 40 1 "About Ostrel (read)"
wait_for_mark 112 1 "Starting to program in Basic (read, 1/1 solved)"
wait_for_mark 64 0 "Making Learning Interactive (neither)"
if [ -n "$screenshot" ]; then
    locate_window "$index"
    convert "$shot_dir/screen.png" -crop "${window_width}x${window_height}+$window_x+$window_y" +repage "$screenshot"
fi

step "File > Start the Course Afresh asks, and Yes forgets it all"
click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 112 + 6))
tutor=$(wait_for_window "Zeror Uvidozuvuz")
press_keys "$tutor" alt+f s
question=$(read_box "Confirm")
[[ "$question" == Forget* ]] || fail "the question reads \"$question\""
for _ in $(seq 50); do
    [ ! -s "$XDG_DATA_HOME/ostrel/progress" ] && break
    sleep 0.2
done
[ ! -s "$XDG_DATA_HOME/ostrel/progress" ] || fail "the progress file still holds: $(cat "$XDG_DATA_HOME/ostrel/progress")"
press_keys "$tutor" alt+f r
wait_for_mark 40 0 "About Ostrel after starting afresh"

press_keys "$index" Escape
expect_exit_code 0
