#!/usr/bin/env bash
# Draws the same small showcase map under each of the four art themes, in play with the HUD,
# so the look of every theme can be judged: tools/theme_shots.sh OUT_DIR [PELKO_BINARY]
set -euo pipefail
out=${1:?usage: tools/theme_shots.sh OUT_DIR [PELKO_BINARY]}
pelko=${2:-build/pelko}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for theme in 0 1 2 3; do
    sky=$(( theme == 0 ? 0 : 1 ))
    cat > "$tmp/theme$theme.lvl" <<LEVEL
genre $theme
music 0
sky $sky
map
|                    |
|  6778     23  ABAB |
|  9aab     23  C  D |
|           45       |
|                    |
|       MMM     NOQ  |
|                    |
|  ijkklm       UPz  |
|   noop       EFFFG |
|   noop  01   HIIIJ |
|   noop  23  T      |
|   noop  23  S  qrs |
|   noop  23  R  tuv |
|cdddddddddddddde wxy|
|fggggggggggggggh    |
end
start 25 300
LEVEL
    "$pelko" --headless --frames 60 --level-file "$tmp/theme$theme.lvl" --save-dir "$tmp" \
        --screenshot "$out/theme$theme.png" > /dev/null
done
echo "wrote $out/theme0.png .. theme3.png"
