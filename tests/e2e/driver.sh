# Helpers for driving the real program on an X display (Xvfb) with real X
# input: start it, wait for its windows, press keys, click, read pixels of the
# screen and wait for its end. Sourced by each end-to-end script. Every wait
# polls in short steps up to a limit, so a broken build fails instead of
# hanging.

set -euo pipefail

# The program must talk to the X server, whatever the caller's environment says.
export QT_QPA_PLATFORM=xcb

ostrel_pid=""
desktop_pid=""
accessibility_bus_pid=""
shot_dir=$(mktemp -d)
# What Ostrel keeps for the learner (edits, progress) and the settings it
# remembers (the Try It Yourself window's place, its text size, the files
# opened last) stay with this script, so that no run sees an earlier one's.
export XDG_DATA_HOME="$shot_dir/data"
export XDG_CONFIG_HOME="$shot_dir/config"

cleanup() {
    local pid
    for pid in "$ostrel_pid" "$desktop_pid" "$accessibility_bus_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$shot_dir" "${wayland_runtime_dir:-}"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

step() {
    echo "-- $*"
}

# Starts the program $1, with the arguments that follow on its command line.
start_ostrel() {
    local program=$1
    [ -x "$program" ] || fail "no program at $program"
    "$program" "${@:2}" &
    ostrel_pid=$!
}

# Prints the id of a visible window titled exactly $1, if there is one. The
# title is compared whole, as the window system reports it (a popup menu is
# titled by _NET_WM_NAME only, which a name search does not see).
find_window() {
    local title=$1 id
    for id in $(xdotool search --onlyvisible --name "" 2>/dev/null || true); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null || true)" = "$title" ]; then
            echo "$id"
            return 0
        fi
    done
}

# Prints the id of the visible window titled exactly $1, waiting up to $2
# seconds (20 if not given).
wait_for_window() {
    local title=$1 seconds=${2:-20} id
    for _ in $(seq $((seconds * 10))); do
        id=$(find_window "$title")
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$ostrel_pid" 2>/dev/null || fail "Ostrel ended before showing \"$title\""
        sleep 0.1
    done
    fail "no window \"$title\" within $seconds s"
}

# True when a visible window titled exactly $1 exists.
window_shown() {
    [ -n "$(find_window "$1")" ]
}

# Sets window_x, window_y, window_width and window_height to the outer
# rectangle of window $1 on the screen.
locate_window() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    window_x=$X
    window_y=$Y
    window_width=$WIDTH
    window_height=$HEIGHT
}

# Sets client_x and client_y to the screen position of the client area of
# window $1, whose client size is $2 x $3. The frame is the program's own
# non-client area: equal borders left, right and below, the caption on top.
locate_client() {
    local client_width=$2 client_height=$3
    locate_window "$1"
    local border=$(((window_width - client_width) / 2))
    client_x=$((window_x + border))
    client_y=$((window_y + window_height - client_height - border))
}

# Gives window $1 the keyboard focus, then presses the keys that follow.
press_keys() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --delay 50 "$@"
}

# Clicks the left button at screen point $1, $2.
click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

take_screenshot() {
    import -window root "$shot_dir/screen.png"
}

# Prints the colour at screen point $1, $2 of the last screenshot as "r,g,b".
pixel_at() {
    convert "$shot_dir/screen.png" -format \
        "%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]" \
        info:
}

# Colours compare within a tolerance: each channel within 16 steps of the
# one expected. A compositor may shift a colour by a few steps as it copies a
# window to the screen (aqua shows as 0,252,252 under weston's X11 backend);
# the colours that the tests tell apart lie much further apart (aqua 0,255,255
# from teal 0,128,128, an active caption's navy 0,0,128 from an inactive one's
# grey 128,128,128). ImageMagick's fuzz, for finding a colour's pixels, is a
# distance of 16 steps of 255 over the three channels together.
colour_tolerance=16
colour_fuzz=6.3%

# True when the colours $1 and $2 ("r,g,b") match within the tolerance.
colours_match() {
    local first second i difference
    IFS=, read -r -a first <<<"$1"
    IFS=, read -r -a second <<<"$2"
    [ "${#first[@]}" -eq 3 ] && [ "${#second[@]}" -eq 3 ] || return 1
    for i in 0 1 2; do
        difference=$((first[i] - second[i]))
        [ "${difference#-}" -le "$colour_tolerance" ] || return 1
    done
}

# True when the last screenshot's pixel at $1, $2 matches the colour $3.
pixel_is() {
    colours_match "$(pixel_at "$1" "$2")" "$3"
}

# The options that turn an image white where it matches the colour $1 within
# the fuzz, and black elsewhere (the matching pixels go transparent first, so
# that any colour, black too, comes out right).
matching_white() {
    echo -fuzz "$colour_fuzz" -transparent "srgb($1)" -alpha extract -negate
}

# Prints, as ImageMagick's text, the $3 x $4 pixels at $1, $2 of the last
# screenshot, each white where it matches the colour $5 and black elsewhere.
colour_mask() {
    # shellcheck disable=SC2046
    convert "$shot_dir/screen.png" -crop "$3x$4+$1+$2" +repage $(matching_white "$5") \
        -depth 8 txt:-
}

expect_pixel() {
    local x=$1 y=$2 expected=$3 what=$4 actual
    actual=$(pixel_at "$x" "$y")
    colours_match "$actual" "$expected" || fail "$what at $x,$y is $actual, expected $expected"
}

# Waits up to $2 seconds (20 if not given) for the program to end and checks
# its exit code.
expect_exit_code() {
    local expected=$1 seconds=${2:-20} code=0
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$ostrel_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$ostrel_pid" 2>/dev/null && fail "Ostrel still runs $seconds s after it was told to end"
    wait "$ostrel_pid" || code=$?
    ostrel_pid=""
    [ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected"
}

# Prints the text that the X primary selection holds, if any.
primary_selection() {
    xclip -o -selection primary -t UTF8_STRING 2>/dev/null || true
}

# Prints the first line of text of the first section of a plain lesson script:
# what the tutor shows first when the first topic opens.
first_lesson_line() {
    awk 'found && !/^~/ { print; exit } /^~t/ { found = 1 }' "$1"
}

# Waits up to 20 s for the tutor window $1 to show $2 as the first line of its
# lesson text, read back through the window system: a triple click selects a
# line, and the selection is read as any X client would. The tutor is laid out
# for a 640 x 480 screen, which is what the caller's Xvfb must have; as it may
# fill the screen, its client area can be a little taller than designed, so
# the clicks try a few heights around the pane's first line.
expect_lesson_text() {
    local tutor=$1 expected=$2 shown="" offset
    locate_client "$tutor" 634 423
    for _ in $(seq 20); do
        # The lesson text pane sits at 6, 58 of the tutor's client area.
        for offset in -20 -14 -8 -2 4 10; do
            xdotool mousemove --sync $((client_x + 6 + 40)) $((client_y + 58 + offset)) \
                click --repeat 3 --delay 60 1
            shown=$(primary_selection)
            [ "$shown" = "$expected" ] && return 0
        done
        kill -0 "$ostrel_pid" 2>/dev/null || fail "Ostrel ended before showing its lesson"
        sleep 0.5
    done
    fail "the lesson text reads \"$shown\", expected \"$expected\""
}

# Opens the first topic of the index $1 and checks that the tutor shows the
# first line of the lesson script $2.
open_first_topic() {
    local index=$1 script=$2
    # The topic's label sits at 16, 40 in the group box at 56, 32 of the page.
    locate_client "$index" 551 377
    click_at $((client_x + 56 + 16 + 20)) $((client_y + 32 + 40 + 6))
    tutor=$(wait_for_window "Zeror Uvidozuvuz")
    expect_lesson_text "$tutor" "$(first_lesson_line "$script")"
}

# True when window $1 is transient for window $2: the window system keeps it
# over that one.
transient_for() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*$' || true)
    [ -n "$owner" ] && [ $((owner)) -eq $(($2)) ]
}

# Clicks the second tab, Variables, of the index. The tabs are as wide as their
# names; the first one, selected, is aqua up to its right edge.
open_variables_page() {
    local index=$1 strip_y row edge
    locate_client "$index" 551 377
    strip_y=$((client_y + 356 + 10))
    take_screenshot
    edge=$(colour_mask "$client_x" "$strip_y" 300 1 "0,255,255" | grep "#FFFFFF" | tail -1 |
        cut -d, -f1)
    [ -n "$edge" ] || fail "no selected tab in the tab strip"
    click_at $((client_x + edge + 20)) "$strip_y"
}

# Steps on through the lesson in the tutor $1 and presses Run, until a demo
# shows its information box; prints the box's id. The tutor gets the keyboard
# once: taken from a box that has just come up, it would keep it, as the X
# server ignores the program's later and older-stamped request to hand it back.
step_until_information_box() {
    xdotool windowfocus --sync "$1"
    for _ in $(seq 40); do
        xdotool key --delay 50 period F5
        sleep 0.3
        window_shown "Information" && break
    done
    wait_for_window "Information"
}

# Prints the id of a visible window transient for window $1, if there is one.
find_transient_for() {
    local id
    for id in $(xdotool search --onlyvisible --name "" 2>/dev/null || true); do
        if transient_for "$id" "$1"; then
            echo "$id"
            return 0
        fi
    done
}

# Waits up to 20 s until no visible window is titled exactly $1.
wait_until_gone() {
    for _ in $(seq 200); do
        window_shown "$1" || return 0
        sleep 0.1
    done
    fail "the window \"$1\" is still shown after 20 s"
}

# Starts the window manager $1, with the arguments that follow, on the
# display and waits until it manages windows.
start_window_manager() {
    "$@" >/dev/null 2>&1 &
    desktop_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$desktop_pid" 2>/dev/null || fail "$1 ended at start-up"
        sleep 0.1
    done
    fail "$1 did not start within 10 s"
}

start_openbox() {
    start_window_manager openbox --sm-disable
}

# Presses the left button at screen point $1, $2, drags it by $3, $4 in ten
# steps and lets go.
drag_by() {
    local x=$1 y=$2 dx=$3 dy=$4 i
    xdotool mousemove --sync "$x" "$y" mousedown 1
    for i in $(seq 10); do
        xdotool mousemove --sync $((x + dx * i / 10)) $((y + dy * i / 10))
    done
    xdotool mouseup 1
}

# Waits up to 5 s until window $1 stands at $2: its top-left corner "x,y", or
# its whole rectangle "x,y,width,height"; $3 says what put it there.
wait_for_geometry() {
    local wanted=$2 actual=""
    for _ in $(seq 50); do
        locate_window "$1"
        actual="$window_x,$window_y"
        [[ "$wanted" == *,*,*,* ]] && actual+=",$window_width,$window_height"
        [ "$actual" = "$wanted" ] && return 0
        sleep 0.1
    done
    fail "after $3 the window is at $actual, not $wanted"
}

# Checks that window $1 stays with its top-left corner at $2, $3 for half a
# second: $4 says what should have left it there.
expect_window_stays() {
    for _ in $(seq 5); do
        sleep 0.1
        locate_window "$1"
        [ "$window_x,$window_y" = "$2,$3" ] || fail "$4: the window went to $window_x,$window_y from $2,$3"
    done
}

# Starts weston in a window of the X display, filling the 1024 x 768 screen,
# and points the program at it: Ostrel then runs as a Wayland client and is
# driven with real X input on weston's window, which weston follows from the
# pointer's true place. Further arguments go to weston.
start_weston() {
    launch_weston "$@"
    resync_weston_pointer
}

# Starts weston with the arguments given and waits until its socket is there
# and its window is on the outer display.
launch_weston() {
    wayland_runtime_dir=$(mktemp -d)
    chmod 700 "$wayland_runtime_dir"
    export XDG_RUNTIME_DIR=$wayland_runtime_dir
    weston --backend=x11-backend.so --width=1024 --height=768 --socket=ostrel-e2e \
        --idle-time=0 "$@" >/dev/null 2>&1 &
    desktop_pid=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/ostrel-e2e" ] &&
            [ -n "$(xdotool search --onlyvisible --class "Weston Compositor" 2>/dev/null || true)" ] && break
        kill -0 "$desktop_pid" 2>/dev/null || fail "weston ended at start-up"
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/ostrel-e2e" ] || fail "weston did not start within 10 s"
    export WAYLAND_DISPLAY=ostrel-e2e QT_QPA_PLATFORM=wayland
}

# Prints the bounding box ("WxH+X+Y", on the screen) of the top-left corners
# of the $2 ("WxH") blocks of the last screenshot that are wholly of colour
# $1, within the part $3 ("WxH+X+Y") of the screen if given.
colour_blocks() {
    local region=${3:-} block
    # shellcheck disable=SC2046
    block=$(convert "$shot_dir/screen.png" ${region:+-crop $region +repage} $(matching_white "$1") \
        -morphology Erode "Rectangle:$2+0+0" -format "%@" info: 2>/dev/null || true)
    if [[ $region =~ \+([0-9]+)\+([0-9]+)$ ]]; then
        local x=${BASH_REMATCH[1]} y=${BASH_REMATCH[2]}
        [[ $block =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
            block="${BASH_REMATCH[1]}+$((BASH_REMATCH[2] + x))+$((BASH_REMATCH[3] + y))"
    fi
    echo "$block"
}

# Sets $2_left, $2_top, $2_right and $2_bottom to the bounding box of the
# pixels of colour $1 ("r,g,b") on the screen, waiting up to 20 s for some.
# With $3 ("WxH") only the top-left corners of W x H blocks wholly of that
# colour count, so that a caption's band is found and a speck of the colour
# elsewhere is not. Under Wayland the window system does not say where
# windows are; the screen does.
locate_colour() {
    local colour=$1 name=$2 block=${3:-1x1} box
    for _ in $(seq 100); do
        take_screenshot
        box=$(colour_blocks "$colour" "$block")
        if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ]; then
            printf -v "${name}_left" %d "${BASH_REMATCH[3]}"
            printf -v "${name}_top" %d "${BASH_REMATCH[4]}"
            printf -v "${name}_right" %d $((BASH_REMATCH[3] + BASH_REMATCH[1] - 1))
            printf -v "${name}_bottom" %d $((BASH_REMATCH[4] + BASH_REMATCH[2] - 1))
            return 0
        fi
        sleep 0.2
    done
    fail "nothing of colour $colour on the screen within 20 s"
}

# Waits up to 10 s until the screen's pixel at $1, $2 is $3 ("r,g,b"); $4
# says what that shows.
wait_for_pixel() {
    for _ in $(seq 50); do
        take_screenshot
        pixel_is "$1" "$2" "$3" && return 0
        sleep 0.2
    done
    fail "$4: the pixel at $1,$2 is $(pixel_at "$1" "$2"), expected $3"
}

# Waits up to 10 s until the screen shows every pixel given as "x,y=r,g,b"
# after $1 at once, so that a window drawn only in part (a resized X window is
# black until the program paints it) does not count; $1 says what is awaited.
wait_for_pixels() {
    local what=$1 wanted point x y colour shown
    shift
    for _ in $(seq 50); do
        take_screenshot
        for wanted in "$@"; do
            point=${wanted%%=*}
            x=${point%%,*}
            y=${point#*,}
            colour=${wanted#*=}
            shown=$(pixel_at "$x" "$y")
            colours_match "$shown" "$colour" || break
        done
        colours_match "$shown" "$colour" && return 0
        sleep 0.2
    done
    fail "$what: the pixel at $x,$y is $shown, expected $colour"
}

# Checks that the tutor fills a 1024 x 768 screen below a compositor's panel:
# its lower frame painted whole on the last rows, its right frame on the last
# column, its caption from x 4 just below the panel. Sets navy_left, navy_top
# (the caption's top left) and panel_height.
expect_tutor_maximised_below_panel() {
    wait_for_pixels "the maximised tutor's lower frame on the screen's last rows" \
        "512,767=0,0,0" "512,764=192,192,192"
    expect_pixel 1023 400 "0,0,0" "the maximised tutor's right frame"
    locate_colour "0,0,128" navy 2x12
    [ "$navy_left" -eq 4 ] || fail "the maximised tutor's caption starts at x $navy_left, not 4"
    [ "$navy_top" -gt 4 ] || fail "the maximised tutor's caption lies under the panel"
    panel_height=$((navy_top - 4))
}

# Waits up to 10 s until the screen's pixel at $1, $2 no longer matches $3
# ("r,g,b"); $4 says what a pixel left unchanged means.
wait_for_pixel_change() {
    for _ in $(seq 50); do
        take_screenshot
        pixel_is "$1" "$2" "$3" || return 0
        sleep 0.2
    done
    fail "$4 (the pixel at $1,$2 is $(pixel_at "$1" "$2"), like $3)"
}

# Waits up to 20 s for the active index and sets index_left and index_top to
# its caption's left end: a navy band inside its 3-pixel dialog frame; its
# client area starts 22 pixels below the window's top, where its notebook
# page is aqua at 20, 200. A compositor may have shown it again elsewhere; $1
# says what came before.
locate_index() {
    for _ in $(seq 50); do
        locate_colour "0,0,128" navy 2x12
        index_left=$navy_left
        index_top=$navy_top
        pixel_is $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)) "0,255,255" && return 0
        sleep 0.2
    done
    fail "$1: the index's page at $((index_left - 3 + 20)),$((index_top - 3 + 22 + 200)) is $(pixel_at $((index_left - 3 + 20)) $((index_top - 3 + 22 + 200)))"
}

# Under weston a window that the program makes active as another goes paints
# its caption active at once, but weston hands it the keys only when the
# program shows it again a second later, perhaps elsewhere. Waits up to 30 s
# until the index has kept one place for over a second and a half, then
# clicks its caption, $2 pixels (100 if not given) in from its left end,
# which gives it the keys. (A --sync move onto the spot where the pointer
# already is waits for seconds: two clicks in a row go to different spots.)
# $1 says what came before.
give_index_the_keys() {
    local place
    locate_index "$1"
    for _ in $(seq 20); do
        place="$index_left,$index_top"
        for _ in $(seq 8); do
            sleep 0.2
            locate_index "$1"
            [ "$index_left,$index_top" = "$place" ] || continue 2
        done
        click_at $((index_left + ${2:-100})) $((index_top + 9))
        return 0
    done
    fail "$1: the index never kept one place"
}

# Presses the key $1 until the run ends, up to five times 3 s apart (weston
# now and then loses a key), and checks that it ended well.
press_until_the_run_ends() {
    for _ in $(seq 5); do
        xdotool key "$1"
        for _ in $(seq 30); do
            kill -0 "$ostrel_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    expect_exit_code 0
}

# Starts the desktop $2 and the program $1 on it: bare (no window manager),
# openbox, wayland (weston, Ostrel a Wayland client) or xwayland (weston,
# Ostrel an X11 client of Xwayland).
start_ostrel_on() {
    case $2 in
    bare) start_ostrel "$1" ;;
    openbox)
        start_openbox
        start_ostrel "$1"
        ;;
    wayland)
        start_weston
        start_ostrel "$1"
        ;;
    xwayland)
        start_weston_with_xwayland
        DISPLAY=$xwayland_display start_ostrel "$1"
        ;;
    *) fail "no desktop \"$2\"" ;;
    esac
}

# Starts weston as start_weston does, with Xwayland, and sets xwayland_display
# to the X display it serves, where Ostrel runs as an X11 client. The X tools
# of these scripts keep to the outer X display, where weston's window is.
start_weston_with_xwayland() {
    local log=$shot_dir/weston.log
    launch_weston --xwayland --log="$log"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    for _ in $(seq 100); do
        xwayland_display=$(grep -o "xserver listening on display :[0-9]*" "$log" 2>/dev/null |
            head -1 | grep -o ":[0-9]*$" || true)
        if [ -n "$xwayland_display" ]; then
            resync_weston_pointer
            return 0
        fi
        sleep 0.1
    done
    fail "weston did not offer an X display within 10 s"
}

# weston's X11 backend follows the X pointer by its moves from where it last
# saw it enter weston's window. When its first pointer event reached its
# panel before Xwayland started, that starting point can be wrong, and clicks
# then land elsewhere (on the panel). A small window of the X display shown
# under the pointer and taken away again has the pointer leave weston's window
# and enter it afresh at its true place.
resync_weston_pointer() {
    local shield
    xdotool mousemove --sync 500 400
    xmessage -geometry 80x40+480+380 -timeout 20 " " >/dev/null 2>&1 &
    shield=$!
    for _ in $(seq 100); do
        [ -n "$(xdotool search --onlyvisible --class xmessage 2>/dev/null || true)" ] && break
        sleep 0.1
    done
    xdotool mousemove --sync 510 410
    kill "$shield" 2>/dev/null || true
    wait "$shield" 2>/dev/null || true
    for _ in $(seq 100); do
        [ -z "$(xdotool search --onlyvisible --class xmessage 2>/dev/null || true)" ] && break
        sleep 0.1
    done
    xdotool mousemove --sync 520 420
}

# Waits up to 20 s for a box titled $1, copies it with Ctrl+C (title, message
# and buttons between rules), answers it with Enter and prints its message.
# Returns once that box has gone, so that the next call finds the next box.
read_box() {
    local box message=""
    box=$(wait_for_window "$1")
    xclip -selection clipboard -i /dev/null >/dev/null
    for _ in $(seq 50); do
        press_keys "$box" ctrl+c
        message=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | sed -n 4p || true)
        [ -n "$message" ] && break
        sleep 0.2
    done
    press_keys "$box" Return
    for _ in $(seq 100); do
        [ "$(find_window "$1")" != "$box" ] && break
        sleep 0.1
    done
    echo "$message"
}

# Prints the lines of the first code block of the section titled $2 in the
# plain lesson script $1.
code_block() {
    awk -v title="~t$2" '
        $0 == title { section = 1; next }
        section && /^~c/ { code = 1; next }
        code && /^~/ { exit }
        code { print }' "$1"
}

# Types the lines that follow into window $1, each ended with Enter. xdotool
# types a newline as a key that the editor does not take, so Enter is pressed
# on its own. The editor indents each new line itself: Shift+Home selects that
# indent, and the typed line replaces it with the blanks it starts with.
type_lines() {
    local id=$1 line
    shift
    xdotool windowfocus --sync "$id"
    for line in "$@"; do
        xdotool key shift+Home
        [ -z "$line" ] || xdotool type --delay 20 -- "$line"
        xdotool key Return
    done
}

# F6 in the index $1 opens the Try It Yourself window, which sets tryit, with
# a new program of one's own; its text is checked, then selected and deleted,
# so that a program can be typed into an empty editor.
open_new_program() {
    local shown
    press_keys "$1" F6
    tryit=$(wait_for_window "Try It Yourself")
    shown=$(tryit_program "$tryit" 5)
    [ "$shown" = "$(printf 'Option Explicit\n\nSub Form_Load()\n   \nEnd Sub')" ] ||
        fail "a new program of one's own reads: $shown"
    press_keys "$tryit" ctrl+a Delete
}

# Prints the program in the editor of the Try It Yourself window $1, read
# through the window system: Ctrl+A selects it all and Ctrl+C copies it. Tries
# $2 times (20 if not given), as an empty program copies nothing.
tryit_program() {
    local program=""
    xclip -selection clipboard -i /dev/null >/dev/null
    for _ in $(seq "${2:-20}"); do
        press_keys "$1" ctrl+a ctrl+c
        program=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true)
        [ -n "$program" ] && break
        sleep 0.2
    done
    echo "$program"
}

# Prints all that the output pane of the Try It Yourself window $1 holds: a
# click into the pane (at the window's lower left, above the status line,
# whatever the window's size), Ctrl+A and Ctrl+C, read back from the
# clipboard. Tries for up to 4 s, as an empty pane copies nothing. The pane
# keeps the keyboard afterwards.
tryit_output() {
    local text=""
    locate_window "$1"
    xclip -selection clipboard -i /dev/null >/dev/null
    for _ in $(seq 20); do
        click_at $((window_x + 100)) $((window_y + window_height - 120))
        xdotool key ctrl+a ctrl+c
        text=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null || true)
        [ -n "$text" ] && break
        sleep 0.2
    done
    echo "$text"
}

# Waits up to 20 s until the first line of the output pane of the Try It
# Yourself window $1 starts with $2, and prints that line.
wait_for_output() {
    local shown=""
    for _ in $(seq 20); do
        shown=$(tryit_output "$1" | head -1)
        if [[ $shown == "$2"* ]]; then
            echo "$shown"
            return 0
        fi
        sleep 0.5
    done
    fail "the output pane reads \"$shown\", expected \"$2...\""
}

# Presses Next in the tutor window $tutor until F6 opens the whole example $1
# in the Try It Yourself window, and sets tryit to that window. The code pane
# fills a line at a time, and a press made while the title flashes is ignored.
# The program takes F6 in its own time and then gives the Try It Yourself
# window the keys: Next is pressed only once it has, as a press made before
# would land in the editor.
open_example_in_tryit() {
    local expected=$1 shown=""
    for _ in $(seq 30); do
        press_keys "$tutor" F6
        tryit=$(wait_for_window "Try It Yourself")
        if wait_for_focus "$tryit" 3; then
            shown=$(tryit_program "$tryit")
            [ "$shown" = "$expected" ] && return 0
        fi
        press_keys "$tutor" period
        sleep 0.3
    done
    fail "F6 opened \"$shown\" instead of the example"
}

# Waits up to $2 seconds until window $1 has the keyboard focus; false if it
# never gets it.
wait_for_focus() {
    for _ in $(seq $(($2 * 10))); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts the accessibility bus in the session bus the script runs in
# (dbus-run-session), and has the program serve AT-SPI there from its start,
# as it does when a screen reader runs.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    accessibility_bus_pid=$!
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
