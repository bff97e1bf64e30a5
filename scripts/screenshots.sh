#!/bin/bash
# Takes pictures of the main window, the rule pages and a preview into docs/screenshots/, and the
# pictures of the help pages into help/images/ (builds build/ first when needed), each folder with
# the manifest.txt that tests/ui/main/tst_screenshots.cpp checks them by. The windows are drawn
# off screen (Qt's offscreen platform on a screen of TALLOWIN_SCREEN, 96 dpi), so no display is
# needed and every run draws alike. It fails when a window does not lie whole on the screen.
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER [HELP_PICTURES_FOLDER]]
#   TALLOWIN_SCREEN=1024x700 scripts/screenshots.sh /tmp/small /tmp/small-help   (a small screen)
#   QT_SCALE_FACTOR=2 TALLOWIN_SCREEN=2560x2048 scripts/screenshots.sh /tmp/x2 /tmp/x2-help   (200 %)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/docs/screenshots}
HELP_OUT=${2:-$ROOT/help/images}
BUILD=${TALLOWIN_BUILD:-$ROOT/build}
PROGRAM=${TALLOWIN_SCREENSHOTS:-$BUILD/bin/tallowin-screenshots}
if [ ! -x "$PROGRAM" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja >/dev/null
    cmake --build "$BUILD" -j2 --target tallowin-screenshots >/dev/null
fi
# WIDTHxHEIGHT; a depth after them ("1024x700x24") is ignored.
IFS=x read -r WIDTH HEIGHT _ <<<"${TALLOWIN_SCREEN:-1280x1024}"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tallowin-shots.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT" "$HELP_OUT"
printf '{"screens":[{"name":"shots","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
    "$WIDTH" "$HEIGHT" >"$WORK/screen.json"
# The program keeps its home, settings and journal in a scratch folder of its own; its rules
# folder goes here.
TALLOWIN_HOME=$WORK/home QT_QPA_PLATFORM="offscreen:configfile=$WORK/screen.json" \
    "$PROGRAM" "$OUT" "$HELP_OUT"
