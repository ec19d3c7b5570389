"""Draws a mock colony screen from the exported theme, to judge the pieces together.

    preview.py CONTENT_DIR OUT.png

The pictures are laid out with their nine-slice insets from theme.yaml, at 2560x1440 (the theme's
full size), then shown at 1280x720. Nothing here is shipped.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import P, SERIF, svg_doc  # noqa: E402

CONTENT = None


def href(rel):
    return rel


def image(rel, x, y, w, h):
    return f'<image href="{href(rel)}" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none"/>'


def nine(rel, size, insets, x, y, w, h):
    sw, sh = size
    l, t, r, b = insets
    xs = [(0, l, x, x + l), (l, sw - r, x + l, x + w - r), (sw - r, sw, x + w - r, x + w)]
    ys = [(0, t, y, y + t), (t, sh - b, y + t, y + h - b), (sh - b, sh, y + h - b, y + h)]
    out = ""
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 <= sx0 or sy1 <= sy0 or dx1 <= dx0 or dy1 <= dy0:
                continue
            out += (f'<svg x="{dx0}" y="{dy0}" width="{dx1-dx0}" height="{dy1-dy0}" viewBox="{sx0} {sy0} {sx1-sx0} {sy1-sy0}" '
                    f'preserveAspectRatio="none"><image href="{href(rel)}" width="{sw}" height="{sh}"/></svg>')
    return out


def text(x, y, s, size, col=P["parchment_light"], anchor="start", weight="bold", family=SERIF):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" font-size="{size}" '
            f'fill="{col}" text-anchor="{anchor}">{s}</text>')


def mock():
    b = image("pictures/loading_river.png", 0, 0, 2560, 1440)
    # top bar with stock
    b += nine("ui/panel_wood.png", (128, 128), (24, 24, 24, 24), 0, 0, 2560, 120)
    for i, (item, n) in enumerate((("wheat", 124), ("bread", 36), ("wood", 210), ("stone", 88), ("iron", 12),
                                   ("cloth", 7), ("gold", 1520))):
        x = 40 + i * 250
        b += image(f"icons/items/{item}.png", x, 16, 88, 88) + text(x + 100, 80, str(n), 44)
    for i, k in enumerate(("pause", "x1", "x2", "x4")):
        b += image(f"ui/speed_{k}.png", 2120 + i * 104, 12, 96, 96)
    b += image("ui/speed_highlight.png", 2120 + 104, 12, 96, 96)
    # need gauges
    for i, (need, frac, col) in enumerate((("health", 0.8, P["red"]), ("hunger", 0.5, P["orange"]),
                                          ("thirst", 0.3, P["water"]), ("happiness", 0.9, P["turquoise"]))):
        x, y = 40 + i * 150, 150
        b += image("ui/gauge_back.png", x, y, 128, 128)
        b += (f'<circle cx="{x+64}" cy="{y+64}" r="50" fill="none" stroke="{col}" stroke-width="15" '
              f'stroke-dasharray="{314*frac:.0f} 400" transform="rotate(-90 {x+64} {y+64})"/>')
        b += image("ui/gauge_frame.png", x, y, 128, 128) + image(f"icons/needs/{need}.png", x + 28, y + 28, 72, 72)
    # build catalogue panel
    px, py, pw, ph = 60, 330, 900, 860
    b += nine("ui/panel.png", (256, 256), (56, 56, 56, 56), px, py, pw, ph)
    b += nine("ui/title_banner.png", (512, 96), (92, 30, 92, 30), px + 150, py - 40, pw - 300, 96)
    b += text(px + pw / 2, py + 22, "Build", 52, anchor="middle")
    b += image("ui/close_normal.png", px + pw - 70, py - 20, 80, 80)
    for i, (cat, st) in enumerate((("cat_housing", "selected"), ("cat_food", "normal"), ("cat_industry", "hover"),
                                   ("cat_military", "normal"))):
        x = px + 60 + i * 200
        b += nine(f"ui/tab_{st}.png", (208, 88), (32, 32, 32, 8), x, py + 70, 190, 88)
        b += image(f"icons/tabs/{cat}.png", x + 63, py + 84, 64, 64)
    blds = ("house", "manor", "well", "granary", "storehouse", "fountain", "bathhouse", "mosque", "bazzar")
    for i, bld in enumerate(blds):
        x, y = px + 60 + (i % 3) * 260, py + 190 + (i // 3) * 200
        st = "selected" if i == 1 else ("locked" if i == 8 else "normal")
        b += image(f"ui/slot_{st}.png", x, y, 180, 180)
        if st != "locked":
            b += image(f"icons/buildings/{bld}.png", x + 22, y + 22, 136, 136)
    # tooltip beside the selection
    tx, ty = px + 330, py + 290
    b += nine("ui/tooltip.png", (128, 96), (20, 20, 20, 20), tx + 200, ty - 120, 520, 240)
    b += text(tx + 230, ty - 64, "Manor", 40)
    b += text(tx + 230, ty - 16, "Houses six. Needs:", 30, P["parchment"], weight="normal")
    for i, (it, n) in enumerate((("brick", 20), ("plank", 10), ("gold", 50))):
        b += image(f"icons/items/{it}.png", tx + 230 + i * 160, ty + 10, 64, 64) + text(tx + 300 + i * 160, ty + 56, str(n), 32)
    # buttons, all states
    for i, st in enumerate(("normal", "hover", "pressed", "disabled")):
        x = px + 50 + i * 205
        tb = "button_primary" if i < 2 else "button"
        b += nine(f"ui/{tb}_{st}.png", (240, 96), (32, 32, 32, 32), x, py + ph - 150, 195, 96)
        b += text(x + 97, py + ph - 88, ("Build", "Build", "Cancel", "Upgrade")[i], 36,
                  P["parchment_light"] if st != "disabled" else "#cfc8c0", anchor="middle")
    # feed on the right
    for i, (kind, msg) in enumerate((("built", "The manor is finished"), ("stock_low", "Bread is running low"),
                                     ("research", "Irrigation learnt"), ("danger", "Raiders from the east!"))):
        y = 170 + i * 100
        b += nine("ui/feed_entry.png", (320, 80), (28, 24, 24, 24), 1760, y, 760, 88)
        b += image(f"icons/feed/{kind}.png", 1782, y + 8, 72, 72) + text(1870, y + 58, msg, 34)
    # progress bars and controls
    bx, by = 1760, 620
    b += nine("ui/panel_parchment.png", (128, 128), (24, 24, 24, 24), bx, by, 760, 330)
    for i, (col, frac, lab) in enumerate((("green", 0.7, "Building"), ("lapis", 0.35, "Research"), ("red", 0.9, "Health"))):
        y = by + 40 + i * 80
        b += text(bx + 30, y + 32, lab, 30, P["ink"])
        b += nine("ui/bar_frame.png", (256, 40), (20, 20, 20, 20), bx + 250, y, 470, 40)
        b += nine(f"ui/bar_fill_{col}.png", (256, 40), (20, 20, 20, 20), bx + 250, y, 470 * frac, 40)
    b += image("ui/toggle_on.png", bx + 30, by + 265, 128, 64) + image("ui/checkbox_on.png", bx + 180, by + 265, 64, 64)
    b += nine("ui/slider_track.png", (256, 32), (16, 16, 16, 16), bx + 280, by + 281, 440, 32)
    b += nine("ui/slider_fill.png", (256, 32), (16, 16, 16, 16), bx + 280, by + 281, 260, 32)
    b += image("ui/slider_handle.png", bx + 508, by + 265, 64, 64)
    # dialogue
    dx, dy, dw, dh = 1000, 1000, 1400, 300
    b += nine("ui/dialogue_box.png", (256, 256), (56, 56, 56, 56), dx, dy, dw, dh)
    b += image("pictures/portraits/trader.png", dx + 48, dy + 46, 208, 208) + image("ui/portrait_frame.png", dx + 40, dy + 38, 224, 224)
    b += nine("ui/nameplate.png", (256, 64), (24, 24, 24, 24), dx + 290, dy - 30, 300, 64)
    b += text(dx + 440, dy + 14, "Yusuf the trader", 32, anchor="middle")
    b += text(dx + 300, dy + 110, "Peace be upon you. My camels carry silk", 40, P["ink"], weight="normal")
    b += text(dx + 300, dy + 160, "from Aleppo and spices from Basra.", 40, P["ink"], weight="normal")
    b += nine("ui/button_primary_normal.png", (240, 96), (32, 32, 32, 32), dx + dw - 300, dy + dh - 120, 220, 80)
    b += text(dx + dw - 190, dy + dh - 66, "Trade", 34, anchor="middle")
    # bottom bar
    b += nine("ui/panel_wood.png", (128, 128), (24, 24, 24, 24), 0, 1320, 980, 120)
    for i, tab in enumerate(("build", "research", "army", "map", "bag", "quests", "menu")):
        st = "selected" if i == 0 else "normal"
        b += nine(f"ui/icon_button_{st}.png", (112, 112), (32, 32, 32, 32), 24 + i * 136, 1324, 112, 112)
        b += image(f"icons/tabs/{tab}.png", 44 + i * 136, 1344, 72, 72)
    b += image("ui/badge_red.png", 24 + 2 * 136 + 80, 1316, 48, 48) + text(24 + 2 * 136 + 104, 1350, "3", 28, anchor="middle")
    b += image("ui/cursor_build.png", 1300, 760, 64, 64)
    return svg_doc(2560, 1440, b)


if __name__ == "__main__":
    CONTENT = sys.argv[1]
    # librsvg reads pictures only beside or below the drawing, so it is written into the folder
    page = os.path.join(CONTENT, ".preview.svg")
    with open(page, "w", encoding="utf-8") as f:
        f.write(mock())
    try:
        subprocess.run(["rsvg-convert", page, "-w", "1280", "-h", "720", "-o", sys.argv[2]], check=True)
    finally:
        os.remove(page)
