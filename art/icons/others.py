"""Buildings, technologies, needs, soldiers, groups, tabs, notices and actions.

Most of these reuse the item glyphs, scaled onto a backdrop that tells the kind at a glance:
buildings stand on a sky-and-sand tile, technologies sit in medallions (turquoise for the basic
tree, lapis for the advanced one, a gold star for random offers), soldiers on their division's
shield, needs in a disc of their colour.
"""

import math

import items as I
from glyphs import (INK, NO, P, arrow_shape, blade, book, bowl, check, circle, coin_face, crate, drop,
                    ell, flame, g, heart, hl, horse_head, leaf, line, moon, path, person, pts, rect,
                    round_shield, scroll, star_points, sun, tool, up_arrow)
from svgkit import lin_grad, rad_grad


def place(fn, scale=1.0, dx=0, dy=0):
    """Draws a glyph function scaled about the centre and moved."""
    s = scale
    return g(fn(), f"translate({64 + dx - 64 * s},{64 + dy - 64 * s}) scale({s})")


# ---------------------------------------------------------------------------------------------
# Building parts

def block(x, y, w, h, fill=P["mud_light"], parapet=True):
    b = rect(x, y, w, h, fill, 1)
    if parapet:
        b += rect(x - 3, y - 6, w + 6, 8, fill, 1, 'stroke-width="3.5"')
    b += rect(x + 2, y + 4, 5, h - 6, "#000000", 0, 'fill-opacity="0.12" stroke="none"')
    return b


def dome(cx, base, r, fill=P["turquoise"], finial=True):
    b = path(f"M{cx-r},{base} Q{cx-r},{base-r*1.25} {cx},{base-r*1.35} Q{cx+r},{base-r*1.25} {cx+r},{base} Z", fill)
    b += hl(f"M{cx-r*0.7},{base-4} Q{cx-r*0.7},{base-r} {cx-r*0.1},{base-r*1.2} Q{cx-r*0.45},{base-r*0.8} {cx-r*0.4},{base-4} Z", 0.35)
    if finial:
        b += line(cx, base - r * 1.35, cx, base - r * 1.35 - 10, 'stroke-width="3.5"')
        b += circle(cx, base - r * 1.35 - 11, 3.5, P["gold"], 'stroke-width="2.5"')
    return b


def arch(cx, base, w, h, fill=P["wood_dark"]):
    return path(f"M{cx-w/2},{base} L{cx-w/2},{base-h*0.6} Q{cx-w/2},{base-h*0.9} {cx},{base-h} Q{cx+w/2},{base-h*0.9} {cx+w/2},{base-h*0.6} L{cx+w/2},{base} Z", fill, 'stroke-width="3.5"')


def tower(x, y, w, h, fill=P["stone_light"]):
    b = rect(x, y, w, h, fill, 1)
    n = 3
    cw = w / (2 * n - 1)
    for i in range(n):
        b += rect(x + i * 2 * cw, y - 9, cw, 10, fill, 0, 'stroke-width="3.5"')
    b += arch(x + w / 2, y + 26, 8, 16, P["wood_dark"])
    return b


def minaret(cx, base, h, fill=P["stone_light"]):
    b = rect(cx - 7, base - h, 14, h, fill, 1)
    b += rect(cx - 10, base - h * 0.72, 20, 6, P["brass"], 1, 'stroke-width="3"')
    b += path(f"M{cx-8},{base-h} L{cx},{base-h-16} L{cx+8},{base-h} Z", P["turquoise"], 'stroke-width="3.5"')
    return b


def awning(x, y, w, h=14, c1=P["red"], c2=P["parchment_light"]):
    n = 5
    sw = w / n
    b = ""
    for i in range(n):
        b += pts([(x + i * sw, y), (x + (i + 1) * sw, y), (x + (i + 1) * sw + 4, y + h), (x + i * sw + 4, y + h)],
                 c1 if i % 2 == 0 else c2, 'stroke-width="3"')
    return b


def smoke(x, y):
    return (circle(x, y, 7, P["stone_light"], 'stroke-width="3" fill-opacity="0.9"')
            + circle(x + 7, y - 11, 9, P["stone_light"], 'stroke-width="3" fill-opacity="0.9"')
            + circle(x + 2, y - 25, 8, P["stone_light"], 'stroke-width="3" fill-opacity="0.9"'))


def palm(x, base, h, s=1.0):
    b = path(f"M{x},{base} Q{x+6*s},{base-h*0.5} {x+2*s},{base-h}", "none", 'stroke-width="9"')
    b += path(f"M{x},{base} Q{x+6*s},{base-h*0.5} {x+2*s},{base-h}", "none", f'stroke="{P["wood_light"]}" stroke-width="5"')
    top = base - h
    for a in (-160, -120, -60, -20, -90):
        b += g(path(f"M0,0 Q{14*s},{-12*s} {30*s},{4*s} Q{14*s},{-2*s} 0,0 Z", P["green"], 'stroke-width="3"'),
               f"translate({x+2*s},{top}) rotate({a+90})")
    return b


def waterwheel(cx, cy, r):
    b = circle(cx, cy, r, "none", f'stroke-width="9"') + circle(cx, cy, r, "none", f'stroke="{P["wood_light"]}" stroke-width="5"')
    for i in range(8):
        a = math.radians(i * 45)
        b += line(cx, cy, cx + r * math.cos(a), cy + r * math.sin(a), f'stroke="{P["wood"]}" stroke-width="4"')
        b += rect(cx + r * math.cos(a) - 4, cy + r * math.sin(a) - 4, 8, 8, P["wood_light"], 1, 'stroke-width="2.5"')
    return b + circle(cx, cy, 5, P["iron"], 'stroke-width="3"')


def fence(x, y, w):
    b = line(x, y - 10, x + w, y - 10, f'stroke="{P["wood_light"]}" stroke-width="4"')
    for i in range(int(w // 12) + 1):
        b += rect(x + i * 12 - 2, y - 18, 5, 20, P["wood_light"], 1, 'stroke-width="2.5"')
    return b


def badge(fn):
    """The product shown in a corner disc."""
    b = circle(100, 100, 23, P["parchment_light"], f'stroke="{P["brass_dark"]}" stroke-width="4"')
    return b + g(fn(), "translate(77.6,77.6) scale(0.35)")


def building_backdrop():
    defs = lin_grad("bsky", [(0, "#9fd8dc"), (1, "#e8e0c0")]) + lin_grad("bsand", [(0, P["sand"]), (1, P["sand_dark"])])
    b = f'<rect x="3" y="3" width="122" height="122" rx="18" fill="url(#bsky)"/>'
    b += f'<path d="M3,96 Q40,86 64,92 Q96,98 125,88 L125,107 Q125,125 107,125 L21,125 Q3,125 3,107 Z" fill="url(#bsand)"/>'
    b += f'<rect x="3" y="3" width="122" height="122" rx="18" fill="none" stroke="{P["brass_dark"]}" stroke-width="4"/>'
    return b, defs


GROUND = 100


def house():
    return block(30, 52, 60, 48) + arch(60, GROUND, 16, 28) + arch(80, 72, 8, 12, P["lapis_dark"]) + rect(26, 46, 8, 4, P["wood"], 0, 'stroke-width="2"')


def manor():
    return (block(16, 56, 44, 44) + block(52, 38, 60, 62, P["stone_light"]) + dome(82, 32, 14)
            + arch(82, GROUND, 16, 30) + arch(36, 76, 8, 12, P["lapis_dark"]) + awning(52, 62, 24, 10))


def storehouse():
    return (block(18, 50, 92, 50, P["mud"]) + rect(46, 66, 36, 34, P["wood"], 1)
            + line(64, 66, 64, 100, 'stroke-width="3"') + place(I.flour, 0.3, -42, 28) + place(lambda: crate(), 0.3, 42, 28))


def granary():
    b = ""
    for cx, r in ((40, 22), (84, 24)):
        b += path(f"M{cx-r},{GROUND} L{cx-r},{GROUND-28} Q{cx-r},{GROUND-28-r*1.3} {cx},{GROUND-28-r*1.4} Q{cx+r},{GROUND-28-r*1.3} {cx+r},{GROUND-28} L{cx+r},{GROUND} Z", P["mud_light"])
        b += arch(cx, GROUND, 10, 16)
    return b + badge(I.wheat)


def well():
    b = rect(48, 20, 6, 60, P["wood_light"], 1) + rect(74, 20, 6, 60, P["wood_light"], 1) + rect(42, 16, 44, 8, P["wood"], 2)
    b += line(64, 24, 64, 52, 'stroke-width="2.5"') + rect(56, 50, 16, 14, P["wood_light"], 2, 'stroke-width="3"')
    b += path("M30,78 L98,78 L98,100 Q64,108 30,100 Z", P["stone_light"]) + ell(64, 78, 34, 8, P["stone"])
    b += ell(64, 79, 26, 5, P["water"], 'stroke-width="2.5"')
    return b


def wall():
    b = rect(8, 56, 112, 44, P["stone_light"], 1)
    for i in range(7):
        b += rect(8 + i * 17, 46, 10, 11, P["stone_light"], 0, 'stroke-width="3.5"')
    for y in (70, 84):
        b += line(8, y, 120, y, f'stroke="{P["stone"]}" stroke-width="2.5"')
    return b


def tower_b():
    return tower(42, 24, 44, 76) + rect(56, 44, 16, 6, P["lapis"], 1, 'stroke-width="2.5"')


def gate():
    b = rect(34, 50, 60, 50, P["stone_light"], 1) + arch(64, GROUND, 26, 38)
    return b + tower(12, 34, 30, 66) + tower(86, 34, 30, 66) + path("M52,100 L52,70 M64,100 L64,64 M76,100 L76,70", "none", f'stroke="{P["iron_dark"]}" stroke-width="3"')


def pioneer_flag():
    b = path("M24,102 Q64,84 104,102 Z", P["sand_dark"])
    b += rect(58, 14, 7, 86, P["wood_light"], 2)
    b += path("M65,18 L108,26 L96,40 L108,54 L65,50 Z", P["turquoise"])
    b += f'<polygon points="{star_points(82, 35, 9, 6, 8)}" fill="{P["gold"]}" stroke-width="2.5"/>'
    b += circle(61, 12, 5, P["gold"], 'stroke-width="3"')
    return b


def bazzar():
    b = ""
    for x, c in ((10, P["red"]), (46, P["lapis"]), (82, P["turquoise_dark"])):
        b += rect(x + 2, 62, 32, 38, P["mud_light"], 1)
        b += awning(x - 2, 48, 40, 16, c)
        b += rect(x + 6, 80, 24, 8, P["wood"], 1, 'stroke-width="3"')
    b += circle(28, 76, 5, P["orange"], 'stroke-width="2.5"') + circle(64, 76, 5, P["gold"], 'stroke-width="2.5"') + circle(100, 76, 5, P["red"], 'stroke-width="2.5"')
    return b


def barrack():
    b = block(16, 46, 96, 54, P["stone_light"]) + arch(64, GROUND, 20, 32)
    b += rect(22, 20, 5, 28, P["wood"], 1) + path("M27,22 L50,28 L27,36 Z", P["red"], 'stroke-width="3"')
    b += place(I.shield, 0.26, -30, 6) + place(I.shield, 0.26, 30, 6)
    return b


def library():
    return (block(20, 54, 88, 46, P["stone_light"]) + dome(64, 54, 26, P["lapis_light"])
            + arch(64, GROUND, 18, 28) + arch(36, 80, 8, 14, P["lapis_dark"]) + arch(92, 80, 8, 14, P["lapis_dark"]) + badge(I.book_))


def woodcutter():
    return (palm(26, GROUND, 60, 0.8) + block(44, 58, 50, 42, P["wood_light"]) + arch(70, GROUND, 14, 24)
            + I.log(34, 96, 40, 7, 0) + badge(I.axe))


def quarry():
    b = path("M6,100 L14,40 L40,26 L62,44 L80,30 L116,42 L122,100 Z", P["stone"])
    b += path("M40,26 L46,60 L62,44 M80,30 L78,62", "none", 'stroke-width="3"')
    b += place(I.cut_stone, 0.5, -8, 22)
    return b + badge(I.pickaxe)


def mine():
    b = path("M4,100 L30,36 L54,50 L78,18 L124,100 Z", P["stone_dark"])
    b += path("M44,100 L44,70 L84,70 L84,100 Z", INK)
    b += rect(40, 64, 48, 8, P["wood_light"], 1) + rect(40, 68, 7, 32, P["wood_light"], 1) + rect(81, 68, 7, 32, P["wood_light"], 1)
    return b + badge(I.iron_ore)


def farm():
    b = path("M4,100 L30,70 L124,70 L124,100 Z", P["green_light"])
    for i in range(4):
        b += path(f"M{10+i*8},{96-i*8} L124,{96-i*8}", "none", f'stroke="{P["green_dark"]}" stroke-width="3"')
    b += block(70, 40, 36, 30, P["mud_light"]) + arch(88, 70, 10, 16)
    return b + place(I.wheat, 0.45, -34, -18)


def mill():
    return (block(56, 40, 52, 60, P["stone_light"]) + arch(82, GROUND, 14, 24) + waterwheel(38, 66, 30)
            + path("M4,100 Q30,94 60,100 L60,106 L4,106 Z", P["water"], 'stroke-width="3"') + badge(I.flour))


def bakery():
    b = block(18, 52, 56, 48, P["mud_light"]) + arch(46, GROUND, 16, 26)
    b += path("M70,100 L70,70 Q70,48 92,48 Q114,48 114,70 L114,100 Z", P["mud"]) + arch(92, GROUND, 16, 18, INK)
    b += circle(92, 90, 5, P["orange"], NO) + smoke(96, 36)
    return b + badge(I.bread)


def orchard():
    return palm(30, GROUND, 66) + palm(66, GROUND, 78) + palm(100, GROUND, 60, 0.85) + badge(I.dates)


def herb_garden():
    b = ""
    for x in (12, 46, 80):
        b += rect(x, 82, 32, 16, P["mud_dark"], 2)
        for k in range(3):
            b += leaf(x + 6 + k * 10, 82, -70 - k * 20, 0.8) + leaf(x + 6 + k * 10, 82, -110 + k * 10, 0.7)
    b += fence(8, 64, 112)
    return b + badge(I.food_herb)


def apothecary():
    b = block(18, 46, 84, 54, P["stone_light"]) + dome(60, 46, 16, P["turquoise"]) + arch(60, GROUND, 16, 26)
    b += place(I.pottery, 0.22, -40, 20) + place(I.pottery, 0.22, 20, 20)
    return b + badge(I.medicine)


def sheep_pen():
    b = fence(6, 98, 116)
    for cx, cy in ((36, 76), (70, 70)):
        b += ell(cx, cy, 18, 13, P["white"]) + ell(cx + 16, cy - 6, 7, 6, P["stone_dark"], 'stroke-width="3"')
        b += line(cx - 8, cy + 12, cx - 8, cy + 20, 'stroke-width="3.5"') + line(cx + 8, cy + 12, cx + 8, cy + 20, 'stroke-width="3.5"')
    return b + badge(I.wool)


def weaver():
    b = block(14, 50, 62, 50, P["mud_light"]) + arch(44, GROUND, 14, 24) + awning(12, 44, 66, 12, P["lapis"])
    b += rect(80, 44, 36, 56, "none", 0, f'stroke="{P["wood"]}" stroke-width="6"')
    for x in range(86, 114, 6):
        b += line(x, 46, x, 98, f'stroke="{P["parchment_light"]}" stroke-width="2"')
    return b + badge(I.cloth)


def carpet_workshop():
    b = block(14, 40, 80, 60, P["mud_light"]) + arch(34, GROUND, 14, 24)
    b += rect(50, 50, 34, 40, P["red"], 1, 'stroke-width="3.5"') + rect(55, 56, 24, 28, P["lapis_dark"], 0, 'stroke-width="2.5"')
    b += f'<polygon points="{star_points(67, 70, 8, 5, 8)}" fill="{P["gold"]}" stroke-width="2"/>'
    return b + badge(I.carpet)


def smelter():
    b = path("M28,100 L40,38 L76,38 L88,100 Z", P["mud"]) + rect(36, 30, 44, 10, P["stone"], 2)
    b += arch(58, GROUND, 20, 24, INK) + place(lambda: flame(), 0.22, -6, 24) + smoke(56, 20)
    return b + badge(I.iron)


def smithy():
    b = block(12, 48, 64, 52, P["stone_light"]) + rect(56, 22, 12, 26, P["stone"], 1) + smoke(62, 12)
    b += arch(36, GROUND, 16, 28, INK) + place(lambda: flame(), 0.14, -28, 24)
    b += path("M80,86 L112,86 L108,76 L84,76 Z M88,86 L92,100 L100,100 L104,86", P["iron_dark"], 'stroke-width="3.5"')
    return b + badge(I.sword)


def bowyer():
    return (block(24, 54, 60, 46, P["wood_light"]) + arch(54, GROUND, 14, 24) + awning(20, 48, 68, 10, P["green"])
            + badge(I.bow))


def papermaker():
    b = block(44, 48, 64, 52, P["mud_light"]) + arch(76, GROUND, 14, 24)
    b += rect(50, 58, 16, 20, P["parchment_light"], 1, 'stroke-width="3"')
    b += g(I.reed(), "translate(0,20) scale(0.62)")
    return b + badge(I.paper)


def mosque():
    return (block(24, 58, 76, 42, P["stone_light"]) + dome(62, 58, 26, P["turquoise"]) + minaret(106, GROUND, 76)
            + arch(62, GROUND, 18, 28) + arch(36, 84, 8, 14, P["lapis_dark"]) + arch(88, 84, 8, 14, P["lapis_dark"]))


def bathhouse():
    b = block(12, 62, 104, 38, P["mud_light"])
    b += dome(36, 62, 16, P["stone_light"], False) + dome(64, 62, 20, P["stone_light"]) + dome(92, 62, 16, P["stone_light"], False)
    b += arch(64, GROUND, 14, 24)
    for x in (30, 98):
        b += path(f"M{x},36 q-6,-8 0,-16 q6,-8 0,-16", "none", f'stroke="{P["white"]}" stroke-width="5"')
    return b


def fountain():
    b = ell(64, 92, 50, 12, P["stone"]) + path("M14,92 L14,100 Q64,114 114,100 L114,92", P["stone_light"])
    b += ell(64, 90, 42, 8, P["water"], 'stroke-width="3"')
    b += rect(58, 52, 12, 38, P["stone_light"], 2) + ell(64, 52, 22, 6, P["stone_light"])
    b += path("M64,46 Q64,20 64,20 M64,22 Q44,26 40,60 M64,22 Q84,26 88,60", "none", f'stroke="{P["water_light"]}" stroke-width="5"')
    return b


def caravanserai():
    b = rect(8, 56, 112, 44, P["mud_light"], 1)
    for i in range(6):
        b += rect(8 + i * 20, 48, 12, 9, P["mud_light"], 0, 'stroke-width="3.5"')
    b += rect(48, 40, 32, 60, P["mud"], 1) + arch(64, GROUND, 20, 38)
    b += path("M52,60 Q64,52 76,60", "none", f'stroke="{P["turquoise"]}" stroke-width="4"')
    return b + badge(I.spices)


def governor_house():
    b = tower(8, 40, 24, 60) + tower(96, 40, 24, 60)
    b += block(30, 52, 68, 48, P["stone_light"]) + dome(64, 52, 24, P["gold"])
    b += arch(64, GROUND, 18, 30) + rect(36, 60, 8, 10, P["lapis_dark"], 1, 'stroke-width="2.5"') + rect(84, 60, 8, 10, P["lapis_dark"], 1, 'stroke-width="2.5"')
    return b


def civilized_landmark():
    b = minaret(18, GROUND, 84, P["white"]) + minaret(110, GROUND, 84, P["white"])
    b += block(30, 62, 68, 38, P["white"]) + dome(64, 62, 32, P["gold"])
    b += arch(64, GROUND, 18, 30, P["lapis"])
    return b


def hunting_lodge():
    b = path("M20,100 L52,36 L84,100 Z", P["mud_dark"]) + path("M52,36 L40,100 L64,100 Z", P["mud"], 'stroke-width="3"')
    b += line(52, 36, 46, 24, 'stroke-width="4"') + line(52, 36, 60, 24, 'stroke-width="4"')
    return b + badge(I.meat)


def fishing_hut():
    b = path("M4,96 Q34,90 64,96 Q94,102 124,94 L124,110 L4,110 Z", P["water"], 'stroke-width="3"')
    for x in (32, 80):
        b += rect(x, 70, 5, 30, P["wood"], 1, 'stroke-width="3"')
    b += rect(24, 66, 66, 6, P["wood_light"], 1, 'stroke-width="3"') + block(30, 40, 52, 26, P["wood_light"], False)
    b += path("M26,42 L56,22 L86,42 Z", P["sand_dark"])
    return b + badge(I.fish)


def olive_press():
    b = block(14, 50, 58, 50, P["stone_light"]) + arch(42, GROUND, 14, 24)
    b += ell(92, 90, 24, 8, P["stone"]) + rect(86, 52, 12, 40, P["wood_light"], 1) + rect(70, 48, 44, 8, P["wood"], 2)
    return b + badge(I.olive_oil)


def kiln():
    b = path("M22,100 L22,72 Q22,30 58,28 Q94,30 94,72 L94,100 Z", P["mud"])
    b += arch(58, GROUND, 22, 26, INK) + circle(58, 92, 6, P["orange"], NO) + smoke(62, 20)
    return b + badge(I.pottery)


def tannery():
    b = ""
    for cx, col in ((30, P["red"]), (62, P["lapis"]), (94, P["gold"])):
        b += ell(cx, 86, 14, 6, col) + path(f"M{cx-14},86 L{cx-14},98 Q{cx},104 {cx+14},98 L{cx+14},86", P["stone_light"], 'stroke-width="3.5"')
    b += rect(18, 30, 88, 5, P["wood"], 1) + place(I.leather, 0.3, -20, -20)
    return b + badge(I.leather)


def stable():
    b = block(10, 54, 108, 46, P["wood_light"])
    for x in (30, 64, 98):
        b += rect(x - 10, 70, 20, 30, P["wood_dark"], 1, 'stroke-width="3"')
    b += path("M6,54 L64,32 L122,54 Z", P["mud_dark"])
    return b + badge(I.horse)


def school():
    return (block(16, 50, 96, 50, P["stone_light"]) + arch(64, GROUND, 18, 30) + dome(40, 50, 12, P["lapis_light"], False)
            + dome(88, 50, 12, P["lapis_light"], False) + rect(54, 24, 20, 26, P["stone_light"], 1) + badge(I.ink))


BUILDINGS = {
    "house": house, "manor": manor, "storehouse": storehouse, "granary": granary, "well": well,
    "wall": wall, "tower": tower_b, "gate": gate, "pioneer_flag": pioneer_flag, "bazzar": bazzar,
    "barrack": barrack, "library": library, "woodcutter": woodcutter, "quarry": quarry, "mine": mine,
    "farm": farm, "mill": mill, "bakery": bakery, "orchard": orchard, "herb_garden": herb_garden,
    "apothecary": apothecary, "sheep_pen": sheep_pen, "weaver": weaver,
    "carpet_workshop": carpet_workshop, "smelter": smelter, "smithy": smithy, "bowyer": bowyer,
    "papermaker": papermaker, "mosque": mosque, "bathhouse": bathhouse, "fountain": fountain,
    "caravanserai": caravanserai, "governor_house": governor_house,
    "civilized_landmark": civilized_landmark, "hunting_lodge": hunting_lodge,
    "fishing_hut": fishing_hut, "olive_press": olive_press, "kiln": kiln, "tannery": tannery,
    "stable": stable, "school": school,
}


# ---------------------------------------------------------------------------------------------
# Special glyphs for learning and the tabs

def abacus():
    b = rect(18, 22, 92, 84, "none", 3, f'stroke="{P["wood"]}" stroke-width="9"') + rect(18, 22, 92, 84, "none", 3)
    for i, n in enumerate((3, 5, 2, 4)):
        y = 40 + i * 18
        b += line(22, y, 106, y, f'stroke="{P["brass_dark"]}" stroke-width="3"')
        for k in range(n):
            b += ell(30 + k * 11, y, 6, 7, (P["red"], P["turquoise"], P["gold"], P["lapis_light"])[i], 'stroke-width="2.5"')
    return b


def astrolabe():
    b = circle(64, 70, 42, P["brass"]) + circle(64, 70, 32, P["brass_light"], 'stroke-width="3"')
    b += circle(64, 22, 8, "none", 'stroke-width="5"')
    for i in range(12):
        a = math.radians(i * 30)
        b += line(64 + 34 * math.cos(a), 70 + 34 * math.sin(a), 64 + 40 * math.cos(a), 70 + 40 * math.sin(a), 'stroke-width="2.5"')
    b += path("M40,56 Q64,96 92,60", "none", f'stroke="{P["brass_dark"]}" stroke-width="3"')
    b += f'<polygon points="{star_points(64, 70, 24, 8, 4)}" fill="{P["lapis"]}" stroke-width="3"/>'
    b += line(30, 92, 98, 48, 'stroke-width="5"') + circle(64, 70, 5, INK, NO)
    return b


def geometry():
    b = f'<polygon points="{star_points(64, 64, 46, 34, 8)}" fill="{P["parchment_light"]}"/>'
    b += f'<polygon points="{star_points(64, 64, 30, 22, 8)}" fill="{P["turquoise"]}" stroke-width="3"/>'
    b += path("M64,20 L64,108 M20,64 L108,64 M33,33 L95,95 M95,33 L33,95", "none", f'stroke="{P["lapis"]}" stroke-width="2.5"')
    return b + circle(64, 64, 8, P["gold"], 'stroke-width="3"')


def camel():
    d = ("M18,62 Q20,44 34,48 L36,36 Q38,28 46,30 L44,42 Q50,58 60,46 Q66,30 76,44 Q84,30 92,44 Q104,54 102,70 "
         "L100,110 L92,110 L92,80 L82,80 L82,110 L74,110 L72,78 Q58,80 52,74 L50,110 L42,110 L42,72 Q30,70 28,58 Q24,64 18,62 Z")
    b = path(d, P["sand_dark"])
    b += rect(54, 46, 30, 12, P["red"], 3, 'stroke-width="3"') + circle(38, 36, 2.5, INK, NO)
    return b


def catapult():
    b = rect(14, 88, 100, 12, P["wood"], 2) + circle(32, 104, 10, P["wood_light"]) + circle(96, 104, 10, P["wood_light"])
    b += pts([(40, 88), (64, 44), (88, 88)], "none", f'stroke="{P["wood_light"]}" stroke-width="8"') + pts([(40, 88), (64, 44), (88, 88)], "none")
    b += line(64, 50, 104, 18, 'stroke-width="9"') + line(64, 50, 104, 18, f'stroke="{P["wood_light"]}" stroke-width="5"')
    b += circle(24, 82, 4, INK) + circle(106, 16, 10, P["stone"])
    return b


def stars():
    b = moon(52, 62, 36)
    for x, y, r in ((96, 30, 10), (100, 76, 7), (80, 104, 6)):
        b += f'<polygon points="{star_points(x, y, r, r * 0.45, 5)}" fill="{P["gold_light"]}" stroke-width="2.5"/>'
    return b


def lightning():
    return path("M74,10 L30,72 L60,72 L50,118 L98,50 L68,50 Z", P["gold_light"])


def smile():
    b = circle(64, 64, 44, P["turquoise_light"])
    b += circle(48, 54, 6, INK, NO) + circle(80, 54, 6, INK, NO)
    b += path("M40,74 Q64,100 88,74", "none", 'stroke-width="7"')
    return b


def hunger():
    return bowl(64, 84, 1.0, P["mud"], P["sand"]) + place(I.bread, 0.55, 0, -22)


def thirst():
    return drop(P["water"], 64, 66, 1.0)


def heat():
    return flame(64, 66, 1.1)


def scales():
    b = line(64, 20, 64, 104, 'stroke-width="7"') + line(64, 20, 64, 104, f'stroke="{P["brass"]}" stroke-width="3"')
    b += rect(30, 100, 68, 10, P["brass"], 3) + line(20, 34, 108, 34, 'stroke-width="6"') + line(20, 34, 108, 34, f'stroke="{P["brass"]}" stroke-width="3"')
    for x in (22, 106):
        b += line(x, 36, x - 12, 70, 'stroke-width="2.5"') + line(x, 36, x + 12, 70, 'stroke-width="2.5"')
        b += path(f"M{x-18},70 L{x+18},70 Q{x},90 {x-18},70 Z", P["brass_light"])
    return b + circle(64, 18, 6, P["brass"], 'stroke-width="3"')


def satchel():
    b = path("M30,44 Q64,0 98,44", "none", 'stroke-width="9"') + path("M30,44 Q64,0 98,44", "none", f'stroke="{P["mud"]}" stroke-width="5"')
    b += rect(18, 44, 92, 66, P["mud_dark"], 12) + path("M18,56 Q64,40 110,56 L110,80 Q64,90 18,80 Z", P["mud"])
    return b + rect(56, 72, 16, 16, P["brass"], 3, 'stroke-width="3"')


def people():
    return person(44, 66, 0.95, P["red"], P["white"], P["skin1"]) + person(80, 72, 1.0, P["lapis"], P["turquoise"], P["skin2"])


def crossed_swords():
    return g(blade(84, curve=True), "translate(40,96) rotate(38)") + g(blade(84, curve=True), "translate(88,96) rotate(-38)")


def map_glyph():
    b = path("M14,30 L44,20 L84,30 L114,20 L114,98 L84,108 L44,98 L14,108 Z", P["parchment_light"])
    b += path("M44,20 L44,98 M84,30 L84,108", "none", 'stroke-width="3"')
    b += path("M24,52 Q40,40 52,58 Q66,74 80,60 Q94,48 106,62", "none", f'stroke="{P["water"]}" stroke-width="5"')
    b += path("M60,84 l8,8 m0,-8 l-8,8", "none", f'stroke="{P["red"]}" stroke-width="5"')
    return b


def research():
    return scroll(64, 70, 0.9) + f'<polygon points="{star_points(92, 30, 18, 8, 8)}" fill="{P["gold_light"]}" stroke-width="3"/>'


def build_glyph():
    return place(I.brick, 0.75, 6, 18) + place(lambda: tool("hammer", 64, 64, -35), 0.75, -14, -18)


def anvil():
    b = path("M14,44 L98,44 Q112,44 118,34 L118,52 Q104,64 88,64 L80,64 L80,84 L98,100 L30,100 L48,84 L48,64 Q24,64 14,52 Z", P["iron_dark"])
    b += rect(24, 96, 80, 12, P["wood"], 3)
    b += hl("M20,47 L96,47 L94,52 L22,52 Z", 0.4)
    return b + place(lambda: tool("hammer", 64, 64, -30), 0.6, 12, -30)


def quests():
    return scroll(64, 64, 0.95, seal=P["red"])


def feed():
    b = path("M64,14 Q92,16 94,50 L96,80 L108,94 L20,94 L32,80 L34,50 Q36,16 64,14 Z", P["gold"])
    b += circle(64, 104, 10, P["gold_dark"]) + hl("M44,80 L46,48 Q48,28 60,24 Q52,40 54,80 Z", 0.45)
    return b


def menu_glyph():
    b = f'<polygon points="{star_points(64, 64, 50, 38, 8)}" fill="{P["brass"]}"/>'
    return b + circle(64, 64, 18, P["lapis"], 'stroke-width="4"')


def hero():
    return I.helmet() + ""


def levels():
    b = f'<polygon points="{star_points(64, 56, 40, 18, 5)}" fill="{P["gold_light"]}"/>'
    return b + up_arrow(64, 96, 0.4, P["green_light"])


def save_glyph():
    return book(64, 66, 1.0, P["red"]) + path("M60,26 L60,60 L68,52 L76,60 L76,26", P["gold"], 'stroke-width="3"')


def help_glyph():
    b = circle(64, 64, 46, P["lapis"])
    b += path("M46,50 Q46,28 64,28 Q84,28 84,48 Q84,62 66,66 L66,78", "none", 'stroke-width="16"')
    b += path("M46,50 Q46,28 64,28 Q84,28 84,48 Q84,62 66,66 L66,78", "none", f'stroke="{P["parchment_light"]}" stroke-width="8"')
    return b + circle(66, 96, 7, P["parchment_light"], 'stroke-width="4"')


def hourglass():
    b = rect(26, 12, 76, 10, P["wood"], 3) + rect(26, 106, 76, 10, P["wood"], 3)
    b += path("M34,22 L94,22 Q94,50 68,64 Q94,78 94,106 L34,106 Q34,78 60,64 Q34,50 34,22 Z", P["turquoise_light"], 'fill-opacity="0.85"')
    b += path("M46,34 L82,34 Q80,48 64,58 Q48,48 46,34 Z M44,104 Q56,84 64,82 Q72,84 84,104 Z", P["sand"], 'stroke-width="2.5"')
    return b


def danger():
    return crossed_swords() + circle(64, 40, 12, P["red"], 'stroke-width="3"')


def broken_heart():
    return heart(64, 66, 1.0, P["red_dark"]) + path("M64,40 L56,58 L70,70 L58,100", "none", f'stroke="{P["parchment_light"]}" stroke-width="6"')


def stock_low():
    return I.sack(P["parchment_dark"], 54, 72, 0.85) + up_arrow(94, 84, 0.5, P["red"], down=True)


def need_low():
    return heart(56, 60, 0.8, P["red"]) + up_arrow(94, 86, 0.5, P["orange"], down=True)


def built():
    return place(lambda: tool("hammer", 64, 64, -30), 0.7, -12, -8) + place(lambda: check(), 0.6, 22, 22)


def sleep():
    return stars()


def eat():
    return hunger()


def drink():
    b = path("M36,36 L92,36 L84,108 L44,108 Z", P["mud_light"]) + ell(64, 36, 28, 7, P["water"])
    return b + path("M38,60 L90,60", "none", f'stroke="{P["turquoise"]}" stroke-width="5"')


def move():
    b = ""
    for x, y, a in ((40, 90, -10), (70, 62, 10), (52, 36, -10)):
        b += g(ell(0, 0, 11, 17, P["mud_dark"]) + ell(0, 24, 8, 8, P["mud_dark"]), f"translate({x},{y - 10}) rotate({a})")
    return b


def store():
    return crate(64, 70, 1.0) + up_arrow(64, 30, 0.4, P["green_light"], down=True)


def take():
    return crate(64, 80, 0.8) + up_arrow(64, 32, 0.4, P["green_light"])


def destroy():
    return place(wall, 0.8, 0, 10) + path("M40,20 L56,50 L44,54 L64,90", "none", 'stroke-width="9"') + path("M40,20 L56,50 L44,54 L64,90", "none", f'stroke="{P["red"]}" stroke-width="4"')


def repair():
    return place(wall, 0.7, -8, 16) + place(lambda: tool("hammer", 64, 64, 30), 0.7, 18, -14)


def idle():
    return person(50, 70, 1.0, P["stone"], P["parchment"], P["skin2"]) + place(hourglass, 0.42, 30, -28)


def upgrade():
    return place(house, 0.9, -12, 8) + up_arrow(96, 40, 0.55, P["green_light"])


def priority_down():
    return up_arrow(64, 64, 1.0, P["orange"], down=True)


# ---------------------------------------------------------------------------------------------
# Technologies

def combo(*parts):
    """parts: (glyph function, scale, dx, dy)."""
    return lambda: "".join(place(fn, s, dx, dy) for fn, s, dx, dy in parts)


BASIC_TECHS = {
    "tech_irrigation": combo((I.wheat, 0.8, -14, 0), (lambda: drop(), 0.5, 26, 20)),
    "tech_crop_rotation": combo((I.wheat, 0.7, -18, 0), (I.barley, 0.7, 18, 0)),
    "tech_milling": combo((mill, 0.9, 0, 0)),
    "tech_baking": combo((I.bread, 0.9, 0, 0)),
    "tech_masonry": combo((I.cut_stone, 0.75, -6, 8), (I.hammer, 0.6, 22, -18)),
    "tech_carpentry": combo((I.plank_, 0.75, 0, 10), (I.axe, 0.6, 20, -20)),
    "tech_mud_brick": combo((I.brick, 0.9, 0, 0)),
    "tech_well_digging": combo((well, 1.0, 0, 4)),
    "tech_herbalism": combo((I.food_herb, 0.9, 0, 0)),
    "tech_animal_husbandry": combo((I.wool, 0.7, -16, 8), (I.milk, 0.55, 24, -12)),
    "tech_weaving": combo((I.yarn, 0.6, -22, -14), (I.cloth, 0.7, 12, 14)),
    "tech_mining": combo((I.iron_ore, 0.7, -10, 14), (I.pickaxe, 0.6, 18, -18)),
    "tech_smelting": combo((I.iron, 0.85, 0, 0)),
    "tech_archery": combo((I.bow, 0.85, -8, 0), (I.arrows, 0.55, 20, 8)),
    "tech_trade_routes": combo((camel, 0.85, 0, 2)),
    "tech_folk_literature": combo((lambda: scroll(), 0.9, 0, 0)),
}

ADVANCED_TECHS = {
    "tech_mathematical_statistic": combo((abacus, 0.9, 0, 0)),
    "tech_algebra": combo((geometry, 0.9, 0, 0)),
    "tech_astronomy": combo((astrolabe, 0.9, 0, 0)),
    "tech_medicine": combo((I.medicine, 0.85, 0, 0)),
    "tech_paper_making": combo((I.paper, 0.8, -8, 0), (I.reed, 0.5, 24, 10)),
    "tech_calligraphy": combo((I.ink, 0.9, 0, 0)),
    "tech_dyeing": combo((I.dye, 0.85, 0, 0)),
    "tech_carpet_knotting": combo((I.carpet, 0.85, 0, 0)),
    "tech_steel_forging": combo((I.sword, 0.85, 0, 0)),
    "tech_mail_armor": combo((I.mail_armor, 0.85, 0, 0)),
    "tech_cavalry": combo((I.horse, 0.75, -10, 6), (I.lance, 0.7, 14, -6)),
    "tech_horse_breeding": combo((I.horse, 0.8, -10, 0), (I.saddle, 0.45, 22, 20)),
    "tech_fortification": combo((tower_b, 1.0, 0, 2)),
    "tech_siege_craft": combo((catapult, 0.9, 0, 0)),
    "tech_glassblowing": combo((I.glass, 0.85, 0, 0)),
    "tech_pottery_glaze": combo((I.pottery, 0.85, 0, 0)),
    "tech_waterwheel": combo((lambda: waterwheel(64, 64, 40), 0.9, 0, 0)),
    "tech_qanat": combo((lambda: drop(), 0.55, -18, -10), (I.stone, 0.6, 14, 20)),
    "tech_banking": combo((I.coin_, 0.6, -18, -12), (lambda: scroll(), 0.55, 16, 16)),
    "tech_caravanserai": combo((caravanserai, 1.0, 0, 4)),
    "tech_domes": combo((lambda: dome(64, 96, 40, P["turquoise"]), 0.9, 0, 0)),
    "tech_hospital": combo((lambda: heart(), 0.6, -16, -12), (I.medicine, 0.55, 20, 14)),
}

RANDOM_TECHS = {
    "tech_lucky_harvest": combo((I.wheat, 0.8, 0, 0)),
    "tech_merchant_favour": combo((I.gold, 0.8, 0, 0)),
    "tech_desert_scouts": combo((I.boots, 0.8, 0, 0)),
    "tech_rain_prayer": combo((lambda: drop(), 0.45, -20, -10), (lambda: drop(), 0.45, 20, -10), (lambda: drop(), 0.45, 0, 18)),
    "tech_master_builder": combo((build_glyph, 0.85, 0, 0)),
    "tech_strong_backs": combo((lambda: I.sack(), 0.8, 0, 0)),
    "tech_healers_lore": combo((I.food_herb, 0.6, -16, 0), (I.medicine, 0.55, 18, 6)),
    "tech_spice_road": combo((I.spices, 0.85, 0, 0)),
    "tech_sharp_blades": combo((I.axe, 0.6, -16, 0), (I.sword, 0.6, 16, 0)),
    "tech_storytellers": combo((I.book_, 0.8, 0, 0)),
    "tech_camel_breeding": combo((camel, 0.85, 0, 0)),
    "tech_star_charts": combo((stars, 0.85, 0, 0)),
}


def medallion(kind):
    if kind == "basic":
        defs = rad_grad("md", [(0, P["parchment_light"]), (1, P["parchment_dark"])])
        b = f'<circle cx="64" cy="64" r="60" fill="{P["turquoise_dark"]}" stroke="{INK}" stroke-width="3"/>'
        b += f'<circle cx="64" cy="64" r="52" fill="url(#md)" stroke="{P["brass"]}" stroke-width="4"/>'
    elif kind == "advanced":
        defs = rad_grad("md", [(0, "#5a7fd6"), (1, P["lapis_dark"])])
        b = f'<polygon points="{star_points(64, 64, 62, 54, 8, -90 + 22.5)}" fill="{P["brass"]}" stroke="{INK}" stroke-width="3"/>'
        b += f'<circle cx="64" cy="64" r="50" fill="url(#md)" stroke="{P["brass_light"]}" stroke-width="3"/>'
    else:
        defs = rad_grad("md", [(0, P["gold_light"]), (1, P["orange"])])
        b = f'<polygon points="{star_points(64, 64, 60, 47, 8)}" fill="url(#md)" stroke="{INK}" stroke-width="3"/>'
        b += f'<circle cx="64" cy="64" r="44" fill="{P["parchment_light"]}" stroke="{P["brass_dark"]}" stroke-width="3"/>'
    return b, defs


def tech_svg(icon_svg, fn, kind):
    back, defs = medallion(kind)
    scale = 0.72 if kind != "random" else 0.66
    return icon_svg(place(fn, scale), back, defs)


# ---------------------------------------------------------------------------------------------
# Needs, soldiers, groups

NEEDS = {
    "health": (lambda: heart(), P["red"]),
    "energy": (lightning, P["gold"]),
    "happiness": (smile, P["turquoise"]),
    "hunger": (hunger, P["orange"]),
    "thirst": (thirst, P["water"]),
    "heat": (heat, "#c8503a"),
}


def need_svg(icon_svg, fn, colour):
    back = f'<circle cx="64" cy="64" r="60" fill="{colour}" stroke="{INK}" stroke-width="3"/>'
    back += f'<circle cx="64" cy="64" r="50" fill="{P["parchment_light"]}" stroke="{P["brass"]}" stroke-width="4"/>'
    return icon_svg(place(fn, 0.68), back)


DIVISIONS = {"infantry": P["red"], "spear": P["green"], "archers": P["turquoise_dark"], "cavalry": P["lapis"]}

SOLDIERS = {
    # id: (division, glyph)
    "militia": ("infantry", combo((I.turban, 0.55, -14, -22), (I.mace, 0.7, 12, 12))),
    "swordsman": ("infantry", combo((I.shield, 0.6, -14, 10), (I.sword, 0.75, 14, -6))),
    "spearman": ("spear", combo((I.shield, 0.55, -16, 14), (I.spear, 0.85, 8, -4))),
    "pikeman": ("spear", combo((I.spear, 0.85, -8, 0), (lambda: g(I.spear(), "translate(128,0) scale(-1,1)"), 0.85, 8, 0), (I.helmet, 0.45, 0, 22))),
    "archer": ("archers", combo((I.bow, 0.8, -6, 0), (I.arrows, 0.5, 22, 12))),
    "javelineer": ("archers", combo((I.spear, 0.75, -14, 0), (I.spear, 0.75, 0, 0), (I.spear, 0.75, 14, 0))),
    "horse_archer": ("cavalry", combo((I.horse, 0.72, -10, 6), (I.bow, 0.6, 22, -4))),
    "lancer": ("cavalry", combo((I.horse, 0.72, -10, 6), (I.lance, 0.75, 14, -6))),
}


def heater(colour):
    d = "M16,14 L112,14 L112,58 Q112,100 64,122 Q16,100 16,58 Z"
    b = f'<path d="{d}" fill="{P["brass"]}" stroke="{INK}" stroke-width="3"/>'
    b += f'<path d="M24,22 L104,22 L104,58 Q104,94 64,113 Q24,94 24,58 Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>'
    b += f'<path d="M30,28 L98,28 L98,40 L30,40 Z" fill="#ffffff" fill-opacity="0.12"/>'
    return b


def soldier_svg(icon_svg, division, fn):
    return icon_svg(place(fn, 0.7, 0, 2), heater(DIVISIONS[division]))


def disc_svg(icon_svg, fn, colour=P["brass"], scale=0.66):
    back = f'<circle cx="64" cy="64" r="58" fill="{P["parchment_light"]}" stroke="{colour}" stroke-width="6"/>'
    back += f'<circle cx="64" cy="64" r="61" fill="none" stroke="{INK}" stroke-width="2"/>'
    return icon_svg(place(fn, scale), back)


GROUPS = {
    "food": combo((I.bread, 0.55, -16, 10), (I.dates, 0.5, 18, -10)),
    "grain": combo((I.wheat, 0.9, 0, 0)),
    "coin": combo((I.coin_, 0.9, 0, 0)),
    "gold": combo((I.gold, 0.9, 0, 0)),
    "wood": combo((I.wood, 0.9, 0, 0)),
    "armor": combo((I.mail_armor, 0.9, 0, 0)),
    "weapon": combo((I.sword, 0.9, 0, 0)),
    "healing": combo((I.medicine, 0.9, 0, 0)),
    "soldier": combo((I.helmet, 0.9, 0, 0)),
    "melee_soldier": combo((crossed_swords, 0.9, 0, 0)),
    "remote_soldier": combo((I.bow, 0.6, -14, 0), (I.arrows, 0.6, 16, 0)),
    "soldier_cavalry": combo((I.horse, 0.9, 0, 0)),
    "shop": combo((scales, 0.9, 0, 0)),
    "shop_item": combo((lambda: I.sack(), 0.55, -18, 8), (I.pottery, 0.5, 20, -6)),
    "shop_book": combo((I.book_, 0.9, 0, 0)),
    "tech_basic": combo((lambda: scroll(), 0.9, 0, 0)),
    "resource_gift": combo((I.gift_box, 0.9, 0, 0)),
    "materials": combo((I.stone, 0.55, -16, 12), (I.plank_, 0.5, 18, -10)),
    "cloth": combo((I.carpet, 0.9, 0, 0)),
    "luxury": combo((I.jewel, 0.55, -16, 8), (I.silk, 0.5, 18, -8)),
    "tools": combo((I.tools, 0.9, 0, 0)),
    "all": combo((I.gold, 0.45, -20, -16), (I.bread, 0.45, 20, -16), (I.sword, 0.45, -20, 20), (I.cloth, 0.45, 20, 20)),
}

TABS = {
    "build": build_glyph, "research": astrolabe, "army": crossed_swords, "map": map_glyph, "bag": satchel,
    "people": people, "quests": quests, "feed": feed, "menu": menu_glyph, "hero": hero,
    "levels": levels, "trade": scales, "save": save_glyph, "help": help_glyph, "history": hourglass,
    # build catalogue categories
    "cat_housing": house, "cat_food": I.wheat, "cat_industry": anvil, "cat_military": crossed_swords,
    "cat_trade": scales, "cat_culture": mosque, "cat_defence": tower_b,
    "cat_resources": combo((I.wood, 0.62, -14, -14), (I.stone, 0.55, 18, 20)),
}

def diplomacy():
    b = place(lambda: scroll(), 0.7, -6, 10)
    b += g(path("M0,0 Q-20,-10 -28,-34", "none", f'stroke="{P["wood_light"]}" stroke-width="5"')
           + leaf(-8, -6, -150, 0.8, P["green_dark"]) + leaf(-18, -18, -120, 0.8, P["green_dark"])
           + leaf(-24, -30, -160, 0.7, P["green_dark"]) + leaf(-14, -10, -60, 0.7, P["green_dark"]), "translate(96,50)")
    return b + circle(86, 90, 11, P["red"], 'stroke-width="3.5"')


FEED = {
    # one per notice kind: construction, research, low need, dying colonist, low stock, diplomacy,
    # and "message" for any other notice
    "built": built, "research": research, "need_low": need_low, "dying": broken_heart,
    "stock_low": stock_low, "diplomacy": diplomacy, "message": lambda: scroll(),
    "quest": quests, "danger": danger,
}

# Empty hero equipment slots, by slot index: shown faded until something is equipped.
EQUIP_SLOTS = {
    "hand_main": I.sword, "hand_second": I.shield, "bow": I.bow, "throw": I.javelin, "head": I.helmet,
    "body": I.mail_armor, "leg": I.leg_guards, "feet": I.boots, "arm": I.bracers, "cape": I.cloak,
    "horse": I.horse,
}

MONO = ('<filter id="mono"><feFlood flood-color="#6b5333" flood-opacity="0.5"/>'
        '<feComposite in2="SourceAlpha" operator="in"/></filter>')

ACTIONS = {
    "eat": eat, "drink": drink, "sleep": sleep, "cure": I.medicine, "build": build_glyph,
    "harvest": I.sickle, "gather": I.axe, "work": I.tools, "fight": I.sword, "move": move,
    "store": store, "take": take, "upgrade": upgrade, "destroy": destroy, "repair": repair,
    "priority_up": lambda: up_arrow(64, 64, 1.0, P["green_light"]), "priority_down": priority_down, "idle": idle, "trade": scales,
    "research": research, "recruit": I.helmet, "exchange": combo((I.gold, 0.5, -18, -14), (I.cloth, 0.5, 18, 14)),
}


def all_sets(icon_svg):
    back, bdefs = building_backdrop()
    sets = {"buildings": {k: icon_svg(f(), back, bdefs) for k, f in BUILDINGS.items()}}
    techs = {}
    for table, kind in ((BASIC_TECHS, "basic"), (ADVANCED_TECHS, "advanced"), (RANDOM_TECHS, "random")):
        for k, f in table.items():
            techs[k] = tech_svg(icon_svg, f, kind)
    sets["techs"] = techs
    sets["needs"] = {k: need_svg(icon_svg, f, c) for k, (f, c) in NEEDS.items()}
    sets["soldiers"] = {k: soldier_svg(icon_svg, d, f) for k, (d, f) in SOLDIERS.items()}
    sets["divisions"] = {k: icon_svg("", heater(c)) for k, c in DIVISIONS.items()}
    div_glyph = {"infantry": I.sword, "spear": I.spear, "archers": I.bow, "cavalry": I.horse}
    sets["divisions"] = {k: soldier_svg(icon_svg, k, combo((div_glyph[k], 0.85, 0, 0))) for k in DIVISIONS}
    sets["groups"] = {k: disc_svg(icon_svg, f) for k, f in GROUPS.items()}
    sets["tabs"] = {k: icon_svg(place(f, 0.92)) for k, f in TABS.items()}
    sets["feed"] = {k: disc_svg(icon_svg, f, P["turquoise"], 0.7) for k, f in FEED.items()}
    sets["actions"] = {k: icon_svg(place(f, 0.9)) for k, f in ACTIONS.items()}
    sets["equip_slots"] = {k: icon_svg(f'<g filter="url(#mono)">{place(f, 0.8)}</g>', "", MONO)
                           for k, f in EQUIP_SLOTS.items()}
    return sets
