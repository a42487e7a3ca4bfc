#!/bin/sh
# Contact sheet of SVG pictures on a light and a dark sky: sheet.sh OUT.png ZOOM FILE.svg...
set -e
out=$1; zoom=$2; shift 2
tmp=$(mktemp -d)
for f in "$@"; do
    n=$(echo "$f" | sed 's#.*/art/##; s#/#_#g; s#\.svg$##')
    rsvg-convert -z "$zoom" "$f" -o "$tmp/$n.png"
done
montage "$tmp"/*.png -background '#33bbee' -geometry +6+6 -label '%t' "$tmp/light.png" 2>/dev/null || \
    montage "$tmp"/*.png -background '#33bbee' -geometry +6+6 "$tmp/light.png"
montage "$tmp"/*.png -background '#1a1a2e' -fill white -geometry +6+6 -label '%t' "$tmp/dark.png" 2>/dev/null || \
    montage "$tmp"/*.png -background '#1a1a2e' -geometry +6+6 "$tmp/dark.png"
convert "$tmp/light.png" "$tmp/dark.png" -append "$out"
rm -rf "$tmp"
