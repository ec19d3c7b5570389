"""The icon glyphs: one drawing per thing, on a 128x128 canvas, in one outlined flat style.

Each glyph returns SVG elements that inherit the ink outline from the group they are placed in, so
an element only names its fill. Highlights are drawn without outline ("hl").
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "ui"))
from svgkit import P, star_points  # noqa: E402

INK = P["ink"]
NO = 'stroke="none"'


def hl(d, op=0.35, col="#ffffff"):
    """A highlight path without outline."""
    return f'<path d="{d}" fill="{col}" fill-opacity="{op}" stroke="none"/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


def ell(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def rect(x, y, w, h, fill, r=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {extra}/>'


def path(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, extra=""):
    return f'<path d="M{x1},{y1} L{x2},{y2}" fill="none" {extra}/>'


def g(body, tf=""):
    return f'<g transform="{tf}">{body}</g>' if tf else body


def pts(points, fill, extra=""):
    p = " ".join(f"{x},{y}" for x, y in points)
    return f'<polygon points="{p}" fill="{fill}" {extra}/>'


# ---------------------------------------------------------------------------------------------
# Building blocks shared by several glyphs

def sack(fill=P["sand"], x=64, y=72, s=1.0, mark=""):
    d = (f"M{x-30*s},{y+38*s} Q{x-40*s},{y+10*s} {x-22*s},{y-18*s} L{x-12*s},{y-30*s} "
         f"L{x+12*s},{y-30*s} L{x+22*s},{y-18*s} Q{x+40*s},{y+10*s} {x+30*s},{y+38*s} Z")
    b = path(d, fill)
    b += path(f"M{x-12*s},{y-30*s} Q{x},{y-38*s} {x+12*s},{y-30*s} L{x+8*s},{y-40*s} "
              f"Q{x},{y-46*s} {x-8*s},{y-40*s} Z", fill)
    b += line(x - 15 * s, y - 24 * s, x + 15 * s, y - 24 * s, f'stroke="{P["wood"]}" stroke-width="5"')
    b += hl(f"M{x-22*s},{y+26*s} Q{x-28*s},{y+4*s} {x-14*s},{y-14*s} L{x-8*s},{y-12*s} Q{x-18*s},{y+6*s} {x-14*s},{y+26*s} Z", 0.3)
    return b + mark


def jar(fill=P["mud"], x=64, y=64, s=1.0, band=P["turquoise"]):
    d = (f"M{x-14*s},{y-40*s} L{x+14*s},{y-40*s} L{x+12*s},{y-30*s} Q{x+38*s},{y-16*s} {x+32*s},{y+14*s} "
         f"Q{x+26*s},{y+40*s} {x},{y+44*s} Q{x-26*s},{y+40*s} {x-32*s},{y+14*s} Q{x-38*s},{y-16*s} "
         f"{x-12*s},{y-30*s} Z")
    b = path(d, fill)
    b += rect(x - 18 * s, y - 46 * s, 36 * s, 9 * s, fill, 3)
    b += path(f"M{x-33*s},{y-2*s} Q{x},{y+6*s} {x+33*s},{y-2*s}", "none", f'stroke="{band}" stroke-width="{7*s}"')
    b += hl(f"M{x-24*s},{y-14*s} Q{x-20*s},{y-24*s} {x-8*s},{y-28*s} Q{x-18*s},{y-16*s} {x-20*s},{y+4*s} Z", 0.4)
    return b


def ingot(fill, x=64, y=70, s=1.0, light=None):
    top = [(x - 26 * s, y - 14 * s), (x + 30 * s, y - 14 * s), (x + 40 * s, y + 2 * s), (x - 16 * s, y + 2 * s)]
    b = pts([(x - 16 * s, y + 2 * s), (x + 40 * s, y + 2 * s), (x + 34 * s, y + 22 * s), (x - 36 * s, y + 22 * s), (x - 26 * s, y - 14 * s)], fill)
    b += pts(top, light or fill)
    b += hl(f"M{x-20*s},{y-10*s} L{x+20*s},{y-10*s} L{x+24*s},{y-4*s} L{x-14*s},{y-4*s} Z", 0.45)
    return b


def rock(fill, x=64, y=70, s=1.0, flecks=None):
    d = (f"M{x-40*s},{y+26*s} L{x-44*s},{y} L{x-24*s},{y-28*s} L{x+4*s},{y-36*s} L{x+34*s},{y-18*s} "
         f"L{x+44*s},{y+10*s} L{x+30*s},{y+30*s} Z")
    b = path(d, fill)
    b += path(f"M{x-24*s},{y-28*s} L{x-6*s},{y-4*s} L{x+34*s},{y-18*s} M{x-6*s},{y-4*s} L{x-4*s},{y+30*s}",
              "none", f'stroke-width="3" stroke-opacity="0.6"')
    b += hl(f"M{x-38*s},{y-2*s} L{x-22*s},{y-24*s} L{x-8*s},{y-4*s} Z", 0.3)
    if flecks:
        for fx, fy in ((-22, 8), (12, -14), (18, 12), (-8, 18), (30, -2)):
            b += pts([(x + fx * s, y + (fy - 6) * s), (x + (fx + 6) * s, y + fy * s), (x + fx * s, y + (fy + 6) * s), (x + (fx - 6) * s, y + fy * s)], flecks, 'stroke-width="2"')
    return b


def drop(fill=P["water"], x=64, y=64, s=1.0):
    d = f"M{x},{y-44*s} Q{x+36*s},{y} {x+30*s},{y+22*s} Q{x+20*s},{y+44*s} {x},{y+44*s} Q{x-20*s},{y+44*s} {x-30*s},{y+22*s} Q{x-36*s},{y} {x},{y-44*s} Z"
    return path(d, fill) + hl(f"M{x-18*s},{y+18*s} Q{x-18*s},{y-2*s} {x-4*s},{y-22*s} Q{x-8*s},{y+4*s} {x-8*s},{y+22*s} Z", 0.55)


def leaf(x, y, ang, s=1.0, fill=P["green"]):
    return g(path(f"M0,0 Q{12*s},{-10*s} {28*s},0 Q{12*s},{10*s} 0,0 Z", fill, 'stroke-width="3"'), f"translate({x},{y}) rotate({ang})")


def grain_head(x, y, ang, s=1.0, fill=P["gold"]):
    b = ""
    for i in range(5):
        yy = -i * 9 * s
        b += ell(-5 * s, yy, 5 * s, 8 * s, fill, f'transform="rotate(-25 {-5*s} {yy})" stroke-width="2.5"')
        b += ell(5 * s, yy, 5 * s, 8 * s, fill, f'transform="rotate(25 {5*s} {yy})" stroke-width="2.5"')
    b += ell(0, -45 * s, 4.5 * s, 8 * s, fill, 'stroke-width="2.5"')
    return g(b, f"translate({x},{y}) rotate({ang})")


def sheaf(fill=P["gold"], stalk=P["gold_dark"]):
    b = ""
    for ang, dx in ((-22, -6), (0, 0), (22, 6)):
        b += g(line(0, 0, 0, -60, f'stroke="{INK}" stroke-width="7"') + line(0, 0, 0, -60, f'stroke="{stalk}" stroke-width="3"'), f"translate({64+dx},{112}) rotate({ang})")
    for ang, dx in ((-22, -6), (0, 0), (22, 6)):
        rad = math.radians(ang)
        hx, hy = 64 + dx + 60 * math.sin(rad), 112 - 60 * math.cos(rad)
        b += grain_head(hx, hy, ang, 0.85, fill)
    b += rect(46, 80, 36, 9, P["wood_light"], 3, 'stroke-width="3"')
    return b


def blade(length=80, fill=P["iron_light"], curve=False):
    """A sword pointing up from the origin's hilt."""
    if curve:
        d = f"M-5,0 Q-8,{-length*0.6} 6,{-length} Q8,{-length*0.55} 6,0 Z"
    else:
        d = f"M-6,0 L-6,{-length+14} L0,{-length} L6,{-length+14} L6,0 Z"
    b = path(d, fill)
    b += hl(f"M-3,-4 L-3,{-length+14} L0,{-length+6} L0,-4 Z", 0.5)
    b += rect(-18, -2, 36, 8, P["brass"], 3, 'stroke-width="3.5"')
    b += rect(-4.5, 6, 9, 20, P["wood"], 3, 'stroke-width="3.5"')
    b += circle(0, 30, 6, P["brass"], 'stroke-width="3"')
    return b


def round_shield(x=64, y=64, r=40, fill=P["red"], rim=P["brass"], boss=P["iron_light"]):
    b = circle(x, y, r, rim)
    b += circle(x, y, r - 8, fill)
    b += path(f"M{x},{y-r+8} L{x},{y+r-8} M{x-r+8},{y} L{x+r-8},{y}", "none", f'stroke="{rim}" stroke-width="4" stroke-opacity="0.8"')
    b += circle(x, y, r * 0.28, boss)
    b += hl(f"M{x-r*0.7},{y-r*0.1} A{r*0.72},{r*0.72} 0 0 1 {x-r*0.1},{y-r*0.7} L{x-r*0.1},{y-r*0.55} A{r*0.58},{r*0.58} 0 0 0 {x-r*0.55},{y-r*0.1} Z", 0.4)
    return b


def helmet_shape(x=64, y=70, s=1.0, fill=P["iron"], trim=P["brass"]):
    b = path(f"M{x-34*s},{y+14*s} Q{x-36*s},{y-30*s} {x},{y-44*s} Q{x+36*s},{y-30*s} {x+34*s},{y+14*s} Z", fill)
    b += path(f"M{x},{y-44*s} L{x},{y-56*s}", "none", 'stroke-width="6"')
    b += circle(x, y - 58 * s, 5 * s, trim, 'stroke-width="3"')
    b += rect(x - 38 * s, y + 8 * s, 76 * s, 12 * s, trim, 4)
    b += rect(x - 5 * s, y + 14 * s, 10 * s, 26 * s, fill, 3)
    b += path(f"M{x-34*s},{y+20*s} L{x-38*s},{y+44*s} L{x-16*s},{y+40*s} L{x-14*s},{y+20*s} Z M{x+34*s},{y+20*s} L{x+38*s},{y+44*s} L{x+16*s},{y+40*s} L{x+14*s},{y+20*s} Z", P["iron_dark"], 'stroke-width="3.5"')
    b += hl(f"M{x-24*s},{y} Q{x-24*s},{y-26*s} {x-4*s},{y-36*s} Q{x-14*s},{y-20*s} {x-14*s},{y} Z", 0.45)
    return b


def scroll(x=64, y=64, s=1.0, fill=P["parchment_light"], seal=None):
    b = rect(x - 36 * s, y - 30 * s, 72 * s, 60 * s, fill, 2)
    b += rect(x - 44 * s, y - 38 * s, 88 * s, 14 * s, P["parchment_dark"], 7 * s)
    b += rect(x - 44 * s, y + 24 * s, 88 * s, 14 * s, P["parchment_dark"], 7 * s)
    for i in range(3):
        yy = y - 12 * s + i * 11 * s
        b += line(x - 24 * s, yy, x + 24 * s - (i == 2) * 16 * s, yy, f'stroke="{P["wood_light"]}" stroke-width="4"')
    if seal:
        b += circle(x + 22 * s, y + 22 * s, 11 * s, seal, 'stroke-width="3.5"')
    return b


def book(x=64, y=66, s=1.0, cover=P["lapis"], trim=P["brass"]):
    b = path(f"M{x-38*s},{y-36*s} L{x+30*s},{y-36*s} L{x+30*s},{y+40*s} L{x-38*s},{y+40*s} Z", cover)
    b += rect(x + 26 * s, y - 32 * s, 12 * s, 72 * s, P["parchment_light"], 2, 'stroke-width="3"')
    b += path(f"M{x-38*s},{y-36*s} L{x+30*s},{y-36*s} L{x+38*s},{y-32*s} M{x+30*s},{y+40*s} L{x+38*s},{y+40*s}", "none", 'stroke-width="3"')
    b += f'<polygon points="{star_points(x - 4 * s, y + 2 * s, 20 * s, 14 * s, 8)}" fill="{trim}" stroke-width="3"/>'
    b += circle(x - 4 * s, y + 2 * s, 6 * s, P["turquoise"], 'stroke-width="2.5"')
    b += rect(x - 32 * s, y - 30 * s, 4 * s, 64 * s, trim, 0, NO)
    return b


def coin(x=64, y=64, r=22, fill=P["gold"], edge=P["gold_dark"]):
    b = ell(x, y + 5, r, r * 0.45, edge)
    b += ell(x, y, r, r * 0.45, fill)
    b += ell(x, y, r * 0.55, r * 0.22, "none", f'stroke="{edge}" stroke-width="3"')
    return b


def coin_face(x=64, y=64, r=30, fill=P["gold"], edge=P["gold_dark"]):
    b = circle(x, y, r, fill)
    b += circle(x, y, r - 7, "none", f'stroke="{edge}" stroke-width="3"')
    b += f'<polygon points="{star_points(x, y, r*0.5, r*0.3, 8)}" fill="{edge}" stroke="none"/>'
    b += hl(f"M{x-r*0.7},{y-r*0.2} A{r*0.75},{r*0.75} 0 0 1 {x-r*0.2},{y-r*0.7} L{x-r*0.15},{y-r*0.55} A{r*0.6},{r*0.6} 0 0 0 {x-r*0.55},{y-r*0.15} Z", 0.5)
    return b


def plank(x, y, w, h, fill=P["wood_light"]):
    b = rect(x, y, w, h, fill, 3)
    b += line(x + 8, y + h * 0.4, x + w * 0.55, y + h * 0.4, f'stroke="{P["wood"]}" stroke-width="2.5"')
    b += line(x + w * 0.4, y + h * 0.7, x + w - 8, y + h * 0.7, f'stroke="{P["wood"]}" stroke-width="2.5"')
    return b


def log(x, y, length, r, ang=0):
    b = rect(0, -r, length, 2 * r, P["wood"], r * 0.3)
    b += line(10, -r * 0.3, length * 0.6, -r * 0.3, f'stroke="{P["wood_dark"]}" stroke-width="3"')
    b += line(length * 0.3, r * 0.4, length - 12, r * 0.4, f'stroke="{P["wood_dark"]}" stroke-width="3"')
    b += ell(length, 0, r * 0.55, r, P["mud_light"])
    b += ell(length, 0, r * 0.25, r * 0.45, "none", f'stroke="{P["mud_dark"]}" stroke-width="2.5"')
    return g(b, f"translate({x},{y}) rotate({ang})")


def tool(head, x=64, y=64, ang=-40):
    """A tool with a wooden haft: 'axe', 'pick', 'hammer', 'sickle'."""
    haft = rect(-5, -44, 10, 92, P["wood_light"], 4)
    if head == "axe":
        h = path("M2,-42 Q30,-50 34,-22 Q30,-8 2,-14 Z", P["iron_light"]) + hl("M8,-38 Q24,-42 28,-26 L8,-26 Z", 0.5)
        b = haft + h
    elif head == "pick":
        h = path("M-40,-30 Q0,-54 40,-30 Q0,-42 -40,-30 Z", P["iron_light"]) + rect(-8, -46, 16, 14, P["iron"], 3)
        b = haft + h
    elif head == "hammer":
        h = rect(-24, -52, 48, 22, P["iron"], 4) + hl("M-20,-48 L20,-48 L20,-42 L-20,-42 Z", 0.45)
        b = haft + h
    else:  # sickle
        b = rect(-5, 4, 10, 44, P["wood_light"], 4)
        b += path("M-4,6 Q-44,-20 -10,-50 Q20,-66 40,-40 Q14,-52 -6,-36 Q-26,-16 4,4 Z", P["iron_light"])
    return g(b, f"translate({x},{y}) rotate({ang})")


def bottle(fill=P["green"], x=64, y=66, s=1.0, liquid=None):
    b = path(f"M{x-8*s},{y-44*s} L{x+8*s},{y-44*s} L{x+8*s},{y-22*s} Q{x+32*s},{y-12*s} {x+32*s},{y+14*s} "
             f"L{x+32*s},{y+36*s} Q{x+32*s},{y+44*s} {x+24*s},{y+44*s} L{x-24*s},{y+44*s} Q{x-32*s},{y+44*s} "
             f"{x-32*s},{y+36*s} L{x-32*s},{y+14*s} Q{x-32*s},{y-12*s} {x-8*s},{y-22*s} Z", fill)
    b += rect(x - 11 * s, y - 54 * s, 22 * s, 12 * s, P["wood_light"], 3, 'stroke-width="3.5"')
    if liquid:
        b += path(f"M{x-28*s},{y+6*s} L{x+28*s},{y+6*s} L{x+28*s},{y+36*s} Q{x+28*s},{y+40*s} {x+22*s},{y+40*s} L{x-22*s},{y+40*s} Q{x-28*s},{y+40*s} {x-28*s},{y+36*s} Z", liquid, NO)
    b += hl(f"M{x-24*s},{y+30*s} L{x-24*s},{y+10*s} Q{x-22*s},{y-6*s} {x-10*s},{y-12*s} L{x-14*s},{y+30*s} Z", 0.45)
    return b


def bolt_cloth(fill, stripe=None, x=64, y=64, s=1.0):
    """A stack of folded cloth, three layers deep."""
    b = ""
    for k, (dy, w) in enumerate(((26, 84), (4, 78), (-18, 72))):
        top, h = y + dy * s - 12 * s, 22 * s
        left = x - w / 2 * s
        b += f'<rect x="{left:.1f}" y="{top:.1f}" width="{w*s:.1f}" height="{h:.1f}" rx="{9*s:.1f}" fill="{fill}"/>'
        b += path(f"M{left+10*s:.1f},{top+h*0.5:.1f} Q{left+2*s:.1f},{top+h*0.5:.1f} {left+4*s:.1f},{top+h-3*s:.1f}", "none", 'stroke-width="2.5"')
        if stripe:
            b += path(f"M{left+18*s:.1f},{top+h*0.5:.1f} L{left+w*s-8*s:.1f},{top+h*0.5:.1f}", "none", f'stroke="{stripe}" stroke-width="4"')
        b += hl(f"M{left+8*s:.1f},{top+3*s:.1f} L{left+w*s-10*s:.1f},{top+3*s:.1f} L{left+w*s-12*s:.1f},{top+7*s:.1f} L{left+8*s:.1f},{top+7*s:.1f} Z", 0.4)
    return b


def horse_head(x=64, y=64, s=1.0, fill=P["wood_light"], mane=P["wood_dark"]):
    d = (f"M{x-10*s},{y+46*s} L{x-20*s},{y+6*s} Q{x-20*s},{y-22*s} {x-2*s},{y-38*s} L{x+2*s},{y-52*s} "
         f"L{x+10*s},{y-38*s} Q{x+22*s},{y-32*s} {x+32*s},{y-10*s} L{x+44*s},{y+10*s} Q{x+46*s},{y+22*s} "
         f"{x+34*s},{y+22*s} L{x+14*s},{y+14*s} L{x+22*s},{y+46*s} Z")
    b = path(d, fill)
    b += path(f"M{x-2*s},{y-38*s} Q{x-30*s},{y-20*s} {x-26*s},{y+30*s} L{x-14*s},{y+24*s} Q{x-14*s},{y-10*s} {x+2*s},{y-30*s} Z", mane, 'stroke-width="3.5"')
    b += circle(x + 14 * s, y - 16 * s, 4 * s, INK, NO)
    b += circle(x + 38 * s, y + 12 * s, 2.5 * s, INK, NO)
    return b


def flame(x=64, y=64, s=1.0):
    b = path(f"M{x},{y-44*s} Q{x+34*s},{y-6*s} {x+24*s},{y+22*s} Q{x+14*s},{y+40*s} {x},{y+40*s} Q{x-22*s},{y+40*s} {x-26*s},{y+16*s} Q{x-28*s},{y-6*s} {x-10*s},{y-18*s} Q{x-8*s},{y-2*s} {x},{y} Q{x-6*s},{y-26*s} {x},{y-44*s} Z", P["orange"])
    b += path(f"M{x},{y-6*s} Q{x+18*s},{y+12*s} {x+10*s},{y+28*s} Q{x},{y+36*s} {x-10*s},{y+28*s} Q{x-16*s},{y+14*s} {x},{y-6*s} Z", P["gold_light"], 'stroke-width="3"')
    return b


def sun(x=64, y=64, r=24, fill=P["gold"]):
    b = f'<polygon points="{star_points(x, y, r * 1.75, r * 1.15, 12)}" fill="{P["orange"]}"/>'
    return b + circle(x, y, r, fill) + hl(f"M{x-r*0.7},{y} A{r*0.7},{r*0.7} 0 0 1 {x},{y-r*0.7} L{x},{y-r*0.45} A{r*0.45},{r*0.45} 0 0 0 {x-r*0.45},{y} Z", 0.5)


def heart(x=64, y=66, s=1.0, fill=P["red"]):
    d = f"M{x},{y+40*s} Q{x-46*s},{y+6*s} {x-40*s},{y-18*s} Q{x-32*s},{y-44*s} {x},{y-24*s} Q{x+32*s},{y-44*s} {x+40*s},{y-18*s} Q{x+46*s},{y+6*s} {x},{y+40*s} Z"
    return path(d, fill) + hl(f"M{x-30*s},{y-10*s} Q{x-30*s},{y-30*s} {x-14*s},{y-28*s} Q{x-24*s},{y-20*s} {x-24*s},{y-4*s} Z", 0.5)


def moon(x=64, y=64, r=36, fill=P["gold_light"]):
    d = f"M{x+r*0.3},{y-r} A{r},{r} 0 1 0 {x+r*0.95},{y+r*0.35} A{r*0.78},{r*0.78} 0 0 1 {x+r*0.3},{y-r} Z"
    return path(d, fill)


def bowl(x=64, y=78, s=1.0, fill=P["mud"], content=P["sand"]):
    b = ell(x, y - 12 * s, 42 * s, 12 * s, content)
    b += path(f"M{x-44*s},{y-12*s} Q{x-40*s},{y+30*s} {x},{y+30*s} Q{x+40*s},{y+30*s} {x+44*s},{y-12*s} Q{x},{y+2*s} {x-44*s},{y-12*s} Z", fill)
    b += path(f"M{x-38*s},{y+4*s} Q{x},{y+18*s} {x+38*s},{y+4*s}", "none", f'stroke="{P["turquoise"]}" stroke-width="5"')
    return b


def arrow_shape(x1, y1, x2, y2, fletch=P["red"], shaft=P["wood_light"]):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    length = math.hypot(x2 - x1, y2 - y1)
    b = rect(0, -2.5, length - 14, 5, shaft, 2, 'stroke-width="3"')
    b += pts([(length - 18, -8), (length, 0), (length - 18, 8)], P["iron_light"], 'stroke-width="3"')
    b += pts([(0, -2), (14, -2), (6, -12), (-6, -12)], fletch, 'stroke-width="2.5"')
    b += pts([(0, 2), (14, 2), (6, 12), (-6, 12)], fletch, 'stroke-width="2.5"')
    return g(b, f"translate({x1},{y1}) rotate({ang:.1f})")


def person(x=64, y=64, s=1.0, robe=P["lapis"], head=P["turquoise"], skin=P["skin2"]):
    b = path(f"M{x-26*s},{y+44*s} Q{x-28*s},{y+2*s} {x},{y-4*s} Q{x+28*s},{y+2*s} {x+26*s},{y+44*s} Z", robe)
    b += circle(x, y - 22 * s, 16 * s, skin)
    b += path(f"M{x-17*s},{y-24*s} Q{x-18*s},{y-46*s} {x},{y-46*s} Q{x+18*s},{y-46*s} {x+17*s},{y-24*s} Q{x},{y-32*s} {x-17*s},{y-24*s} Z", head, 'stroke-width="3.5"')
    return b


def up_arrow(x=64, y=64, s=1.0, fill=P["green_light"], down=False):
    k = -1 if down else 1
    d = f"M{x},{y-k*40*s} L{x+30*s},{y-k*6*s} L{x+12*s},{y-k*6*s} L{x+12*s},{y+k*36*s} L{x-12*s},{y+k*36*s} L{x-12*s},{y-k*6*s} L{x-30*s},{y-k*6*s} Z"
    return path(d, fill)


def check(x=64, y=64, s=1.0, col=P["green_light"]):
    d = f"M{x-30*s},{y} L{x-8*s},{y+22*s} L{x+32*s},{y-22*s}"
    return path(d, "none", f'stroke-width="{18*s}"') + path(d, "none", f'stroke="{col}" stroke-width="{9*s}"')


def crate(x=64, y=70, s=1.0):
    b = rect(x - 36 * s, y - 30 * s, 72 * s, 62 * s, P["wood_light"], 4)
    b += path(f"M{x-36*s},{y-30*s} L{x+36*s},{y+32*s} M{x+36*s},{y-30*s} L{x-36*s},{y+32*s}", "none", f'stroke="{P["wood"]}" stroke-width="6"')
    b += rect(x - 36 * s, y - 30 * s, 72 * s, 62 * s, "none", 4)
    b += rect(x - 36 * s, y - 4 * s, 72 * s, 10 * s, P["wood_hi"], 0, 'stroke-width="3"')
    return b
