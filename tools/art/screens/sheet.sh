#!/bin/sh
# Contact sheets of given SVGs on a light sky and on a dark backdrop.
# Usage: sheet.sh OUT_PREFIX ZOOM FILE.svg...
set -e
out=$1; zoom=$2; shift 2
tmp=$(mktemp -d)
for f in "$@"; do
    rsvg-convert -z "$zoom" "$f" -o "$tmp/$(basename "$f" .svg).png"
done
for bg in '#33bbee' '#1a1a2e'; do
    tag=$( [ "$bg" = '#33bbee' ] && echo sky || echo dark )
    montage "$tmp"/*.png -background "$bg" -geometry +6+6 -tile 12x "${out}_$tag.png"
done
rm -rf "$tmp"
