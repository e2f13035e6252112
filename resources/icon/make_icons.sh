#!/usr/bin/env bash
# Draws the window icon "A" (a bold white letter on a rounded blue square) in the seven sizes both
# programs carry. Run once by hand when the drawing changes; the PNG files are committed.
# Needs ImageMagick's convert and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert
"$convert" -size 256x256 xc:none \
  -fill '#1d5fc4' -stroke '#0f3a80' -strokewidth 6 -draw 'roundrectangle 6,6 249,249 48,48' \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 212 -gravity center -annotate +0+6 'A' \
  PNG32:icon-256.png
for size in 128 64 48 32 24 16; do
  "$convert" icon-256.png -filter Lanczos -resize "${size}x${size}" PNG32:"icon-${size}.png"
done
# The Windows icon resource "A" (icon.rc) holds all seven images.
"$convert" icon-256.png icon-128.png icon-64.png icon-48.png icon-32.png icon-24.png icon-16.png icon.ico
