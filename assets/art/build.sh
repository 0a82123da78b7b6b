#!/usr/bin/env bash
# Rebuilds the game's sprites from their drawing.
#   assets/art/build.sh          draw the SVGs, rasterise them into assets/resources/,
#                                and write the contact sheet build/art/contact_sheet.png
#   assets/art/build.sh --sheet  only the contact sheet
# The drawing lives in draw.py (python3): it writes assets/art/svg/<resource path>.svg and the
# .sprite.json sidecars. Needs rsvg-convert (Debian librsvg2-bin); pngquant and optipng are
# used when present to keep the committed PNGs small. The PNGs are committed: the game's build
# never runs this.
#
# Tileset (Tiles/tileset.png, 32 px grid, 8 columns, tile ids left to right, top to bottom):
#   0 ground_top_left  1 ground_top  2 ground_top_right  3 ground_single  4 slope_up_right
#   5 slope_up_left  6 oneway_left  7 oneway_mid  8 ground_left  9 ground_fill  10 ground_right
#   11 oneway_right  12 ceiling_left  13 ceiling  14 ceiling_right  15 oneway_single
#   16 inner_top_left  17 inner_top_right  18 slope_fill_right  19 slope_fill_left  20 pillar_top
#   21 pillar  22 pillar_bottom  23 ground_bottom  24..30 background tiles  31 empty
# Slopes rise 45 degrees: 4 is solid below the line from bottom-left to top-right, 5 the mirror.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
res="$repo/assets/resources"
sheet_dir="$repo/build/art"

if [ "${1:-}" != "--sheet" ]; then
  command -v rsvg-convert >/dev/null || { echo "build.sh: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }
  rm -rf "$here/svg"
  python3 "$here/draw.py"
  while read -r path w h; do
    out="$res/$path.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert -w "$w" -h "$h" -o "$out" "$here/svg/$path.svg"
    if command -v pngquant >/dev/null; then
      pngquant --force --skip-if-larger --quality 80-100 --strip --output "$out" -- "$out" || true
    fi
    if command -v optipng >/dev/null; then optipng -quiet -o2 "$out"; fi
  done < "$here/svg/index.txt"
fi

# Contact sheet: every sprite on one page, over a checker so transparency shows.
mkdir -p "$sheet_dir"
python3 - "$here/svg/index.txt" "$res" "$sheet_dir/contact_sheet.svg" <<'PY'
import sys, html, base64
index, res, out = sys.argv[1:4]
items = [l.split() for l in open(index) if l.strip()]
cols, cell, label = 12, 150, 14
rows = (len(items) + cols - 1) // cols
W, H = cols * cell, rows * (cell + label)
parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">',
         '<defs><pattern id="c" width="16" height="16" patternUnits="userSpaceOnUse"><rect width="16" height="16" fill="#e4e4e4"/>'
         '<rect width="8" height="8" fill="#c8c8c8"/><rect x="8" y="8" width="8" height="8" fill="#c8c8c8"/></pattern></defs>',
         f'<rect width="{W}" height="{H}" fill="#ffffff"/>']
for i, (p, w, h) in enumerate(items):
    w, h = int(w), int(h)
    x, y = (i % cols) * cell, (i // cols) * (cell + label)
    s = min(1.0, (cell - 10) / max(w, h))
    dw, dh = w * s, h * s
    parts.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cell - 8}" height="{cell - 8}" fill="url(#c)"/>')
    parts.append(f'<image x="{x + (cell - dw) / 2:.1f}" y="{y + (cell - dh) / 2:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                 f'xlink:href="data:image/png;base64,{base64.b64encode(open(f"{res}/{p}.png", "rb").read()).decode()}"/>')
    parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 10}" font-family="DejaVu Sans" font-size="9" text-anchor="middle">'
                 f'{html.escape(p.split("/", 1)[-1][-26:])}</text>')
parts.append('</svg>')
open(out, "w").write("\n".join(parts))
PY
rsvg-convert -o "$sheet_dir/contact_sheet.png" "$sheet_dir/contact_sheet.svg"
echo "build.sh: contact sheet at $sheet_dir/contact_sheet.png" >&2
