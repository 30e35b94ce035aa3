#!/usr/bin/env bash
# Ostrel installed into a prefix that no one may write to, and run there by an
# ordinary user (nobody, when the test runs as root), shows its lessons and
# leaves nothing behind: its home, runtime and temporary directories end
# empty, and the installed files are as they were. The user gets a virtual X
# display of its own, 640 x 480, and a session bus of its own, as on a desktop:
# without one, Qt's accessibility asks for a bus and the bus launcher
# (dbus-x11) writes into the home and runtime directories.
# Usage: installed_read_only.sh build-dir path/to/lessons.txt
set -euo pipefail

build=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"

echo "-- install into $work/prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp "$script" "$here/driver.sh" "$work/"
chmod -R a+rX,a-w "$work/prefix" "$work/lessons.txt" "$work/driver.sh"
before=$(cd "$work/prefix" && find . -printf '%p %s %m %T@\n' | sort)

user=$(id -un)
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    user=nobody
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
for dir in home runtime temporary; do
    mkdir -m 700 "$work/$dir"
    chown "$user" "$work/$dir"
done

cat >"$work/run.sh" <<'INNER'
source "$work/driver.sh"
step "start $work/prefix/bin/ostrel as $(id -un)"
XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/temporary" start_ostrel "$work/prefix/bin/ostrel"
index=$(wait_for_window "Multipage Dialog")
step "the first topic shows its lesson"
open_first_topic "$index" "$work/lessons.txt"
press_keys "$index" Escape
expect_exit_code 0
INNER
chmod a+r "$work/run.sh"

"${run_as[@]}" env -i PATH="$PATH" HOME="$work/home" work="$work" \
    dbus-run-session -- xvfb-run -a -s "-screen 0 640x480x24 -noreset" bash "$work/run.sh"

echo "-- nothing left behind"
status=0
for dir in home runtime temporary; do
    if [ -n "$(ls -A "$work/$dir")" ]; then
        echo "FAIL: left in the $dir directory: $(ls -A "$work/$dir")" >&2
        status=1
    fi
done
after=$(cd "$work/prefix" && find . -printf '%p %s %m %T@\n' | sort)
if [ "$before" != "$after" ]; then
    echo "FAIL: the installed files changed" >&2
    status=1
fi
exit "$status"
