#!/bin/sh
# Contact sheet of SVG pictures on a light and a dark sky: sheet.sh OUT.png ZOOM COLUMNS FILE.svg...
set -e
out=$1; zoom=$2; cols=$3; shift 3
tmp=$(mktemp -d)
i=0
for f in "$@"; do
    i=$((i + 1))
    n=$(echo "$f" | sed 's#.*/art/##; s#/#_#g; s#\.svg$##')
    rsvg-convert -z "$zoom" "$f" -o "$tmp/$(printf %03d $i)_$n.png"
done
montage -label '%t' -pointsize 11 "$tmp"/*_*.png -tile "${cols}x" -geometry +6+6 -background '#33bbee' "$tmp/light.png"
montage -label '%t' -pointsize 11 -stroke none -fill white "$tmp"/*_*.png -tile "${cols}x" -geometry +6+6 \
    -background '#1a1a2e' "$tmp/dark.png"
convert "$tmp/light.png" "$tmp/dark.png" -append +repage "$out"
rm -rf "$tmp"
