#!/usr/bin/env bash
# Lesson files that are broken or hostile, each placed as Ostrel.bin beside a
# copy of the program: each ends in the box the failure calls for, or in a
# program that starts; either way Esc in the index then ends the run with
# exit code 0, and nothing is left beside the program.
# Usage: hostile_lesson_files.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

dir=$(mktemp -d)
trap 'cleanup; rm -rf "$dir"' EXIT
cp "$1" "$dir/ostrel"
lesson_file="$dir/Ostrel.bin"

make_empty() { : >"$lesson_file"; }
make_one_byte() { printf 'x' >"$lesson_file"; }
make_random() { head -c 1048576 /dev/urandom >"$lesson_file"; }
make_directory() { mkdir "$lesson_file"; }
make_link_loop() { ln -s Ostrel.bin "$lesson_file"; }
make_unreadable() {
    printf 'x' >"$lesson_file"
    chmod 000 "$lesson_file"
}

# case name | how the file is made | whether it ends in the error box
# ("Cannot open file ...", titled with the program's name; its text is
# checked by the start-up window tests, X shows only the title)
cases=(
    "empty file|make_empty|no"
    "one byte|make_one_byte|no"
    "1 MiB of random bytes|make_random|no"
    "a directory|make_directory|yes"
    "a symbolic-link loop|make_link_loop|yes"
)
# The superuser reads any file, so an unreadable file needs another user.
[ "$(id -u)" -ne 0 ] && cases+=("an unreadable file|make_unreadable|yes")

# Answers the boxes that come up until the index shows: the error box, once
# at most, and overflow boxes (for random bytes that happen to hold many
# titles).
reach_index() {
    local expected=$1 seen=no
    for _ in $(seq 200); do
        if window_shown "Multipage Dialog"; then
            [ "$seen" = "$expected" ] || fail "error box shown: $seen, expected: $expected"
            return 0
        fi
        local box
        box=$(find_window "Ostrel")
        if [ -n "$box" ]; then
            [ "$seen" = no ] || fail "a second error box"
            seen=yes
            press_keys "$box" Return
        fi
        box=$(find_window "Information")
        [ -n "$box" ] && press_keys "$box" Return
        kill -0 "$ostrel_pid" 2>/dev/null || fail "Ostrel ended before showing its index"
        sleep 0.1
    done
    fail "no lesson index within 20 s"
}

for row in "${cases[@]}"; do
    IFS='|' read -r name make error_box <<<"$row"
    step "$name"
    rm -rf "$lesson_file"
    $make
    before=$(ls -A "$dir")
    start_ostrel "$dir/ostrel"
    reach_index "$error_box"
    press_keys "$(find_window "Multipage Dialog")" Escape
    expect_exit_code 0
    [ "$(ls -A "$dir")" = "$before" ] || fail "left behind: $(ls -A "$dir" | tr '\n' ' ')"
done
