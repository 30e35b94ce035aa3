#!/usr/bin/env bash
# Ostrel copied with its lesson and help files into folders named in Cyrillic,
# with accents and blanks, or with bytes that are no UTF-8, opens its lessons
# there. Runs on a 640 x 480 screen.
# Usage: lessons_from_any_folder.sh path/to/ostrel path/to/lessons.txt
source "$(dirname "$0")/driver.sh"

built=$1
script=$2
folders=("Уроки программирования" "café déjà" $'caf\xe9 in Latin-1')

for folder in "${folders[@]}"; do
    step "a copy in \"$folder\""
    place="$shot_dir/$folder"
    mkdir -p "$place"
    cp "$built" "$(dirname "$built")/Ostrel.bin" "$(dirname "$built")/OSTREL.hlp" "$place/"
    start_ostrel "$place/ostrel"
    index=$(wait_for_window "Multipage Dialog")
    open_first_topic "$index" "$script"
    press_keys "$index" Escape
    expect_exit_code 0
done
