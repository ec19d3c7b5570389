"""Portraits, loading pictures, the menu backdrop, the title and the world map: pictures.py OUT_DIR"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import help as help_pages  # noqa: E402
import worldmap  # noqa: E402
from svgkit import P, SERIF, lin_grad, rad_grad, render_many, rosette, star_points, svg_doc  # noqa: E402

INK = P["ink"]
HAIR = {"black": "#2b1d16", "brown": "#5a3a24", "grey": "#8d8780", "white": "#e8e4dc", "red": "#7a3a1c"}


# ---------------------------------------------------------------------------------------------
# Portraits: 256x256, a figure in a tiled niche

def niche(tint):
    defs = ('<pattern id="tiles" width="32" height="32" patternUnits="userSpaceOnUse">'
            f'<polygon points="{star_points(16, 16, 11, 8, 8)}" fill="none" stroke="#ffffff" stroke-opacity="0.16" stroke-width="2"/>'
            '</pattern>')
    defs += lin_grad("nb", [(0, tint), (1, P["lapis_dark"])])
    b = f'<rect width="256" height="256" fill="{P["lapis_dark"]}"/>'
    b += '<path d="M28,256 L28,110 Q28,40 128,10 Q228,40 228,110 L228,256 Z" fill="url(#nb)"/>'
    b += '<path d="M28,256 L28,110 Q28,40 128,10 Q228,40 228,110 L228,256 Z" fill="url(#tiles)"/>'
    b += f'<path d="M28,256 L28,110 Q28,40 128,10 Q228,40 228,110 L228,256" fill="none" stroke="{P["brass"]}" stroke-width="5"/>'
    return b, defs


def eyes(y, spread, size, iris="#3a2414", lash=False):
    b = ""
    for cx in (128 - spread, 128 + spread):
        b += (f'<path d="M{cx-size},{y} Q{cx},{y-size*0.85} {cx+size},{y} Q{cx},{y+size*0.7} {cx-size},{y} Z" '
              f'fill="{P["white"]}" stroke="{INK}" stroke-width="2.5"/>')
        b += f'<circle cx="{cx}" cy="{y}" r="{size*0.45}" fill="{iris}"/>'
        b += f'<circle cx="{cx+size*0.15}" cy="{y-size*0.18}" r="{size*0.14}" fill="#ffffff"/>'
        if lash:
            b += f'<path d="M{cx-size-2},{y-1} Q{cx},{y-size*1.0} {cx+size+2},{y-1}" fill="none" stroke="{INK}" stroke-width="3.5"/>'
    return b


def portrait(skin, robe, trim, head="turban", head_col=P["white"], hair="black", beard="none",
             female=False, child=False, age=0, extra="", tint=P["lapis"], veil=False):
    back, defs = niche(tint)
    s = 0.86 if child else 1.0
    hx, hy = 128, 122 + (14 if child else 0)
    rx, ry = 43 * s, 53 * s
    hc = HAIR[hair]
    b = back
    # shoulders and robe
    b += (f'<path d="M22,256 Q30,{190+(10 if child else 0)} 128,{182+(12 if child else 0)} Q226,{190+(10 if child else 0)} 234,256 Z" '
          f'fill="{robe}" stroke="{INK}" stroke-width="4"/>')
    b += f'<path d="M100,{186+(12 if child else 0)} L128,240 L156,{186+(12 if child else 0)}" fill="none" stroke="{trim}" stroke-width="8"/>'
    # things behind the head: scarves and mail hang down to the shoulders
    if head == "scarf":
        b += (f'<path d="M{hx-rx-14},{hy+10} Q{hx-rx-20},{hy-ry-14} {hx},{hy-ry-16} Q{hx+rx+20},{hy-ry-14} {hx+rx+14},{hy+10} '
              f'L{hx+rx+26},{hy+86} Q{hx},{hy+104} {hx-rx-26},{hy+86} Z" fill="{head_col}" stroke="{INK}" stroke-width="4"/>')
    if head == "helmet":
        b += (f'<path d="M{hx-rx-10},{hy-8} L{hx-rx-16},{hy+72} Q{hx},{hy+92} {hx+rx+16},{hy+72} L{hx+rx+10},{hy-8} Z" '
              f'fill="{P["iron"]}" stroke="{INK}" stroke-width="4"/>')
        for yy in range(int(hy - 2), int(hy + 80), 9):
            for xx in range(int(hx - rx - 12), int(hx + rx + 14), 9):
                b += f'<circle cx="{xx + (yy // 9 % 2) * 4}" cy="{yy}" r="3" fill="none" stroke="{P["iron_light"]}" stroke-width="1.5"/>'
    # neck, ears, face
    b += f'<rect x="{hx-16}" y="{hy+34}" width="32" height="40" fill="{skin}" stroke="{INK}" stroke-width="4"/>'
    if head not in ("scarf", "helmet"):
        for ex in (hx - rx, hx + rx):
            b += f'<ellipse cx="{ex}" cy="{hy+4}" rx="8" ry="13" fill="{skin}" stroke="{INK}" stroke-width="3.5"/>'
    if head in ("hair", "cap") and not female:
        b += f'<path d="M{hx-rx},{hy} Q{hx-rx-4},{hy-ry-6} {hx},{hy-ry-4} Q{hx+rx+4},{hy-ry-6} {hx+rx},{hy} Z" fill="{hc}" stroke="{INK}" stroke-width="4"/>'
    if female and head == "hair":
        b += f'<path d="M{hx-rx-8},{hy+60} Q{hx-rx-12},{hy-ry-8} {hx},{hy-ry-6} Q{hx+rx+12},{hy-ry-8} {hx+rx+8},{hy+60} Z" fill="{hc}" stroke="{INK}" stroke-width="4"/>'
    b += f'<ellipse cx="{hx}" cy="{hy}" rx="{rx}" ry="{ry}" fill="{skin}" stroke="{INK}" stroke-width="4"/>'
    b += f'<ellipse cx="{hx-rx*0.5}" cy="{hy-ry*0.3}" rx="{rx*0.3}" ry="{ry*0.35}" fill="#ffffff" fill-opacity="0.12"/>'
    if female or child:
        for cx in (hx - rx * 0.55, hx + rx * 0.55):
            b += f'<circle cx="{cx}" cy="{hy+ry*0.28}" r="9" fill="{P["red"]}" fill-opacity="0.22"/>'
    if age:
        b += f'<path d="M{hx-28},{hy-ry*0.55} q10,-4 20,0 M{hx+8},{hy-ry*0.55} q10,-4 20,0" fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="2.5"/>'
    # features
    ey = hy - 2
    b += eyes(ey, 18 * s, 10 * s if not child else 11, lash=female)
    bc = HAIR["grey"] if age > 1 else hc
    b += (f'<path d="M{hx-31*s},{ey-15} Q{hx-18*s},{ey-22} {hx-6*s},{ey-15} M{hx+6*s},{ey-15} Q{hx+18*s},{ey-22} {hx+31*s},{ey-15}" '
          f'fill="none" stroke="{bc}" stroke-width="{5 if not female else 3.5}" stroke-linecap="round"/>')
    b += f'<path d="M{hx},{ey+4} L{hx-7},{ey+24} Q{hx},{ey+28} {hx+6},{ey+25}" fill="none" stroke="{INK}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>'
    my = hy + 33 * s
    b += f'<path d="M{hx-11},{my} Q{hx},{my+7} {hx+11},{my}" fill="none" stroke="{P["red_dark"]}" stroke-width="3.5" stroke-linecap="round"/>'
    bcol = HAIR["white"] if age > 1 else (HAIR["grey"] if age == 1 else hc)
    if beard in ("short", "full"):
        low = hy + ry + (10 if beard == "short" else 44)
        b += (f'<path d="M{hx-rx+2},{hy+6} Q{hx-rx+4},{hy+ry*0.9} {hx-16},{low-6} Q{hx},{low+4} {hx+16},{low-6} '
              f'Q{hx+rx-4},{hy+ry*0.9} {hx+rx-2},{hy+6} Q{hx+rx-10},{hy+30} {hx+18},{my+4} Q{hx},{my+14} {hx-18},{my+4} '
              f'Q{hx-rx+10},{hy+30} {hx-rx+2},{hy+6} Z" fill="{bcol}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>')
    if beard in ("short", "full", "moustache"):
        b += (f'<path d="M{hx-22},{my-2} Q{hx-12},{my-12} {hx},{my-7} Q{hx+12},{my-12} {hx+22},{my-2} Q{hx+10},{my-5} {hx},{my-2} '
              f'Q{hx-10},{my-5} {hx-22},{my-2} Z" fill="{bcol}" stroke="{INK}" stroke-width="3"/>')
    if veil:
        b += (f'<path d="M{hx-rx-2},{hy+8} Q{hx},{hy+16} {hx+rx+2},{hy+8} L{hx+rx-6},{hy+ry*0.8} Q{hx},{hy+ry+18} {hx-rx+6},{hy+ry*0.8} Z" '
              f'fill="{head_col}" stroke="{INK}" stroke-width="4"/>')
    # headwear in front
    top = hy - ry
    if head == "turban":
        b += (f'<path d="M{hx-rx-6},{hy-18} Q{hx-rx-12},{top-34} {hx},{top-40} Q{hx+rx+12},{top-34} {hx+rx+6},{hy-18} '
              f'Q{hx},{hy-34} {hx-rx-6},{hy-18} Z" fill="{head_col}" stroke="{INK}" stroke-width="4"/>')
        for k in range(3):
            b += f'<path d="M{hx-rx-2+k*6},{hy-26-k*10} Q{hx},{top-12-k*12} {hx+rx+2-k*6},{hy-26-k*10}" fill="none" stroke="{INK}" stroke-opacity="0.3" stroke-width="3"/>'
        b += extra
    elif head == "scarf":
        b += (f'<path d="M{hx-rx-6},{hy-4} Q{hx-rx-10},{top-18} {hx},{top-20} Q{hx+rx+10},{top-18} {hx+rx+6},{hy-4} '
              f'Q{hx+rx-4},{top+8} {hx},{top+10} Q{hx-rx+4},{top+8} {hx-rx-6},{hy-4} Z" fill="{head_col}" stroke="{INK}" stroke-width="4"/>')
        b += f'<path d="M{hx-rx+2},{top+16} Q{hx},{top+2} {hx+rx-2},{top+16}" fill="none" stroke="{trim}" stroke-width="5"/>'
    elif head == "cap":
        b += (f'<path d="M{hx-rx+2},{top+22} Q{hx-rx},{top-10} {hx},{top-12} Q{hx+rx},{top-10} {hx+rx-2},{top+22} Z" '
              f'fill="{head_col}" stroke="{INK}" stroke-width="4"/>')
        b += f'<path d="M{hx-rx+4},{top+14} L{hx+rx-4},{top+14}" stroke="{trim}" stroke-width="5"/>'
    elif head == "helmet":
        b += (f'<path d="M{hx-rx-8},{hy-14} Q{hx-rx-6},{top-20} {hx},{top-44} Q{hx+rx+6},{top-20} {hx+rx+8},{hy-14} Z" '
              f'fill="{P["iron"]}" stroke="{INK}" stroke-width="4"/>')
        b += f'<path d="M{hx-rx-10},{hy-22} L{hx+rx+10},{hy-22}" stroke="{P["brass"]}" stroke-width="9"/>'
        b += f'<rect x="{hx-5}" y="{hy-22}" width="10" height="36" rx="3" fill="{P["iron_light"]}" stroke="{INK}" stroke-width="3"/>'
        b += f'<path d="M{hx-rx*0.6},{hy-30} Q{hx-rx*0.5},{top-16} {hx-6},{top-34}" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="5"/>'
        b += extra
    elif head == "headband":
        b += f'<path d="M{hx-rx-4},{top+28} Q{hx},{top+18} {hx+rx+4},{top+28}" fill="none" stroke="{head_col}" stroke-width="11"/>'
        b += f'<path d="M{hx+rx},{top+26} q16,10 12,34 M{hx+rx},{top+28} q24,4 26,24" fill="none" stroke="{head_col}" stroke-width="7" stroke-linecap="round"/>'
    return svg_doc(256, 256, b, defs=defs)


def gem():
    return f'<circle cx="128" cy="56" r="9" fill="{P["turquoise"]}" stroke="{INK}" stroke-width="3"/>'


def plume():
    return f'<path d="M128,28 Q148,10 140,3 Q122,10 128,28 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="3"/>'


PORTRAITS = {
    "man_1": dict(skin=P["skin2"], robe=P["lapis"], trim=P["brass"], head="turban", head_col=P["white"], beard="short"),
    "man_2": dict(skin=P["skin3"], robe=P["green"], trim=P["parchment"], head="turban", head_col=P["red"], beard="full", hair="black"),
    "man_3":
             dict(skin=P["skin1"], robe=P["mud_dark"], trim=P["turquoise"], head="cap", head_col=P["parchment_light"], beard="moustache", hair="brown"),
    "man_4": dict(skin=P["skin2"], robe=P["stone"], trim=P["red"], head="turban", head_col=P["sand"], beard="full", age=1),
    "woman_1": dict(skin=P["skin1"], robe=P["red"], trim=P["gold"], head="scarf", head_col=P["lapis_light"], female=True),
    "woman_2": dict(skin=P["skin2"], robe=P["turquoise_dark"], trim=P["parchment_light"], head="scarf", head_col=P["parchment_light"], female=True),
    "woman_3": dict(skin=P["skin3"], robe=P["purple"], trim=P["gold"], head="scarf", head_col=P["red"], female=True),
    "woman_4": dict(skin=P["skin2"], robe=P["wood"], trim=P["sand"], head="scarf", head_col=P["stone_dark"], female=True, age=1),
    "boy_1": dict(skin=P["skin2"], robe=P["sand"], trim=P["lapis"], head="cap", head_col=P["white"], child=True, hair="black"),
    "boy_2": dict(skin=P["skin3"], robe=P["turquoise"], trim=P["white"], head="hair", child=True, hair="black"),
    "girl_1": dict(skin=P["skin1"], robe=P["orange"], trim=P["lapis"], head="scarf", head_col=P["gold_light"], child=True, female=True),
    "girl_2": dict(skin=P["skin2"], robe=P["green_light"], trim=P["red"], head="hair", child=True, female=True, hair="brown"),
    "soldier_1": dict(skin=P["skin2"], robe=P["red"], trim=P["brass"], head="helmet", beard="short", tint=P["red_dark"]),
    "soldier_2": dict(skin=P["skin3"], robe=P["lapis"], trim=P["brass"], head="helmet", beard="moustache", tint=P["red_dark"]),
    "soldier_3": dict(skin=P["skin1"], robe=P["green_dark"], trim=P["brass"], head="helmet", beard="full", hair="brown", tint=P["red_dark"]),
    "trader": dict(skin=P["skin2"], robe=P["purple"], trim=P["gold"], head="turban", head_col=P["gold_light"], beard="full", extra=gem(), tint=P["turquoise_dark"]),
    "emir": dict(skin=P["skin1"], robe=P["lapis_dark"], trim=P["gold"], head="turban", head_col=P["white"], beard="full", age=1, extra=gem(), tint=P["brass_dark"]),
    "scholar": dict(skin=P["skin2"], robe=P["stone_dark"], trim=P["parchment"], head="turban", head_col=P["wood_dark"], beard="full", age=2),
    "farhad": dict(skin=P["skin2"], robe=P["mud_dark"], trim=P["red"], head="headband", head_col=P["red"], beard="moustache", hair="black", tint=P["green_dark"]),
    "rustam": dict(skin=P["skin2"], robe=P["gold_dark"], trim=P["red"], head="helmet", beard="full", hair="black", extra=plume(), tint=P["green_dark"]),
    "bandit": dict(skin=P["skin3"], robe=P["wood_dark"], trim=P["red_dark"], head="turban", head_col=P["stone_dark"], veil=True, tint=P["wood"]),
    "advisor": dict(skin=P["skin2"], robe=P["lapis"], trim=P["gold"], head="scarf", head_col=P["wood_dark"], female=True, age=2),
}


# ---------------------------------------------------------------------------------------------
# Landscapes: flat layers with haze towards the horizon

def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def ridge(rng, w, base, amp, step=40, fill="#000", rough=0.5):
    """A closed silhouette of rolling land from x=0 to w."""
    phases = [rng.uniform(0, 6.28) for _ in range(3)]
    freqs = [rng.uniform(0.6, 1.2), rng.uniform(2.0, 3.0), rng.uniform(5, 7)]
    pts_ = []
    for x in range(-step, w + 2 * step, step):
        t = x / w
        y = base - amp * (math.sin(t * freqs[0] * 6.28 + phases[0]) * 0.6
                          + math.sin(t * freqs[1] * 6.28 + phases[1]) * 0.3 * (1 + rough)
                          + math.sin(t * freqs[2] * 6.28 + phases[2]) * 0.1 * rough)
        pts_.append((x, y))
    d = f"M{pts_[0][0]},{pts_[0][1]:.1f} " + " ".join(f"L{x},{y:.1f}" for x, y in pts_[1:])
    return f'<path d="{d} L{w+2*step},2000 L{-step},2000 Z" fill="{fill}"/>', pts_


def height_at(pts_, x):
    for (x0, y0), (x1, y1) in zip(pts_, pts_[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts_[-1][1]


def sky(w, h, top, bottom, sun_xy=None, sun_r=90, sun_col=P["gold_light"]):
    defs = lin_grad("sky", [(0, top), (1, bottom)])
    b = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    if sun_xy:
        defs += rad_grad("glow", [(0, sun_col + "cc"), (0.4, sun_col + "40"), (1, sun_col + "00")])
        x, y = sun_xy
        b += f'<circle cx="{x}" cy="{y}" r="{sun_r*5}" fill="url(#glow)"/>'
        b += f'<circle cx="{x}" cy="{y}" r="{sun_r}" fill="{sun_col}"/>'
    return b, defs


def palm_tree(x, base, h, col, lean=0, s=1.0):
    top = (x + lean, base - h)
    b = f'<path d="M{x-6*s},{base} Q{x+lean*0.3},{base-h*0.5} {top[0]-3*s},{top[1]} L{top[0]+3*s},{top[1]} Q{x+lean*0.3+8*s},{base-h*0.5} {x+6*s},{base} Z" fill="{col}"/>'
    for a in (-170, -140, -110, -70, -40, -10, -90):
        r = math.radians(a)
        ex, ey = top[0] + 70 * s * math.cos(r), top[1] + 70 * s * math.sin(r) + 30 * s
        mx, my = top[0] + 40 * s * math.cos(r), top[1] + 40 * s * math.sin(r) - 12 * s
        b += f'<path d="M{top[0]},{top[1]} Q{mx:.0f},{my:.0f} {ex:.0f},{ey:.0f} Q{mx:.0f},{my+14*s:.0f} {top[0]},{top[1]+6*s} Z" fill="{col}"/>'
    return b


def town(rng, x0, x1, base, col, light=None, scale=1.0):
    """A skyline of flat roofs, domes and minarets."""
    b = ""
    x = x0
    while x < x1:
        w = rng.uniform(40, 110) * scale
        h = rng.uniform(30, 90) * scale
        b += f'<rect x="{x:.0f}" y="{base-h:.0f}" width="{w:.0f}" height="{h+4:.0f}" fill="{col}"/>'
        kind = rng.random()
        if kind < 0.25:
            r = w * 0.38
            b += f'<path d="M{x+w/2-r:.0f},{base-h:.0f} Q{x+w/2-r:.0f},{base-h-r*1.3:.0f} {x+w/2:.0f},{base-h-r*1.45:.0f} Q{x+w/2+r:.0f},{base-h-r*1.3:.0f} {x+w/2+r:.0f},{base-h:.0f} Z" fill="{col}"/>'
        elif kind < 0.36:
            mh = rng.uniform(90, 150) * scale
            mx = x + w * 0.5
            b += f'<rect x="{mx-7*scale:.0f}" y="{base-h-mh:.0f}" width="{14*scale:.0f}" height="{mh:.0f}" fill="{col}"/>'
            b += f'<rect x="{mx-11*scale:.0f}" y="{base-h-mh*0.7:.0f}" width="{22*scale:.0f}" height="{6*scale:.0f}" fill="{col}"/>'
            b += f'<path d="M{mx-9*scale:.0f},{base-h-mh:.0f} L{mx:.0f},{base-h-mh-22*scale:.0f} L{mx+9*scale:.0f},{base-h-mh:.0f} Z" fill="{col}"/>'
        if light and rng.random() < 0.5:
            for k in range(rng.randint(1, 2)):
                wx = x + rng.uniform(8, max(9, w - 16))
                b += f'<path d="M{wx:.0f},{base-h*0.35:.0f} l0,-{10*scale:.0f} q5,-8 10,0 l0,{10*scale:.0f} Z" fill="{light}"/>'
        x += w - rng.uniform(0, 12)
    return b


def camel_sil(x, y, s, col, rider=True):
    d = ("M-58,-34 Q-56,-52 -44,-50 L-42,-62 Q-40,-70 -32,-68 L-34,-56 Q-28,-40 -18,-52 Q-12,-68 -2,-54 Q6,-68 14,-54 "
         "Q26,-44 24,-28 L22,10 L16,10 L14,-16 L6,-16 L6,10 L0,10 L-2,-18 Q-16,-16 -22,-22 L-24,10 L-30,10 L-30,-24 "
         "Q-44,-26 -48,-38 Q-52,-32 -58,-34 Z")
    b = f'<path d="{d}" fill="{col}" transform="translate({x},{y}) scale({s})"/>'
    if rider:
        b += (f'<path d="M-10,-54 L-12,-80 Q-4,-92 4,-80 L2,-54 Z M-8,-84 a8,8 0 1,1 12,0 Z" fill="{col}" '
              f'transform="translate({x},{y}) scale({s})"/>')
    return b


def scene_caravan(w=1920, h=1080, seed=3):
    rng = random.Random(seed)
    b, defs = sky(w, h, "#3b2a5e", "#f2a04a", (w * 0.64, h * 0.5), 110, "#ffd57a")
    layers = [("#c77a55", 0.58, 40), ("#b0603f", 0.66, 60), ("#8e4a34", 0.76, 70), ("#5e3024", 0.88, 50)]
    tops = []
    for col, base, amp in layers:
        d, pts_ = ridge(rng, w, h * base, amp, fill=col, rough=0.2)
        b += d
        tops.append(pts_)
    # caravan walking along the third dune
    for i in range(7):
        x = 360 + i * 150
        y = height_at(tops[2], x) + 8
        b += camel_sil(x, y, 1.0, "#2e1812", rider=(i % 2 == 0))
    b += palm_tree(1640, h + 10, 330, "#24120d", -30, 1.3) + palm_tree(1760, h + 30, 260, "#24120d", 20, 1.1)
    return svg_doc(w, h, b, defs=defs)


def scene_river(w=1920, h=1080, seed=5):
    rng = random.Random(seed)
    b, defs = sky(w, h, "#79b8d8", "#f4dca8", (w * 0.25, h * 0.32), 70, "#fff3c4")
    d, far = ridge(rng, w, h * 0.52, 30, fill="#c7b497")
    b += d
    b += town(rng, 980, 1620, h * 0.55, "#b89c7c", None, 0.9)
    d, bank = ridge(rng, w, h * 0.6, 14, fill="#b8a26a")
    b += d
    defs += lin_grad("river", [(0, "#7fb6c9"), (1, "#3f7f9a")])
    b += f'<path d="M0,{h*0.64} Q{w*0.5},{h*0.6} {w},{h*0.66} L{w},{h*0.84} Q{w*0.5},{h*0.78} 0,{h*0.86} Z" fill="url(#river)"/>'
    for i in range(14):
        y = h * 0.68 + i * 12
        x = rng.uniform(0, w)
        b += f'<path d="M{x:.0f},{y:.0f} l{rng.uniform(60, 160):.0f},0" stroke="#d8eef2" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>'
    # a boat with a sail
    bx, by = 860, h * 0.73
    b += f'<path d="M{bx-110},{by} Q{bx},{by+40} {bx+110},{by} Z" fill="#5c3a21"/>'
    b += f'<path d="M{bx},{by} L{bx},{by-190}" stroke="#3b2416" stroke-width="8"/>'
    b += f'<path d="M{bx+4},{by-185} L{bx+100},{by-30} L{bx+4},{by-24} Z" fill="#f4ead0"/>'
    b += f'<path d="M0,{h*0.84} Q{w*0.5},{h*0.78} {w},{h*0.82} L{w},{h} L0,{h} Z" fill="#6f8f3a"/>'
    for x in range(0, w, 26):
        hh = rng.uniform(40, 110)
        b += f'<path d="M{x},{h} Q{x+rng.uniform(-10, 10):.0f},{h-hh*0.5:.0f} {x+rng.uniform(-16, 16):.0f},{h-hh-60:.0f}" fill="none" stroke="#4e6b28" stroke-width="6" stroke-linecap="round"/>'
    b += palm_tree(180, h * 0.86, 420, "#3c4a22", 40, 1.5) + palm_tree(330, h * 0.88, 330, "#46562a", -20, 1.2)
    b += palm_tree(1700, h * 0.84, 460, "#3c4a22", -30, 1.6)
    return svg_doc(w, h, b, defs=defs)


def scene_city(w=1920, h=1080, seed=8, night=False):
    rng = random.Random(seed)
    if night:
        b, defs = sky(w, h, "#0e1633", "#3a4a7a", (w * 0.78, h * 0.2), 50, "#f4efd8")
        for _ in range(160):
            b += f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, h*0.5):.0f}" r="{rng.choice((1.5, 2, 2.5))}" fill="#fff8e0" fill-opacity="{rng.uniform(0.4, 0.9):.2f}"/>'
        far, mid, near, ground, light = "#26315a", "#1c2548", "#141a36", "#101428", "#f2b84a"
    else:
        b, defs = sky(w, h, "#f0a66a", "#fbe3b0", (w * 0.3, h * 0.42), 90, "#fff0b8")
        far, mid, near, ground, light = "#d59a78", "#b57456", "#7d4a38", "#5a3226", "#f8d27a"
    d, _ = ridge(rng, w, h * 0.55, 50, fill=mix(far, "#ffffff", 0.1))
    b += d
    b += town(rng, -40, w + 40, h * 0.66, far, None, 0.8)
    b += town(rng, -40, w + 40, h * 0.76, mid, light if night else None, 1.1)
    # the great dome with two minarets
    cx, base = w * 0.52, h * 0.78
    b += f'<rect x="{cx-220}" y="{base-150}" width="440" height="170" fill="{near}"/>'
    b += f'<path d="M{cx-160},{base-150} Q{cx-165},{base-390} {cx},{base-420} Q{cx+165},{base-390} {cx+160},{base-150} Z" fill="{near}"/>'
    b += f'<path d="M{cx},{base-420} L{cx},{base-470}" stroke="{near}" stroke-width="10"/><circle cx="{cx}" cy="{base-478}" r="12" fill="{near}"/>'
    for mx in (cx - 300, cx + 300):
        b += f'<rect x="{mx-16}" y="{base-470}" width="32" height="490" fill="{near}"/>'
        b += f'<rect x="{mx-26}" y="{base-360}" width="52" height="14" fill="{near}"/>'
        b += f'<path d="M{mx-20},{base-470} L{mx},{base-530} L{mx+20},{base-470} Z" fill="{near}"/>'
    if night:
        for k in range(5):
            x = cx - 120 + k * 60
            b += f'<path d="M{x-14},{base-40} l0,-40 q14,-24 28,0 l0,40 Z" fill="{light}"/>'
    b += f'<path d="M0,{h*0.8} L{w},{h*0.78} L{w},{h} L0,{h} Z" fill="{ground}"/>'
    # city wall with crenellations in front
    wall_col = mix(ground, "#000000", 0.2)
    b += f'<rect x="0" y="{h*0.84}" width="{w}" height="{h*0.16}" fill="{wall_col}"/>'
    for x in range(0, w, 60):
        b += f'<rect x="{x}" y="{h*0.84-26}" width="34" height="28" fill="{wall_col}"/>'
    b += palm_tree(120, h * 0.86, 380, wall_col, 30, 1.4) + palm_tree(1800, h * 0.86, 330, wall_col, -30, 1.3)
    return svg_doc(w, h, b, defs=defs)


def scene_fortress(w=1920, h=1080, seed=11):
    rng = random.Random(seed)
    b, defs = sky(w, h, "#5f8fc0", "#e9d6b0", (w * 0.8, h * 0.3), 60, "#fff4d0")
    for col, base, amp in (("#9aa6b8", 0.45, 120), ("#8790a0", 0.55, 90)):
        d, _ = ridge(rng, w, h * base, amp, fill=col, rough=0.9)
        b += d
    d, hill = ridge(rng, w, h * 0.7, 40, fill="#a78a62")
    b += d
    # a castle on a crag
    cx, top = 760, h * 0.42
    crag = [(cx - 340, h * 0.74), (cx - 300, top + 220), (cx - 262, top + 170), (cx - 250, top + 110),
            (cx - 210, top + 80), (cx + 230, top + 70), (cx + 262, top + 130), (cx + 250, top + 190),
            (cx + 300, top + 240), (cx + 330, top + 300), (cx + 380, h * 0.74)]
    b += '<path d="M' + " L".join(f"{x:.0f},{y:.0f}" for x, y in crag) + ' Z" fill="#7d6a52"/>'
    b += (f'<path d="M{cx-250},{top+110} L{cx-180},{top+200} L{cx-200},{top+300} M{cx+262},{top+130} L{cx+200},{top+230} '
          f'L{cx+240},{top+320} M{cx-40},{top+90} L{cx+10},{top+190}" fill="none" stroke="#5e4e3a" stroke-width="6"/>')
    b += (f'<path d="M{cx+230},{top+70} L{cx+262},{top+130} L{cx+250},{top+190} L{cx+300},{top+240} L{cx+330},{top+300} '
          f'L{cx+380},{h*0.74} L{cx+150},{h*0.74} Z" fill="#000000" fill-opacity="0.18"/>')
    stone = "#c9b99a"
    shade = "#a8977a"
    for tx, tw, th in ((cx - 230, 90, 260), (cx - 140, 300, 170), (cx + 160, 90, 300), (cx - 40, 110, 360)):
        y0 = top + 80 - th
        b += f'<rect x="{tx}" y="{y0}" width="{tw}" height="{th}" fill="{stone}"/>'
        b += f'<rect x="{tx+tw-18}" y="{y0}" width="18" height="{th}" fill="{shade}"/>'
        for k in range(int(tw // 30) + 1):
            b += f'<rect x="{tx + k*30}" y="{y0-18}" width="18" height="20" fill="{stone}"/>'
        b += f'<path d="M{tx+tw/2-10},{y0+60} l0,-24 q10,-16 20,0 l0,24 Z" fill="#3b2a20"/>'
    b += f'<path d="M{cx+15},{top-300} L{cx+15},{top-380}" stroke="#3b2416" stroke-width="6"/>'
    b += f'<path d="M{cx+18},{top-378} L{cx+90},{top-362} L{cx+70},{top-346} L{cx+90},{top-330} L{cx+18},{top-334} Z" fill="{P["turquoise"]}"/>'
    d, near = ridge(rng, w, h * 0.86, 30, fill="#7a6040")
    b += d
    # a column of riders on the road
    for i in range(6):
        x = 1100 + i * 110
        y = height_at(near, x) + 6
        b += (f'<g transform="translate({x},{y})" fill="#3a2a1e"><path d="M-40,-40 Q-38,-56 -10,-58 L30,-60 Q44,-74 52,-62 '
              f'L48,-48 L36,-44 L34,-20 L40,0 L32,0 L24,-22 L-20,-24 L-26,0 L-34,0 L-32,-26 Q-44,-30 -40,-40 Z"/>'
              f'<path d="M-6,-58 L-8,-92 Q0,-104 8,-92 L6,-58 Z M-4,-96 a7,7 0 1,1 12,-2 Z"/><path d="M14,-118 L-2,-56" stroke="#3a2a1e" stroke-width="4"/></g>')
    b += f'<path d="M0,{h*0.93} Q{w/2},{h*0.9} {w},{h*0.94} L{w},{h} L0,{h} Z" fill="#5a4530"/>'
    return svg_doc(w, h, b, defs=defs)


def title_svg(w=1600, h=520):
    defs = lin_grad("tb", [(0, P["gold_light"]), (0.45, P["brass"]), (0.55, P["brass_dark"]), (1, P["brass_light"])])
    defs += lin_grad("tl", [(0, P["lapis_light"]), (1, P["lapis_dark"])])
    text = (f'font-family="{SERIF}" font-weight="bold" font-size="250" text-anchor="middle" '
            f'letter-spacing="14"')
    cx, cy = w / 2, 330
    b = f'<path d="M140,400 L1460,400 L1500,430 L1460,460 L140,460 L100,430 Z" fill="url(#tl)" stroke="{INK}" stroke-width="6"/>'
    b += f'<path d="M150,412 L1450,412 M150,448 L1450,448" stroke="{P["turquoise_light"]}" stroke-width="3"/>'
    for x in range(220, 1400, 120):
        b += rosette(x, 430, 11, P["brass_light"], INK, 1.5, inner=P["turquoise"])
    b += f'<text x="{cx+8}" y="{cy+12}" {text} fill="#000000" fill-opacity="0.45">Vessaro</text>'
    b += f'<text x="{cx}" y="{cy}" {text} fill="none" stroke="{P["wood_dark"]}" stroke-width="30" stroke-linejoin="round">Vessaro</text>'
    b += f'<text x="{cx}" y="{cy}" {text} fill="none" stroke="{P["brass_dark"]}" stroke-width="14" stroke-linejoin="round">Vessaro</text>'
    b += f'<text x="{cx}" y="{cy}" {text} fill="url(#tb)" stroke="{INK}" stroke-width="3">Vessaro</text>'
    b += f'<polygon points="{star_points(cx, 52, 44, 32, 8)}" fill="{P["brass"]}" stroke="{INK}" stroke-width="4"/>'
    b += f'<circle cx="{cx}" cy="52" r="16" fill="{P["turquoise"]}" stroke="{INK}" stroke-width="3"/>'
    for sgn in (-1, 1):
        b += f'<path d="M{cx + sgn*60},52 L{cx + sgn*360},52" stroke="{P["brass"]}" stroke-width="6" stroke-linecap="round"/>'
        b += f'<path d="M{cx + sgn*60},52 L{cx + sgn*360},52" stroke="{INK}" stroke-width="1.5"/>'
        b += rosette(cx + sgn * 380, 52, 16, P["brass_light"], INK, 2, inner=P["lapis"])
    return svg_doc(w, h, b, defs=defs)


def jobs(out):
    j = [(portrait(**kw), os.path.join(out, "portraits", f"{k}.png")) for k, kw in PORTRAITS.items()]
    j += [
        (scene_river(), os.path.join(out, "loading_river.png")),
        (scene_city(), os.path.join(out, "loading_city.png")),
        (scene_caravan(), os.path.join(out, "loading_caravan.png")),
        (scene_fortress(), os.path.join(out, "loading_fortress.png")),
        (scene_city(night=True, seed=9), os.path.join(out, "menu_backdrop.png")),
        (title_svg(), os.path.join(out, "title.png")),
        (worldmap.chart_svg(), os.path.join(out, "world_map.png")),
    ]
    return j


if __name__ == "__main__":
    out = sys.argv[1]
    content = os.path.dirname(os.path.abspath(out))
    render_many(jobs(out) + help_pages.jobs(content, out))
    worldmap.write_doc(os.path.join(os.path.dirname(__file__), "MAP.md"))
