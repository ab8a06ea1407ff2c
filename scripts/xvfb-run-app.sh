#!/usr/bin/env bash
# End-to-end check of the real app: a screenshot of the editor at rest through the app's own replay
# `shot` command, then the windowed app under Xvfb, where xdotool finds its portrait window and clicks
# its centre, and the app's input log shows that the click reached the stage at the stage's centre.
# Usage: scripts/xvfb-run-app.sh [BUILD_DIR [OUT_DIR]]   (defaults: build, BUILD_DIR/xvfb)
# Needs xvfb, xauth, xdotool and netpbm (scripts/install-deps.sh installs them).
set -euo pipefail

build=${1:-build}
out=${2:-$build/xvfb}
app=$build/bin/inkvale
[ -x "$app" ] || { echo "no app at $app; build it first" >&2; exit 1; }
mkdir -p "$out"

fail() {
    echo "$1" >&2
    exit 1
}

if [ -z "${INKVALE_INSIDE_XVFB:-}" ]; then
    # The splash screen lasts at most 1.6 s of app time. At 3 s the editor shows the main menu under
    # the first use's help; past both, as the user goes, the page must show the very same picture a
    # second later, or it was not at rest.
    printf 'wait 3000\ntap skipButton\ntap newComic2\nshot %s\ndump %s\nwait 1000\nshot %s\n' \
        "$out/screen.png" "$out/tree.json" "$out/screen-later.png" > "$out/shot.replay"
    rm -rf "$out/data" "$out/documents"
    "$app" --replay "$out/shot.replay" --seed 1 --data-dir "$out/data" --documents-dir "$out/documents"
    grep -q '"screen": 2,' "$out/tree.json" || fail "the screenshot shows the splash, not the editor"
    cmp -s "$out/screen.png" "$out/screen-later.png" || fail "the editor is still changing 3 s after the start"
    colours=$(pngtopnm "$out/screen.png" | ppmhist -noheader | wc -l)
    [ "$colours" -gt 1 ] || fail "the screenshot is blank: one colour"
    echo "screenshot: $out/screen.png ($colours colours), tree: $out/tree.json"
    INKVALE_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$build" "$out"
fi

log=$out/window.log
QT_QPA_PLATFORM=xcb QT_LOGGING_RULES='inkvale.input.debug=true' \
    "$app" --data-dir "$out/data" --documents-dir "$out/documents" 2> "$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Inkvale$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH} x ${HEIGHT}"
[ "$HEIGHT" -gt "$WIDTH" ] || fail "the window is not portrait"

xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
for _ in $(seq 50); do
    grep -q 'pointer up' "$log" && break
    sleep 0.1
done
kill -0 "$pid" || { echo "the app ended after the click" >&2; cat "$log" >&2; exit 1; }
grep 'pointer' "$log"
# The centre of the window is the centre of the stage, 320 568, give or take a pixel's rounding.
grep -Eq 'pointer up 3(19|20|21)(\.[0-9]+)? 56(7|8|9)(\.[0-9]+)?$' "$log" ||
    { echo "the click did not reach the stage's centre" >&2; cat "$log" >&2; exit 1; }
echo "the window opened and took the click"
