"""Draws the interface theme: frames, buttons, fields, bars, gauges, cursors and the window icon.

Everything is drawn at twice the reference size (1280x720), so it stays sharp up to 2560x1440. The
nine-slice insets written to theme.yaml are in these 2x pixels.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import P, SERIF, lin_grad, rad_grad, render_many, rosette, star_points, svg_doc  # noqa: E402

INK = P["ink"]


def wood_grad(gid, light=False):
    if light:
        stops = [(0, P["wood_hi"]), (0.5, P["wood_light"]), (1, P["wood"])]
    else:
        stops = [(0, P["wood_light"]), (0.45, P["wood"]), (1, P["wood_dark"])]
    return lin_grad(gid, stops)


def brass_grad(gid):
    return lin_grad(gid, [(0, P["brass_light"]), (0.5, P["brass"]), (1, P["brass_dark"])])


def parch_grad(gid):
    return rad_grad(gid, [(0, P["parchment_light"]), (0.75, P["parchment"]), (1, P["parchment_dark"])],
                    r=0.75)


def rrect(x, y, w, h, r, fill, stroke="none", sw=0, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


# ---------------------------------------------------------------------------------------------
# Panels

def panel_ornate(size=256, inner_fill="url(#pa)"):
    """Dark wood frame with brass edges, a lapis band and rosettes in the corners."""
    s = size
    defs = wood_grad("wd") + brass_grad("br") + parch_grad("pa")
    b = rrect(2, 2, s - 4, s - 4, 18, "url(#wd)", INK, 3)
    b += rrect(8, 8, s - 16, s - 16, 13, "none", "url(#br)", 4)
    # lapis band with turquoise pinstripe: the geometric border
    b += rrect(16, 16, s - 32, s - 32, 9, P["lapis_dark"], P["brass_dark"], 2)
    b += rrect(22, 22, s - 44, s - 44, 6, "none", P["turquoise"], 2)
    b += rrect(28, 28, s - 56, s - 56, 5, P["wood_dark"], P["brass"], 3)
    b += rrect(34, 34, s - 68, s - 68, 4, inner_fill, P["brass_dark"], 2)
    for cx, cy in ((27, 27), (s - 27, 27), (27, s - 27), (s - 27, s - 27)):
        b += rosette(cx, cy, 19, "url(#br)", INK, 2, inner=P["turquoise"])
    return svg_doc(s, s, b, defs=defs)


def panel_wood(size=128):
    """Plain dark wood with a brass edge, for bars along the screen edges."""
    s = size
    defs = wood_grad("wd") + brass_grad("br")
    b = rrect(2, 2, s - 4, s - 4, 14, "url(#wd)", INK, 3)
    b += rrect(8, 8, s - 16, s - 16, 10, "none", "url(#br)", 3)
    b += rrect(14, 14, s - 28, s - 28, 6, "none", P["turquoise_dark"], 1.5)
    return svg_doc(s, s, b, defs=defs)


def panel_parchment(size=128):
    """Parchment sheet with a thin brass line and diamond corners, for lists inside a panel."""
    s = size
    defs = parch_grad("pa")
    b = rrect(2, 2, s - 4, s - 4, 10, "url(#pa)", P["brass_dark"], 3)
    b += rrect(9, 9, s - 18, s - 18, 6, "none", P["parchment_shade"], 1.5)
    for cx, cy in ((12, 12), (s - 12, 12), (12, s - 12), (s - 12, s - 12)):
        b += f'<polygon points="{cx},{cy-7} {cx+7},{cy} {cx},{cy+7} {cx-7},{cy}" fill="{P["lapis"]}" stroke="{P["brass_dark"]}" stroke-width="1.5"/>'
    return svg_doc(s, s, b, defs=defs)


def tooltip(w=128, h=96):
    defs = lin_grad("tt", [(0, P["wood_dark"]), (1, "#24150c")])
    b = rrect(2, 2, w - 4, h - 4, 10, "url(#tt)", P["brass"], 3, 'fill-opacity="0.96"')
    b += rrect(8, 8, w - 16, h - 16, 6, "none", P["turquoise_dark"], 1.5)
    return svg_doc(w, h, b, defs=defs)


def feed_entry(w=320, h=80):
    defs = lin_grad("fe", [(0, P["wood"]), (1, P["wood_dark"])], x2=1, y2=0)
    b = rrect(2, 2, w - 4, h - 4, 12, "url(#fe)", P["brass_dark"], 3, 'fill-opacity="0.92"')
    b += rrect(6, 10, 8, h - 20, 4, P["turquoise"])
    return svg_doc(w, h, b, defs=defs)


def title_banner(w=512, h=96):
    """A lapis ribbon with swallow-tail ends for panel titles."""
    defs = lin_grad("lb", [(0, P["lapis_light"]), (0.5, P["lapis"]), (1, P["lapis_dark"])]) + brass_grad("br")
    t = 40
    pts = f"0,8 {t+24},8 {t+24},{h-8} 0,{h-8} {t-8},{h/2}"
    b = f'<polygon points="{pts}" fill="{P["lapis_dark"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    pts = f"{w},8 {w-t-24},8 {w-t-24},{h-8} {w},{h-8} {w-t+8},{h/2}"
    b += f'<polygon points="{pts}" fill="{P["lapis_dark"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    b += rrect(t, 2, w - 2 * t, h - 4, 8, "url(#lb)", INK, 3)
    b += rrect(t + 6, 8, w - 2 * t - 12, h - 16, 5, "none", "url(#br)", 3)
    for cx in (t + 20, w - t - 20):
        b += rosette(cx, h / 2, 12, "url(#br)", INK, 1.5, inner=P["turquoise"])
    return svg_doc(w, h, b, defs=defs)


def divider(w=512, h=32):
    defs = brass_grad("br")
    b = f'<rect x="8" y="{h/2-2}" width="{w-16}" height="4" rx="2" fill="url(#br)" stroke="{INK}" stroke-width="1"/>'
    b += rosette(w / 2, h / 2, 13, "url(#br)", INK, 1.5, inner=P["lapis"])
    for dx in (-44, 44):
        cx = w / 2 + dx
        b += f'<polygon points="{cx},{h/2-7} {cx+7},{h/2} {cx},{h/2+7} {cx-7},{h/2}" fill="{P["turquoise"]}" stroke="{INK}" stroke-width="1.5"/>'
    return svg_doc(w, h, b, defs=defs)


# ---------------------------------------------------------------------------------------------
# Buttons and tabs

BUTTON_STATES = {
    # state: (fill top, fill bottom, edge, inner line, y offset, text colour)
    "normal": (P["wood_hi"], P["wood_dark"], "br", P["brass_light"], 0),
    "hover": ("#b07a48", P["wood"], "br", P["turquoise_light"], 0),
    "pressed": (P["wood_dark"], P["wood"], "br", P["brass_dark"], 3),
    "disabled": ("#8a8079", "#5d5550", "gr", "#a8a098", 0),
}
PRIMARY_STATES = {
    "normal": (P["lapis_light"], P["lapis_dark"], "br", P["turquoise_light"], 0),
    "hover": ("#5680e0", P["lapis"], "br", P["white"], 0),
    "pressed": (P["lapis_dark"], P["lapis"], "br", P["turquoise"], 3),
    "disabled": ("#8a8a96", "#5a5a66", "gr", "#a8a8b0", 0),
}


def button(state, table, w=240, h=96, r=18):
    top, bot, edge, line, dy = table[state]
    defs = lin_grad("bf", [(0, top), (1, bot)]) + brass_grad("br")
    defs += lin_grad("gr", [(0, "#c8c2ba"), (1, "#7d766f")])
    b = rrect(3, 6, w - 6, h - 8, r, "#00000055")  # drop shadow
    b += rrect(3, 2 + dy, w - 6, h - 8, r, f"url(#{edge})", INK, 3)
    b += rrect(9, 8 + dy, w - 18, h - 20, r - 6, "url(#bf)", INK, 1.5)
    b += rrect(14, 12 + dy, w - 28, h - 28, r - 9, "none", line, 2, 'stroke-opacity="0.8"')
    if state == "normal" or state == "hover":
        b += rrect(16, 13 + dy, w - 32, (h - 28) * 0.35, r - 10, "#ffffff", extra='fill-opacity="0.13"')
    return svg_doc(w, h, b, defs=defs)


def square_button(state, size=112):
    """Square icon button for the bottom bar and tool strips."""
    table = dict(BUTTON_STATES)
    table["selected"] = (P["turquoise"], P["turquoise_dark"], "br", P["white"], 0)
    return button(state, table, size, size, 20)


def close_button(state, size=80):
    fills = {"normal": (P["red"], P["red_dark"]), "hover": ("#d4523f", P["red"]),
             "pressed": (P["red_dark"], P["red"])}
    top, bot = fills[state]
    defs = lin_grad("cf", [(0, top), (1, bot)]) + brass_grad("br")
    c = size / 2
    b = f'<circle cx="{c}" cy="{c+2}" r="{c-3}" fill="#00000055"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="url(#br)" stroke="{INK}" stroke-width="3"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-11}" fill="url(#cf)" stroke="{INK}" stroke-width="1.5"/>'
    d = size * 0.17
    b += (f'<path d="M{c-d},{c-d} L{c+d},{c+d} M{c+d},{c-d} L{c-d},{c+d}" stroke="{INK}" stroke-width="11" '
          f'stroke-linecap="round"/><path d="M{c-d},{c-d} L{c+d},{c+d} M{c+d},{c-d} L{c-d},{c+d}" '
          f'stroke="{P["parchment_light"]}" stroke-width="6" stroke-linecap="round"/>')
    return svg_doc(size, size, b, defs=defs)


def tab(state, w=208, h=88):
    fills = {
        "normal": (P["wood_light"], P["wood_dark"], P["brass_dark"]),
        "hover": (P["wood_hi"], P["wood"], P["turquoise_light"]),
        "selected": (P["parchment_light"], P["parchment"], P["turquoise"]),
        "disabled": ("#8a8079", "#5d5550", "#a8a098"),
    }
    top, bot, line = fills[state]
    defs = lin_grad("tf", [(0, top), (1, bot)]) + brass_grad("br")
    r = 20
    path = (f"M3,{h} L3,{r+3} Q3,3 {r+3},3 L{w-r-3},3 Q{w-3},3 {w-3},{r+3} L{w-3},{h}")
    b = f'<path d="{path} Z" fill="url(#br)" stroke="{INK}" stroke-width="3"/>'
    path2 = (f"M9,{h} L9,{r+7} Q9,9 {r+7},9 L{w-r-7},9 Q{w-9},9 {w-9},{r+7} L{w-9},{h}")
    b += f'<path d="{path2} Z" fill="url(#tf)" stroke="{INK}" stroke-width="1.5"/>'
    b += f'<rect x="{r}" y="13" width="{w-2*r}" height="4" rx="2" fill="{line}"/>'
    return svg_doc(w, h, b, defs=defs)


# ---------------------------------------------------------------------------------------------
# Slots, toggles, fields

def slot_frame(state, size=128):
    inner = {"normal": (P["parchment_dark"], P["parchment_shade"]),
             "selected": (P["parchment_light"], P["parchment_dark"]),
             "locked": ("#8c8276", "#5e564d"),
             "empty": (P["parchment_dark"], P["parchment_shade"])}[state]
    edge = {"selected": P["turquoise"]}.get(state, None)
    defs = brass_grad("br") + rad_grad("sf", [(0, inner[0]), (1, inner[1])], r=0.7)
    b = rrect(3, 3, size - 6, size - 6, 16, "url(#br)", INK, 3)
    b += rrect(11, 11, size - 22, size - 22, 10, "url(#sf)", INK, 2)
    b += rrect(14, 14, size - 28, size - 28, 8, "none", "#00000030", 3)
    if edge:
        b += rrect(6, 6, size - 12, size - 12, 13, "none", edge, 5)
    if state == "locked":
        c = size / 2
        b += (f'<path d="M{c-14},{c} L{c-14},{c-10} A14,14 0 0 1 {c+14},{c-10} L{c+14},{c}" fill="none" '
              f'stroke="{INK}" stroke-width="7"/><rect x="{c-22}" y="{c-2}" width="44" height="34" rx="6" '
              f'fill="{P["brass"]}" stroke="{INK}" stroke-width="3"/><circle cx="{c}" cy="{c+13}" r="5" fill="{INK}"/>')
    return svg_doc(size, size, b, defs=defs)


def toggle(on, w=128, h=64):
    defs = brass_grad("br")
    track = P["turquoise"] if on else P["wood_dark"]
    b = rrect(3, 3, w - 6, h - 6, (h - 6) / 2, "url(#br)", INK, 3)
    b += rrect(9, 9, w - 18, h - 18, (h - 18) / 2, track, INK, 1.5)
    cx = w - h / 2 if on else h / 2
    b += f'<circle cx="{cx}" cy="{h/2}" r="{h/2-8}" fill="url(#br)" stroke="{INK}" stroke-width="3"/>'
    b += f'<polygon points="{star_points(cx, h/2, 12, 8, 8)}" fill="{P["lapis"] if on else P["brass_dark"]}"/>'
    return svg_doc(w, h, b, defs=defs)


def checkbox(on, size=64):
    defs = brass_grad("br")
    b = rrect(3, 3, size - 6, size - 6, 10, "url(#br)", INK, 3)
    b += rrect(10, 10, size - 20, size - 20, 6, P["parchment_light"], INK, 1.5)
    if on:
        b += (f'<path d="M17,33 L28,45 L48,19" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" '
              f'stroke-linejoin="round"/><path d="M17,33 L28,45 L48,19" fill="none" stroke="{P["turquoise"]}" '
              f'stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(size, size, b, defs=defs)


def slider_track(w=256, h=32):
    b = rrect(3, 6, w - 6, h - 12, (h - 12) / 2, P["wood_dark"], P["brass_dark"], 3)
    b += rrect(9, 12, w - 18, h - 24, (h - 24) / 2, "#1a0f08")
    return svg_doc(w, h, b)


def slider_fill(w=256, h=32):
    defs = lin_grad("sf", [(0, P["turquoise_light"]), (1, P["turquoise_dark"])])
    b = rrect(5, 8, w - 10, h - 16, (h - 16) / 2, "url(#sf)", INK, 1.5)
    return svg_doc(w, h, b, defs=defs)


def slider_handle(size=64):
    defs = brass_grad("br")
    c = size / 2
    b = f'<circle cx="{c}" cy="{c+2}" r="{c-4}" fill="#00000050"/>'
    b += f'<polygon points="{star_points(c, c, c-3, c-9, 8)}" fill="url(#br)" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c*0.35}" fill="{P["lapis"]}" stroke="{INK}" stroke-width="2"/>'
    return svg_doc(size, size, b, defs=defs)


def text_field(focus, w=320, h=80):
    edge = P["turquoise"] if focus else P["wood"]
    b = rrect(3, 3, w - 6, h - 6, 12, edge, INK, 3)
    b += rrect(10, 10, w - 20, h - 20, 7, P["parchment_light"], INK, 1.5)
    b += f'<rect x="12" y="12" width="{w-24}" height="6" rx="3" fill="#00000022"/>'
    return svg_doc(w, h, b)


def dropdown(state, w=320, h=80):
    defs = lin_grad("df", [(0, P["wood_hi"] if state == "hover" else P["wood_light"]), (1, P["wood_dark"])]) + brass_grad("br")
    b = rrect(3, 3, w - 6, h - 6, 12, "url(#br)", INK, 3)
    b += rrect(10, 10, w - 20, h - 20, 7, "url(#df)", INK, 1.5)
    b += f'<line x1="{w-70}" y1="16" x2="{w-70}" y2="{h-16}" stroke="{P["brass_dark"]}" stroke-width="3"/>'
    cx, cy = w - 38, h / 2
    b += f'<polygon points="{cx-14},{cy-7} {cx+14},{cy-7} {cx},{cy+10}" fill="{P["brass_light"]}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
    return svg_doc(w, h, b, defs=defs)


def list_row(selected, w=128, h=64):
    if selected:
        b = rrect(2, 2, w - 4, h - 4, 8, P["turquoise"], P["turquoise_dark"], 2, 'fill-opacity="0.45"')
    else:
        b = rrect(2, 2, w - 4, h - 4, 8, P["parchment_dark"], P["parchment_shade"], 2, 'fill-opacity="0.5"')
    return svg_doc(w, h, b)


def scroll_track(w=32, h=128):
    b = rrect(4, 3, w - 8, h - 6, (w - 8) / 2, "#1a0f08", P["wood"], 3, 'fill-opacity="0.6"')
    return svg_doc(w, h, b)


def scroll_thumb(w=32, h=96):
    defs = lin_grad("st", [(0, P["brass_light"]), (0.5, P["brass"]), (1, P["brass_dark"])], x2=1, y2=0)
    b = rrect(4, 3, w - 8, h - 6, (w - 8) / 2, "url(#st)", INK, 2.5)
    for y in (h / 2 - 10, h / 2, h / 2 + 10):
        b += f'<line x1="11" y1="{y}" x2="{w-11}" y2="{y}" stroke="{P["brass_dark"]}" stroke-width="3" stroke-linecap="round"/>'
    return svg_doc(w, h, b, defs=defs)


# ---------------------------------------------------------------------------------------------
# Bars and gauges

BAR_COLOURS = {
    "red": (P["red"], "#e06a55"), "green": (P["green"], P["green_light"]),
    "gold": (P["gold_dark"], P["gold_light"]), "lapis": (P["lapis"], P["lapis_light"]),
    "turquoise": (P["turquoise_dark"], P["turquoise_light"]), "orange": ("#b05f18", "#f0a050"),
    "white": ("#c8c8c8", "#ffffff"),
}


def bar_frame(w=256, h=40):
    defs = brass_grad("br")
    b = rrect(2, 2, w - 4, h - 4, (h - 4) / 2, "url(#br)", INK, 2.5)
    b += rrect(7, 7, w - 14, h - 14, (h - 14) / 2, "#1f120a", INK, 1)
    return svg_doc(w, h, b, defs=defs)


def bar_fill(colour, w=256, h=40):
    dark, light = BAR_COLOURS[colour]
    defs = lin_grad("bf", [(0, light), (0.55, dark), (1, dark)])
    b = rrect(7, 7, w - 14, h - 14, (h - 14) / 2, "url(#bf)")
    b += rrect(13, 10, w - 26, (h - 14) * 0.3, 4, "#ffffff", extra='fill-opacity="0.3"')
    return svg_doc(w, h, b, defs=defs)


def gauge_back(size=128):
    c = size / 2
    b = f'<circle cx="{c}" cy="{c}" r="{c-6}" fill="#1f120a"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-22}" fill="{P["parchment"]}" stroke="{INK}" stroke-width="2"/>'
    return svg_doc(size, size, b)


def gauge_fill(size=128):
    """A white ring that the code tints and fills radially."""
    c = size / 2
    r = c - 14
    b = f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="#ffffff" stroke-width="15"/>'
    return svg_doc(size, size, b)


def gauge_frame(size=128):
    defs = brass_grad("br")
    c = size / 2
    b = f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="none" stroke="url(#br)" stroke-width="6"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-2}" fill="none" stroke="{INK}" stroke-width="2"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-22}" fill="none" stroke="url(#br)" stroke-width="4"/>'
    for i in range(8):
        import math
        a = math.radians(i * 45 - 90)
        x, y = c + (c - 5) * math.cos(a), c + (c - 5) * math.sin(a)
        b += f'<polygon points="{x},{y-6} {x+6},{y} {x},{y+6} {x-6},{y}" fill="{P["turquoise"]}" stroke="{INK}" stroke-width="1.5"/>'
    return svg_doc(size, size, b, defs=defs)


# ---------------------------------------------------------------------------------------------
# Dialogue, badges, speed buttons, cursors, icon

def dialogue_box(size=256):
    return panel_ornate(size, inner_fill="url(#pa)")


def nameplate(w=256, h=64):
    defs = lin_grad("lb", [(0, P["lapis_light"]), (1, P["lapis_dark"])]) + brass_grad("br")
    b = rrect(2, 2, w - 4, h - 4, 14, "url(#br)", INK, 3)
    b += rrect(8, 8, w - 16, h - 16, 9, "url(#lb)", INK, 1.5)
    return svg_doc(w, h, b, defs=defs)


def portrait_frame(size=256):
    """Brass frame with an octagonal window; the portrait is drawn beneath it."""
    defs = brass_grad("br")
    c = size / 2
    ro, ri = c - 4, c - 26
    import math
    def octagon(r):
        return " ".join(f"{c + r * math.cos(math.radians(22.5 + i * 45)):.1f},{c + r * math.sin(math.radians(22.5 + i * 45)):.1f}" for i in range(8))
    # outer square with the octagon cut out (even-odd)
    path = f"M4,4 H{size-4} V{size-4} H4 Z "
    pts = octagon(ri / math.cos(math.radians(22.5))).split()
    path += "M" + " L".join(pts) + " Z"
    b = f'<path d="{path}" fill="url(#br)" fill-rule="evenodd" stroke="{INK}" stroke-width="3"/>'
    pts2 = octagon(ri / math.cos(math.radians(22.5)) + 6).split()
    b += f'<polygon points="{" ".join(pts2)}" fill="none" stroke="{P["lapis"]}" stroke-width="6"/>'
    b += f'<polygon points="{" ".join(pts)}" fill="none" stroke="{INK}" stroke-width="3"/>'
    for cx, cy in ((24, 24), (size - 24, 24), (24, size - 24), (size - 24, size - 24)):
        b += rosette(cx, cy, 16, P["brass_light"], INK, 2, inner=P["turquoise"])
    return svg_doc(size, size, b, defs=defs)


def badge(colour, size=48):
    fill = {"red": P["red"], "turquoise": P["turquoise_dark"], "lapis": P["lapis"]}[colour]
    c = size / 2
    b = f'<circle cx="{c}" cy="{c}" r="{c-2}" fill="{P["brass_light"]}" stroke="{INK}" stroke-width="2.5"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-7}" fill="{fill}"/>'
    return svg_doc(size, size, b)


def speed_button(kind, size=96):
    defs = lin_grad("sf", [(0, P["wood_hi"]), (1, P["wood_dark"])]) + brass_grad("br")
    c = size / 2
    b = f'<circle cx="{c}" cy="{c+2}" r="{c-3}" fill="#00000055"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-4}" fill="url(#br)" stroke="{INK}" stroke-width="3"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-11}" fill="url(#sf)" stroke="{INK}" stroke-width="1.5"/>'
    glyph = ""
    if kind == "pause":
        for x in (c - 13, c + 5):
            glyph += f'<rect x="{x}" y="{c-17}" width="9" height="34" rx="2"/>'
    else:
        n = {"x1": 1, "x2": 2, "x4": 3}[kind]
        tw = 22 if n == 1 else (18 if n == 2 else 14)
        total = tw * n
        x0 = c - total / 2 + (3 if n == 1 else 0)
        for i in range(n):
            x = x0 + i * tw
            glyph += f'<polygon points="{x},{c-16} {x+tw+2},{c} {x},{c+16}"/>'
    b += f'<g fill="{P["parchment_light"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round">{glyph}</g>'
    return svg_doc(size, size, b, defs=defs)


def speed_highlight(size=96):
    c = size / 2
    defs = rad_grad("hg", [(0.7, "#74ddd200"), (0.86, "#74ddd2cc"), (1, "#74ddd200")])
    b = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#hg)"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-5}" fill="none" stroke="{P["turquoise_light"]}" stroke-width="4"/>'
    return svg_doc(size, size, b, defs=defs)


def cursor(kind, size=64):
    defs = brass_grad("br")
    arrow = "M4,4 L4,50 L16,39 L25,58 L34,54 L25,35 L42,35 Z"
    b = f'<path d="{arrow}" transform="translate(2,2)" fill="#00000066"/>'
    b += f'<path d="{arrow}" fill="url(#br)" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    b += f'<path d="M9,14 L9,38 L15,32" fill="none" stroke="{P["brass_light"]}" stroke-width="2.5" stroke-linecap="round"/>'
    if kind == "build":
        # a small hammer beside the point
        b += (f'<g transform="translate(40,36) rotate(35)"><rect x="-3" y="-4" width="7" height="26" rx="2" '
              f'fill="{P["wood_light"]}" stroke="{INK}" stroke-width="2.5"/><rect x="-11" y="-12" width="23" height="11" rx="2" '
              f'fill="{P["iron_light"]}" stroke="{INK}" stroke-width="2.5"/></g>')
    return svg_doc(size, size, b, defs=defs)


def palm_silhouette(x, base, h):
    """A date palm: a leaning trunk and a crown of drooping fronds."""
    import math
    top_x, top_y = x + 8, base - h
    b = f'<path d="M{x-5},{base} Q{x+2},{base-h*0.5} {top_x-3},{top_y} L{top_x+3},{top_y} Q{x+9},{base-h*0.5} {x+5},{base} Z"/>'
    for a in (-165, -135, -100, -70, -35, -10):
        r = math.radians(a)
        ex, ey = top_x + 44 * math.cos(r), top_y + 44 * math.sin(r) + 26
        mx, my = top_x + 26 * math.cos(r), top_y + 26 * math.sin(r) - 8
        b += f'<path d="M{top_x},{top_y} Q{mx:.1f},{my:.1f} {ex:.1f},{ey:.1f} Q{mx:.1f},{my+9:.1f} {top_x},{top_y+5} Z"/>'
    return b


def window_icon(size=256):
    s = 256
    defs = rad_grad("wi", [(0, P["lapis_light"]), (1, P["lapis_dark"])]) + brass_grad("br")
    defs += lin_grad("sun", [(0, P["gold_light"]), (1, P["orange"])])
    c = s / 2
    b = f'<polygon points="{star_points(c, c, 124, 104, 8)}" fill="url(#br)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    b += f'<circle cx="{c}" cy="{c}" r="92" fill="url(#wi)" stroke="{INK}" stroke-width="4"/>'
    b += f'<circle cx="{c}" cy="{c+6}" r="40" fill="url(#sun)"/>'
    # dome, minaret and palm in silhouette
    sil = (f'<path d="M88,190 L88,150 L102,150 Q102,118 134,104 Q166,118 166,150 L180,150 L180,190 Z"/>'
           f'<rect x="172" y="92" width="14" height="60"/><path d="M168,94 L190,94 L179,72 Z"/>'
           + palm_silhouette(60, 190, 96))
    b += f'<g fill="{P["ink"]}">{sil}</g>'
    b += f'<rect x="40" y="188" width="176" height="10" rx="5" fill="{P["turquoise"]}"/>'
    b += f'<circle cx="{c}" cy="{c}" r="92" fill="none" stroke="{P["brass_light"]}" stroke-width="3"/>'
    return svg_doc(size, size, b, view=f"0 0 {s} {s}", defs=defs)


def kill_feed(side, w=320, h=64):
    fill = {"ally": P["lapis_dark"], "enemy": P["red_dark"]}[side]
    defs = lin_grad("kf", [(0, fill), (1, "#1a0f08")], x2=1, y2=0)
    b = rrect(2, 2, w - 4, h - 4, 10, "url(#kf)", P["brass_dark"], 2.5, 'fill-opacity="0.85"')
    return svg_doc(w, h, b, defs=defs)


def warning_banner(w=512, h=96):
    defs = lin_grad("wb", [(0, "#d4523f"), (1, P["red_dark"])]) + brass_grad("br")
    b = rrect(2, 6, w - 4, h - 12, 14, "url(#br)", INK, 3)
    b += rrect(10, 13, w - 20, h - 26, 9, "url(#wb)", INK, 1.5)
    for cx in (34, w - 34):
        b += rosette(cx, h / 2, 14, P["brass_light"], INK, 1.5, inner=P["red"])
    return svg_doc(w, h, b, defs=defs)


def banner_marker(size=128):
    """The pennant above a fighter of the player's army."""
    b = f'<rect x="58" y="12" width="8" height="110" rx="3" fill="{P["wood"]}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M66,16 L118,28 L104,44 L118,60 L66,62 Z" fill="{P["turquoise"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    b += f'<polygon points="{star_points(86, 39, 11, 7, 8)}" fill="{P["gold_light"]}" stroke="{INK}" stroke-width="2"/>'
    b += f'<circle cx="62" cy="10" r="7" fill="{P["brass"]}" stroke="{INK}" stroke-width="3"/>'
    return svg_doc(size, size, b)


def listen_ring(size=128):
    c = size / 2
    defs = rad_grad("lr", [(0.6, "#74ddd200"), (0.82, "#74ddd2c0"), (1, "#74ddd200")])
    b = f'<circle cx="{c}" cy="{c}" r="{c-2}" fill="url(#lr)"/>'
    b += f'<circle cx="{c}" cy="{c}" r="{c-14}" fill="none" stroke="{P["turquoise_light"]}" stroke-width="5" stroke-dasharray="14 9"/>'
    return svg_doc(size, size, b, defs=defs)


def guide_hand(size=128):
    """A pointing hand for the novice guide, finger tip at the top left."""
    d = ("M22,14 Q14,16 16,26 L40,70 L30,70 Q18,72 22,84 L44,110 Q52,120 66,120 L96,120 Q114,118 116,100 "
         "L116,76 Q116,64 104,64 Q100,56 90,58 Q86,50 76,52 Q72,46 62,48 L34,18 Q30,12 22,14 Z")
    b = f'<path d="{d}" transform="translate(3,4)" fill="#00000055"/>'
    b += f'<path d="{d}" fill="{P["parchment_light"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    b += f'<path d="M62,48 L72,66 M76,52 L84,68 M90,58 L96,70" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    b += f'<path d="M44,110 L54,98 L108,98" fill="none" stroke="{P["turquoise"]}" stroke-width="6"/>'
    return svg_doc(size, size, b)


def inline_sprite(index, size=64):
    """Small pictures set inside text by index, for the battle feeds."""
    s = size
    ring = f'<circle cx="{s/2}" cy="{s/2}" r="{s/2-3}" fill="{P["wood_dark"]}" stroke="{P["brass"]}" stroke-width="3"/>'
    glyphs = {
        0: f'<circle cx="32" cy="32" r="16" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>',
        1: (f'<path d="M16,48 L44,14 L50,18 L22,52 Z" fill="{P["iron_light"]}" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M14,40 L24,50" stroke="{P["brass"]}" stroke-width="6" stroke-linecap="round"/>'),
        2: (f'<path d="M14,50 L48,16" stroke="{P["wood_light"]}" stroke-width="4"/>'
            f'<path d="M48,16 L38,18 L46,26 Z" fill="{P["iron_light"]}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M14,50 L12,40 M14,50 L24,52" stroke="{P["red"]}" stroke-width="4"/>'),
        3: (f'<path d="M20,50 L22,30 Q26,16 38,14 L40,8 L44,16 Q52,22 52,34 L44,34 L40,28 L36,50 Z" '
            f'fill="{P["mud_light"]}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'),
        4: (f'<path d="M20,48 L18,26 Q18,12 32,12 Q46,12 46,26 L44,48 L36,48 L38,26 Q38,20 32,20 Q26,20 26,26 L28,48 Z" '
            f'fill="{P["iron_light"]}" stroke="{INK}" stroke-width="2.5"/>'),
        5: f'<polygon points="{star_points(32, 32, 20, 9, 8)}" fill="{P["orange"]}" stroke="{INK}" stroke-width="2.5"/>',
        6: f'<circle cx="32" cy="32" r="17" fill="{P["red"]}" stroke="{P["brass_light"]}" stroke-width="4"/>',
        7: (f'<path d="M16,16 L48,48 M48,16 L16,48" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M16,16 L48,48 M48,16 L16,48" stroke="{P["red"]}" stroke-width="5" stroke-linecap="round"/>'),
    }
    return ring + glyphs[index]


def inline_atlas(count=8, size=64):
    b = "".join(f'<g transform="translate({i*size},0)">{inline_sprite(i, size)}</g>' for i in range(count))
    return svg_doc(size * count, size, b)


def jobs(out):
    j = []
    def add(name, svg, w=None, h=None):
        j.append((svg, os.path.join(out, name + ".png"), w, h))
    add("panel", panel_ornate())
    add("panel_wood", panel_wood())
    add("panel_parchment", panel_parchment())
    add("tooltip", tooltip())
    add("feed_entry", feed_entry())
    add("title_banner", title_banner())
    add("divider", divider())
    for st in BUTTON_STATES:
        add(f"button_{st}", button(st, BUTTON_STATES))
        add(f"button_primary_{st}", button(st, PRIMARY_STATES))
    for st in ("normal", "hover", "pressed", "disabled", "selected"):
        add(f"icon_button_{st}", square_button(st))
    for st in ("normal", "hover", "pressed"):
        add(f"close_{st}", close_button(st))
    for st in ("normal", "hover", "selected", "disabled"):
        add(f"tab_{st}", tab(st))
    for st in ("normal", "selected", "locked", "empty"):
        add(f"slot_{st}", slot_frame(st))
    add("toggle_off", toggle(False))
    add("toggle_on", toggle(True))
    add("checkbox_off", checkbox(False))
    add("checkbox_on", checkbox(True))
    add("slider_track", slider_track())
    add("slider_fill", slider_fill())
    add("slider_handle", slider_handle())
    add("text_field", text_field(False))
    add("text_field_focus", text_field(True))
    add("dropdown", dropdown("normal"))
    add("dropdown_hover", dropdown("hover"))
    add("list_row", list_row(False))
    add("list_row_selected", list_row(True))
    add("scroll_track", scroll_track())
    add("scroll_thumb", scroll_thumb())
    add("bar_frame", bar_frame())
    for col in BAR_COLOURS:
        add(f"bar_fill_{col}", bar_fill(col))
    add("gauge_back", gauge_back())
    add("gauge_fill", gauge_fill())
    add("gauge_frame", gauge_frame())
    add("dialogue_box", dialogue_box())
    add("nameplate", nameplate())
    add("portrait_frame", portrait_frame())
    for col in ("red", "turquoise", "lapis"):
        add(f"badge_{col}", badge(col))
    for k in ("pause", "x1", "x2", "x4"):
        add(f"speed_{k}", speed_button(k))
    add("speed_highlight", speed_highlight())
    add("cursor_normal", cursor("normal"))
    add("cursor_build", cursor("build"))
    add("kill_feed_ally", kill_feed("ally"))
    add("kill_feed_enemy", kill_feed("enemy"))
    add("warning_banner", warning_banner())
    add("banner_marker", banner_marker())
    add("listen_ring", listen_ring())
    add("guide_hand", guide_hand())
    add("inline_sprites", inline_atlas())
    for i in range(8):
        add(f"inline_sprite_{i}", svg_doc(64, 64, inline_sprite(i)))
    add("window_icon", window_icon(), 256, 256)
    add("window_icon_64", window_icon(), 64, 64)
    return j


if __name__ == "__main__":
    render_many(jobs(sys.argv[1]))
