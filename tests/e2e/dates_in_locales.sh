#!/usr/bin/env bash
# In Japanese and Egyptian Arabic locales, the demos of "Date and Time" show
# the date and the time as the locale writes them, every character intact.
# The box text is read through the window system: Ctrl+C copies a box to the
# clipboard, which xclip reads back. Runs on a 640 x 480 screen.
# Usage: dates_in_locales.sh path/to/ostrel
source "$(dirname "$0")/driver.sh"

# Prints a checksum of the screen rectangle $1 x $2 at $3, $4.
region_sum() {
    take_screenshot
    convert "$shot_dir/screen.png" -crop "$1x$2+$3+$4" +repage rgb:- | md5sum
}

# Presses Next until the code pane starts to fill: a press made while the
# title still flashes is ignored, and how long that lasts after the window
# appears depends on the machine.
reveal_code() {
    local before
    locate_client "$tutor" 634 423
    # The code pane fills the right half of the tutor's client area.
    local pane=(260 150 $((client_x + 340)) $((client_y + 70)))
    before=$(region_sum "${pane[@]}")
    for _ in $(seq 20); do
        press_keys "$tutor" period
        for _ in $(seq 10); do
            sleep 0.1
            [ "$(region_sum "${pane[@]}")" != "$before" ] && return 0
        done
    done
    fail "Next did not reveal the code"
}

# Presses Run until a demo shows its information box; the code is revealed
# line by line, and Run acts out the block revealed last.
run_demo() {
    for _ in $(seq 40); do
        press_keys "$tutor" F5
        sleep 0.3
        window_shown "Information" && return 0
    done
    fail "Run showed no box"
}

expect_match() {
    local text=$1 pattern=$2 what=$3
    grep -qxP -- "$pattern" <<<"$text" || fail "$what reads \"$text\""
}

check_locale() {
    local locale=$1 date_pattern=$2 time_pattern=$3 message
    step "in $locale"
    LC_ALL=$locale LANG=$locale start_ostrel "$program"
    index=$(wait_for_window "Multipage Dialog")
    open_variables_page "$index"
    # "Date and Time" sits at 24, 208 in the page's group box at 56, 32.
    click_at $((client_x + 56 + 24 + 20)) $((client_y + 32 + 208 + 6))
    tutor=$(wait_for_window "Zeror Uvidozuvuz")

    # The section opens on the time demo's code header: Next reveals it, Run runs it.
    reveal_code
    run_demo
    message=$(read_box Information)
    expect_match "$message" "The current Time is: $time_pattern" "the time box"

    # Further on, the date demo shows the date, then the time.
    for _ in $(seq 8); do
        press_keys "$tutor" period
        run_demo
        message=$(read_box Information)
        [[ $message == "Todays Date is: "* ]] && break
    done
    expect_match "$message" "Todays Date is: $date_pattern" "the date box"
    message=$(read_box Information)
    expect_match "$message" "The current Time is: $time_pattern" "the time box after the date"

    press_keys "$index" Escape
    expect_exit_code 0
}

program=$1
arabic_digits() { sed 'y/0123456789/٠١٢٣٤٥٦٧٨٩/'; }
export LC_ALL=C.UTF-8

check_locale ja_JP.UTF-8 "$(date +%Y/%m/%d)" '[0-9]{1,2}時[0-9]{2}分[0-9]{2}秒'
check_locale ar_EG.UTF-8 "$(date +%-d$'\u200f'/%-m$'\u200f'/%Y | arabic_digits)" \
    '[٠-٩]{1,2}:[٠-٩]{2}:[٠-٩]{2} [صم]'
