#!/usr/bin/env bash
# At a scale factor of 2 the painted title bar is as sharp as the screen: the
# top of the index (frame, caption and the start of the client area) is
# painted once at scale 1 and once at scale 2. Where it shows only fills (the
# frame's lines, the gradient's bands, the edge to the client area), the
# second painting is the first with every pixel doubled, with no blur at any
# edge; the caption's text is drawn afresh at the finer resolution, not
# doubled. A desktop that asks for 192 dots per inch (Xft.dpi, as on a 4K
# screen) gets exactly the painting of scale 2.
# Both paintings come from this program on one X server with no compositor
# between, so they are compared pixel for pixel, with no tolerance.
# Usage: scale_two.sh path/to/ostrel (on a 2048 x 1536 screen)
source "$(dirname "$0")/driver.sh"

# Saves the top 26 logical rows of the index at scale $1 into $2, then ends
# the run with Esc. The scale comes from QT_SCALE_FACTOR, or with $3 "dpi"
# from the desktop's font resolution (Xft.dpi), as a 4K desktop sets it.
capture_caption() {
    local scale=$1 file=$2 source=${3:-factor}
    if [ "$source" = dpi ]; then
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%d\n' $((96 * scale)))"
        start_ostrel "$program"
    else
        QT_SCALE_FACTOR=$scale start_ostrel "$program"
    fi
    local index
    index=$(wait_for_window "Multipage Dialog")
    locate_window "$index"
    [ "$window_width"x"$window_height" = "$((557 * scale))x$((402 * scale))" ] ||
        fail "the index is ${window_width}x$window_height at scale $scale"
    # Wait for the caption to be painted before reading it.
    for _ in $(seq 50); do
        take_screenshot
        pixel_is $((window_x + 3 * scale)) $((window_y + 3 * scale)) "0,0,128" && break
        sleep 0.1
    done
    convert "$shot_dir/screen.png" \
        -crop $((557 * scale))x$((26 * scale))+$window_x+$window_y \
        +repage "$file"
    press_keys "$index" Escape
    expect_exit_code 0
    xprop -root -remove RESOURCE_MANAGER
}

# Prints how many pixels differ between $1 and $2 within the box $3.
differing_pixels() {
    compare -metric AE -extract "$3" "$1" "$2" null: 2>&1 || true
}

program=$1
capture_caption 1 "$shot_dir/one.png"
capture_caption 2 "$shot_dir/two.png"
convert "$shot_dir/one.png" -scale 200% "$shot_dir/doubled.png"

step "the fills at scale 2 are the fills at scale 1, each pixel doubled"
# Logical x 200 to 500: past the caption's text, short of its close button.
fills=$(differing_pixels "$shot_dir/doubled.png" "$shot_dir/two.png" 600x52+400+0)
[ "$fills" = "0" ] || fail "$fills pixels of the frame and the gradient differ from the doubled painting"

step "a desktop of 192 dots per inch paints the index as a scale factor of 2 does"
capture_caption 2 "$shot_dir/dpi.png" dpi
whole=$(differing_pixels "$shot_dir/two.png" "$shot_dir/dpi.png" 1114x52+0+0)
[ "$whole" = "0" ] || fail "$whole pixels of the top of the index differ between Xft.dpi 192 and scale 2"

step "the caption's text at scale 2 is drawn at the finer resolution"
# A doubled painting repeats each pixel in a 2 x 2 block; text drawn for the
# finer screen does not.
convert "$shot_dir/two.png" -sample 50% -sample 200% "$shot_dir/blocks.png"
text=$(differing_pixels "$shot_dir/blocks.png" "$shot_dir/two.png" 200x36+6+6)
[ "$text" -gt 100 ] || fail "the caption's text is a doubled painting ($text pixels off its 2 x 2 blocks)"
