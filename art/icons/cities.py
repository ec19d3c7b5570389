"""City seals of the world map: a disc in the city's colour, ringed in brass, with its skyline.

A city's seal also marks every city it owns, so each colour is distinct on the chart.
"""

import others as O
from glyphs import P, circle, g, path, rect
from svgkit import rad_grad

BASE = 96


def waves(y, colour=P["water_light"]):
    b = ""
    for i, x in enumerate((26, 50, 74)):
        b += path(f"M{x},{y + (i % 2) * 4} q6,-6 12,0 q6,6 12,0", "none", f'stroke="{colour}" stroke-width="4"')
    return b


def hill(fill=P["sand_dark"]):
    return path(f"M14,{BASE} Q40,70 64,70 Q88,70 114,{BASE} Z", fill, 'stroke-width="3.5"')


SKYLINES = {
    "bagdad": lambda: O.minaret(30, BASE, 50) + O.minaret(98, BASE, 50) + O.block(42, 62, 44, 34) + O.dome(64, 62, 18, P["turquoise"]),
    "damascus": lambda: O.block(30, 64, 52, 32) + O.dome(56, 64, 16, P["green_light"]) + O.minaret(94, BASE, 60),
    "aleppo": lambda: hill() + O.block(38, 50, 52, 24) + O.tower(52, 34, 24, 20, P["mud_light"]),
    "mosul": lambda: O.block(26, 66, 40, 30) + g(O.minaret(88, BASE, 62, P["mud_light"]), f"rotate(6 88 {BASE})"),
    "antioch": lambda: O.tower(22, 50, 26, 46) + O.tower(80, 50, 26, 46) + O.block(46, 66, 36, 30, P["stone_light"], False),
    "edessa": lambda: hill(P["stone"]) + O.tower(34, 42, 24, 32) + O.tower(70, 42, 24, 32),
    "tripoli": lambda: O.tower(40, 40, 48, 44) + waves(92),
    "acre": lambda: O.block(24, 50, 36, 34, P["stone_light"]) + O.tower(66, 38, 34, 46) + waves(92),
    "jerusalem": lambda: O.block(28, 66, 72, 30, P["stone_light"]) + O.dome(64, 66, 22, P["gold"]),
    "cairo": lambda: O.minaret(34, BASE, 58) + O.block(46, 64, 44, 32) + O.dome(68, 64, 16, P["stone_light"]) + O.minaret(100, BASE, 46),
    "homs": lambda: O.block(24, 62, 56, 34) + O.arch(52, BASE, 16, 22) + O.palm(96, BASE, 52, 0.9),
    "hama": lambda: O.waterwheel(60, 62, 30) + waves(98),
    "basra": lambda: O.palm(36, 90, 56, 0.9) + O.palm(84, 90, 48, 0.8) + waves(98),
    "kufa": lambda: O.block(26, 64, 50, 32) + O.dome(51, 64, 16, P["lapis_light"]) + O.palm(96, BASE, 54, 0.9),
}

COLOURS = {
    "bagdad": P["lapis"], "damascus": P["green_dark"], "aleppo": P["red"], "mosul": P["turquoise_dark"],
    "antioch": P["purple"], "edessa": P["orange"], "tripoli": P["water"], "acre": P["lapis_dark"],
    "jerusalem": P["red_dark"], "cairo": P["gold_dark"], "homs": P["green"], "hama": P["turquoise"],
    "basra": P["brass_dark"], "kufa": P["mud_dark"],
}


def seal_svg(icon_svg, city):
    gid = "seal_" + city
    defs = rad_grad(gid, [(0, "#ffffff"), (0.55, COLOURS[city]), (1, COLOURS[city])], 0.38, 0.3, 0.8)
    back = circle(64, 64, 58, f"url(#{gid})", f'stroke="{P["brass_dark"]}" stroke-width="6"')
    back += circle(64, 64, 50, "none", f'stroke="{P["brass_light"]}" stroke-width="2.5" stroke-opacity="0.8"')
    glyph = g(SKYLINES[city](), "translate(10,8) scale(0.84)")
    return icon_svg(glyph, back, defs)


def all_sets(icon_svg):
    return {"cities": {city: seal_svg(icon_svg, city) for city in SKYLINES}}
