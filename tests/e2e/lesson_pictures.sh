#!/usr/bin/env bash
# Every drawing program of the course runs in the Try It Yourself window and
# draws: each example, found in the lesson script by a line of its own, is
# pasted into the editor and run with F5; the keys a game needs are pressed,
# and the program's form must show the colour its shapes have. Given a
# folder, the form of each is saved there as a screenshot, named for its step.
# Usage: lesson_pictures.sh path/to/ostrel path/to/lessons.txt [folder]
source "$(dirname "$0")/driver.sh"

export XDG_DATA_HOME="$shot_dir/data"
lessons=$2
folder=${3:-}

# name | a line of the example | keys pressed after the start | a colour drawn
steps=(
    "1-line-and-circle|   Line (20, 20)-(200, 120), vbRed||255,0,0"
    "2-picture-with-loops|      Line (i, 0)-(240, 150), vbGreen||0,255,0"
    "3-animation-with-timer1|   Circle (X, 150), 20, vbRed||255,0,0"
    "4-paddle-with-arrow-keys|   Line (PX, 320)-(PX + 80, 335), vbBlue, BF|Right Right Right|0,0,255"
    "5-target-clicked-with-the-mouse|   Circle (TX, TY), 25, vbRed||255,0,0"
    "6-a-game-that-counts-points|   Line (PX, 280)-(PX + 80, 290), vbRed, BF|Left Left Right|255,0,0"
)

# The example block of the script that holds line $1.
example_with() {
    awk -v wanted="$1" '
        /^~c/ { block = ""; code = 1; found = 0; next }
        code && /^~/ { if (found) { printf "%s", block; exit } code = 0 }
        code { block = block $0 "\n"; if ($0 == wanted) found = 1 }' "$lessons"
}

# How many pixels of colour $1 ("r,g,b") the form's client area shows.
pixels_of_colour() {
    take_screenshot
    convert "$shot_dir/screen.png" -crop "480x360+$client_x+$client_y" +repage \
        -fill black +opaque "srgb($1)" -fill white -opaque "srgb($1)" -format "%[fx:int(w*h*mean)]" info:
}

start_ostrel "$1"
index=$(wait_for_window "Multipage Dialog")
press_keys "$index" F6
tryit=$(wait_for_window "Try It Yourself")

for entry in "${steps[@]}"; do
    IFS='|' read -r name line keys colour <<<"$entry"
    step "$name"
    program=$(example_with "$line")
    [ -n "$program" ] || fail "no example of the course holds \"$line\""
    printf '%s' "$program" | xclip -selection clipboard -i
    press_keys "$tryit" ctrl+a ctrl+v
    [ "$(tryit_program "$tryit")" = "$(printf '%s' "$program")" ] || fail "the editor does not hold the example"
    press_keys "$tryit" F5
    form=$(wait_for_window "Form1")
    locate_client "$form" 480 360
    if [ -n "$keys" ]; then
        sleep 0.5
        # shellcheck disable=SC2086
        press_keys "$form" $keys
    fi
    shown=0
    for _ in $(seq 50); do
        shown=$(pixels_of_colour "$colour")
        [ "$shown" -gt 30 ] && break
        sleep 0.2
    done
    [ "$shown" -gt 30 ] || fail "$name: the form shows no $colour"
    if [ -n "$folder" ]; then
        sleep 1
        locate_window "$form"
        take_screenshot
        convert "$shot_dir/screen.png" -crop "${window_width}x${window_height}+$window_x+$window_y" +repage \
            "$folder/$name.png"
    fi
    press_keys "$tryit" Escape
    wait_until_gone "Form1"
done

press_keys "$index" Escape
expect_exit_code 0
