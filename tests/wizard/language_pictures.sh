#!/usr/bin/env bash
# Draws every page of the window in every language of the program, at 1x
# and on a screen that scales by 2, for docs/languages/:
#
#   tests/wizard/language_pictures.sh BUILD/tests/wizard/wizard_screenshots docs/languages
#
# window-<page>-<language>[-2x].png, drawn offscreen. Each picture is then
# stored with a palette of 256 colours and no dithering (ImageMagick): the
# window has few colours, and the files are about a third of the size.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 WIZARD_SCREENSHOTS OUTPUT_FOLDER" >&2; exit 2; }
tool="$1" folder="$2"
mkdir -p "$folder"
export QT_QPA_PLATFORM=offscreen
unset QT_SCALE_FACTOR
for language in en de fr es; do
  "$tool" --language "$language" "$folder"
  "$tool" --language "$language" --scale 2 "$folder"
done | while read -r picture; do
  convert "$picture" -dither None -colors 256 "PNG8:$picture"
  echo "$picture"
done
