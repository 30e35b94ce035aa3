#!/usr/bin/env bash
# cmake --install puts the program where it finds its lesson and help files,
# with a link on the PATH, a desktop entry and AppStream data that their
# validators accept, and the icon at every size of the hicolor theme.
# Usage: installed_tree.sh build-dir desktop-id
set -euo pipefail

build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in lib/ostrel/ostrel lib/ostrel/Ostrel.bin lib/ostrel/OSTREL.hlp \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/lib/ostrel/ostrel" ] || fail "the program is not executable"
[ "$(readlink "$prefix/bin/ostrel")" = "../lib/ostrel/ostrel" ] ||
    fail "bin/ostrel is no relative link to the program"

for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$icon" ]; then
        fail "no $size pixel icon"
    elif [ "$(identify -format '%wx%h' "$icon")" != "${size}x${size}" ]; then
        fail "the $size pixel icon is $(identify -format '%wx%h' "$icon")"
    fi
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
grep -qx 'Categories=Education;ComputerScience;' "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry is not filed under Education and ComputerScience"
grep -qx 'MimeType=text/x-basic;' "$prefix/share/applications/$id.desktop" ||
    fail "the desktop entry does not open BASIC programs"
# The installed MIME package makes .bas files BASIC programs, once the MIME
# database is built from it, as a package's trigger does.
update-mime-database "$prefix/share/mime" || fail "the MIME package"
grep -q '^text/x-basic:\*\.bas$' "$prefix/share/mime/globs" || fail ".bas files are not BASIC programs"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "AppStream data"
appstreamcli validate-tree --no-net "$prefix" || fail "the installed tree for AppStream"
exit "$status"
