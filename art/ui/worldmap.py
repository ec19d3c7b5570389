"""The world map: a drawn chart of the Levant, Mesopotamia and the Nile delta.

Places are given in degrees of latitude and longitude and projected onto the picture with a plain
equirectangular projection, squeezed by the cosine of the chart's middle latitude. Cities are not
drawn: the game places them, at the pixel positions written to MAP.md.
"""

import math
import random

from svgkit import P, lin_grad, rad_grad, rosette, star_points, svg_doc

W, H = 2048, 1344
MARGIN = 48
LON0, LON1 = 29.5, 49.5
KX = (W - 2 * MARGIN) / (LON1 - LON0)
KY = KX / math.cos(math.radians(33.0))
LAT_TOP = 38.4

CITIES = {
    # id: (English name, latitude, longitude)
    "bagdad": ("Baghdad", 33.31, 44.37),
    "damascus": ("Damascus", 33.51, 36.29),
    "aleppo": ("Aleppo", 36.20, 37.16),
    "mosul": ("Mosul", 36.34, 43.13),
    "antioch": ("Antioch", 36.20, 36.16),
    "edessa": ("Edessa", 37.16, 38.79),
    "tripoli": ("Tripoli", 34.44, 35.85),
    "acre": ("Acre", 32.93, 35.08),
    "jerusalem": ("Jerusalem", 31.77, 35.21),
    "cairo": ("Cairo", 30.04, 31.24),
    "homs": ("Homs", 34.73, 36.71),
    "hama": ("Hama", 35.13, 36.75),
    "basra": ("Basra", 30.51, 47.81),
    "kufa": ("Kufa", 32.03, 44.40),
}


def xy(lat, lon):
    return MARGIN + (lon - LON0) * KX, MARGIN + (LAT_TOP - lat) * KY


def path_of(points, close=False):
    p = [xy(a, o) for a, o in points]
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in p)
    return d + (" Z" if close else "")


def smooth_path(points, close=False):
    """A Catmull-Rom curve through the points, so coasts and rivers bend instead of kinking."""
    p = [xy(a, o) for a, o in points]
    n = len(p)

    def at(i):
        return p[i % n] if close else p[max(0, min(n - 1, i))]

    d = f"M{p[0][0]:.1f},{p[0][1]:.1f}"
    for i in range(n if close else n - 1):
        p0, p1, p2, p3 = at(i - 1), at(i), at(i + 1), at(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}"
    return d + (" Z" if close else "")


BOTTOM = LAT_TOP - (H - 2 * MARGIN) / KY - 0.3

MED_COAST = [
    (36.3, 29.2), (36.6, 30.55), (36.88, 30.7), (36.78, 31.43), (36.54, 32.0), (36.27, 32.3), (36.02, 32.83),
    (36.14, 33.32), (36.32, 33.88), (36.6, 34.3), (36.8, 34.63), (36.85, 34.95), (36.57, 35.37), (36.77, 35.79),
    (36.85, 36.2), (36.58, 36.17), (36.41, 35.89), (36.08, 35.93), (35.85, 35.82), (35.52, 35.77),
    (35.18, 35.94), (34.89, 35.88), (34.45, 35.82), (34.12, 35.64), (33.9, 35.48), (33.56, 35.37),
    (33.27, 35.2), (32.92, 35.07), (32.82, 34.98), (32.5, 34.89), (32.05, 34.75), (31.8, 34.64), (31.5, 34.45),
    (31.3, 34.23), (31.13, 33.8), (31.15, 33.1), (31.26, 32.3), (31.52, 31.84), (31.58, 31.1), (31.46, 30.37),
    (31.32, 30.07), (31.2, 29.9), (31.0, 29.2),
]
CYPRUS = [(35.69, 34.59), (35.3, 34.1), (35.12, 33.94), (34.96, 34.08), (34.92, 33.63), (34.67, 33.04),
          (34.77, 32.42), (35.1, 32.28), (35.2, 32.9), (35.34, 33.32), (35.45, 34.0)]
RED_SEA = [(BOTTOM, 33.75), (28.0, 33.3), (28.5, 32.95), (29.0, 32.65), (29.6, 32.4), (29.95, 32.55),
           (29.4, 32.9), (28.9, 33.2), (28.4, 33.5), (27.95, 34.05), (27.73, 34.25), (28.0, 34.43), (28.5, 34.52),
           (29.0, 34.7), (29.53, 34.98), (29.2, 34.95), (28.6, 34.8), (28.1, 34.7), (BOTTOM, 35.2)]
GULF = [(BOTTOM, 48.95), (27.9, 48.75), (28.5, 48.4), (29.0, 48.15), (29.38, 47.98), (29.4, 47.8),
        (29.55, 48.1), (29.8, 48.3), (29.95, 48.6), (30.05, 48.9), (30.2, 49.15), (30.05, 49.9), (BOTTOM, 49.9)]
LAKES = [
    [(31.8, 35.5), (31.7, 35.58), (31.3, 35.5), (31.1, 35.42), (31.3, 35.4), (31.6, 35.46)],
    [(32.88, 35.58), (32.84, 35.65), (32.72, 35.62), (32.75, 35.55)],
    [(38.9, 42.3), (38.7, 43.1), (38.6, 43.6), (38.35, 43.3), (38.45, 42.6)],
    [(29.5, 30.45), (29.48, 30.85), (29.42, 30.8), (29.44, 30.45)],
]

RIVERS = {
    "euphrates": [(39.0, 39.6), (38.6, 39.0), (38.1, 38.5), (37.58, 38.48), (37.03, 37.98), (36.82, 38.01),
                  (36.35, 38.05), (36.0, 38.2), (35.95, 39.0), (35.6, 39.6), (35.33, 40.14), (34.9, 40.55),
                  (34.45, 40.92), (34.47, 41.98), (34.13, 42.38), (33.64, 42.83), (33.42, 43.3), (33.35, 43.78),
                  (32.78, 44.29), (32.03, 44.40), (31.7, 44.9), (31.31, 45.28), (31.05, 46.26), (31.0, 46.9),
                  (31.0, 47.43), (30.5, 47.81), (29.95, 48.6)],
    "tigris": [(38.5, 39.6), (38.2, 40.0), (37.91, 40.24), (37.71, 41.41), (37.33, 42.19), (36.9, 42.7),
               (36.34, 43.13), (35.8, 43.3), (35.2, 43.5), (34.6, 43.68), (34.2, 43.87), (33.7, 44.2),
               (33.31, 44.37), (33.0, 44.8), (32.7, 45.3), (32.5, 45.82), (32.1, 46.6), (31.84, 47.15), (31.0, 47.43)],
    "orontes": [(34.0, 36.2), (34.4, 36.5), (34.73, 36.71), (35.13, 36.75), (35.5, 36.45), (35.8, 36.3),
                (36.2, 36.16), (36.05, 35.95)],
    "jordan": [(33.2, 35.6), (32.88, 35.6), (32.72, 35.58), (32.3, 35.57), (31.8, 35.55)],
    "khabur": [(36.85, 40.07), (36.5, 40.75), (36.0, 40.75), (35.5, 40.5), (35.13, 40.43)],
    "balikh": [(36.9, 38.95), (36.4, 39.1), (35.95, 39.0)],
    "great_zab": [(37.5, 44.3), (36.9, 43.9), (36.4, 43.6), (36.0, 43.35)],
    "little_zab": [(36.3, 45.0), (35.8, 44.3), (35.2, 43.5)],
    "diyala": [(35.1, 45.9), (34.4, 45.2), (33.8, 44.8), (33.2, 44.5)],
    "karun": [(32.5, 49.9), (31.3, 48.7), (30.5, 48.3), (30.2, 48.45)],
    "nile": [(BOTTOM, 30.85), (28.1, 30.75), (28.7, 30.8), (29.3, 31.05), (29.85, 31.25), (30.04, 31.24), (30.2, 31.15)],
    "rosetta": [(30.2, 31.15), (30.5, 30.9), (30.9, 30.7), (31.2, 30.5), (31.46, 30.37)],
    "damietta": [(30.2, 31.15), (30.5, 31.2), (30.8, 31.3), (31.1, 31.5), (31.52, 31.84)],
}
RIVER_WIDTH = {"euphrates": 7, "tigris": 7, "nile": 8, "rosetta": 5, "damietta": 5, "orontes": 4.5,
               "jordan": 4, "karun": 5}

RANGES = [
    [(37.2, 30.2), (37.3, 31.5), (37.2, 32.5), (37.1, 33.5), (37.25, 34.3), (37.55, 35.0), (37.8, 35.8), (38.0, 36.6)],
    [(38.2, 37.2), (38.25, 38.0), (38.2, 39.0), (38.3, 40.2), (38.2, 41.3), (38.0, 42.3), (37.7, 43.2), (37.35, 44.0)],
    [(36.9, 44.7), (36.3, 45.3), (35.6, 45.8), (34.9, 46.3), (34.2, 46.8), (33.5, 47.3), (32.8, 47.9), (32.1, 48.6), (31.5, 49.3)],
    [(37.2, 45.3), (36.5, 46.2), (35.7, 46.8), (34.9, 47.4), (34.1, 48.0), (33.3, 48.6), (32.6, 49.3)],
    [(36.4, 36.35), (36.75, 36.5), (37.05, 36.6)],
    [(33.4, 35.6), (33.8, 35.8), (34.2, 36.0), (34.55, 36.2)],
    [(33.5, 36.05), (33.8, 36.35), (34.1, 36.55)],
    [(35.0, 36.15), (35.4, 36.12), (35.75, 36.1)],
    [(28.5, 33.9), (28.8, 33.65), (29.1, 34.0), (28.3, 34.2)],
    [(28.3, 32.4), (28.8, 32.15), (29.2, 32.0)],
    [(36.35, 41.5), (36.38, 41.95)],
    [(35.35, 39.2), (35.3, 39.7)],
    [(30.5, 35.5), (30.0, 35.55), (29.6, 35.4)],
]

DESERTS = [  # rough extents for stippled sand: lat0, lat1, lon0, lon1
    (30.0, 34.6, 37.2, 42.6), (28.0, 31.0, 36.0, 46.5), (28.0, 29.8, 30.0, 32.3), (28.0, 30.8, 32.8, 34.4),
    (31.6, 34.4, 39.5, 43.0),
]


def mountain(x, y, s, rng):
    h = s * (0.8 + 0.4 * rng.random())
    w = s * (0.9 + 0.3 * rng.random())
    body = (f'<path d="M{x-w},{y} L{x},{y-h} L{x+w},{y} Z" fill="{P["parchment_dark"]}" stroke="{P["wood"]}" '
            f'stroke-width="2.5" stroke-linejoin="round"/>')
    body += f'<path d="M{x},{y-h} L{x+w},{y} L{x+w*0.2},{y} Z" fill="{P["sand_dark"]}" fill-opacity="0.8"/>'
    for k in range(3):
        t = 0.35 + k * 0.2
        body += (f'<path d="M{x + w * t:.1f},{y - h * (1 - t) * 0.95:.1f} l{-w*0.15:.1f},{h*0.2:.1f}" '
                 f'stroke="{P["wood"]}" stroke-width="1.5"/>')
    return body


def chart_svg():
    rng = random.Random(12)
    defs = rad_grad("paper", [(0, P["parchment_light"]), (0.7, P["parchment"]), (1, P["parchment_shade"])], r=0.75)
    defs += lin_grad("sea", [(0, "#8fc4c4"), (1, "#6aa8b0")])
    defs += ('<pattern id="waves" width="60" height="36" patternUnits="userSpaceOnUse">'
             f'<path d="M4,18 q8,-7 16,0 q8,7 16,0" fill="none" stroke="#4d8a94" stroke-width="2" stroke-opacity="0.55"/>'
             '</pattern>')
    b = f'<rect width="{W}" height="{H}" fill="url(#paper)"/>'
    # rhumb lines from the compass rose, as on a sailing chart
    cx, cy = xy(28.7, 41.3)
    for k in range(32):
        a = math.radians(k * 11.25)
        b += (f'<path d="M{cx:.0f},{cy:.0f} L{cx + 3000 * math.cos(a):.0f},{cy + 3000 * math.sin(a):.0f}" '
              f'stroke="{P["brass_dark"]}" stroke-opacity="{0.28 if k % 4 == 0 else 0.14}" stroke-width="2"/>')
    # stippled deserts
    for lat0, lat1, lon0, lon1 in DESERTS:
        for _ in range(int((lat1 - lat0) * (lon1 - lon0) * 40)):
            x, y = xy(rng.uniform(lat0, lat1), rng.uniform(lon0, lon1))
            b += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.choice((1.5, 2, 2.5))}" fill="{P["sand_dark"]}" fill-opacity="0.55"/>'
    # green along the water, then the delta and the land between the rivers
    b += f'<path d="{smooth_path([(30.1, 31.2), (30.8, 30.5), (31.25, 30.0), (31.45, 30.4), (31.58, 31.1), (31.5, 31.9), (31.1, 32.0), (30.5, 31.4)], True)}" fill="{P["green_light"]}" fill-opacity="0.55"/>'
    for name, pts_ in RIVERS.items():
        w = RIVER_WIDTH.get(name, 3.5)
        b += f'<path d="{smooth_path(pts_)}" fill="none" stroke="{P["green_light"]}" stroke-opacity="0.45" stroke-width="{w*7}" stroke-linecap="round" stroke-linejoin="round"/>'
    # seas
    sea = MED_COAST + [(30.0, 28.0), (37.0, 28.0)]
    for shape in (sea, RED_SEA, GULF):
        d = smooth_path(shape, True)
        b += f'<path d="{d}" fill="none" stroke="#6aa8b0" stroke-opacity="0.35" stroke-width="36" stroke-linejoin="round"/>'
        b += f'<path d="{d}" fill="url(#sea)"/><path d="{d}" fill="url(#waves)"/>'
        b += f'<path d="{d}" fill="none" stroke="{P["wood_dark"]}" stroke-width="4" stroke-linejoin="round"/>'
    d = smooth_path(CYPRUS, True)
    b += f'<path d="{d}" fill="{P["parchment"]}" stroke="{P["wood_dark"]}" stroke-width="4"/>'
    for lake in LAKES:
        b += f'<path d="{smooth_path(lake, True)}" fill="#8fc4c4" stroke="{P["wood_dark"]}" stroke-width="3"/>'
    # rivers
    for name, pts_ in RIVERS.items():
        w = RIVER_WIDTH.get(name, 3.5)
        d = smooth_path(pts_)
        b += f'<path d="{d}" fill="none" stroke="{P["wood_dark"]}" stroke-width="{w+3}" stroke-linecap="round" stroke-linejoin="round"/>'
        b += f'<path d="{d}" fill="none" stroke="{P["water"]}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'
    # mountains, back to front
    peaks = []
    for rng_pts in RANGES:
        p = [xy(a, o) for a, o in rng_pts]
        for (x0, y0), (x1, y1) in zip(p, p[1:]):
            n = max(1, int(math.hypot(x1 - x0, y1 - y0) / 26))
            for k in range(n):
                t = k / n
                peaks.append((x0 + (x1 - x0) * t + rng.uniform(-8, 8), y0 + (y1 - y0) * t + rng.uniform(-10, 10)))
        peaks.append(p[-1])
    for x, y in sorted(peaks, key=lambda q: q[1]):
        b += mountain(x, y, rng.uniform(20, 30), rng)
    # a ship under sail and a compass rose
    sx, sy = xy(33.6, 31.6)
    b += (f'<g transform="translate({sx:.0f},{sy:.0f})" stroke="{P["wood_dark"]}" stroke-width="3" stroke-linejoin="round">'
          f'<path d="M-40,0 Q0,22 40,0 Z" fill="{P["wood_light"]}"/><path d="M0,0 L0,-66" fill="none"/>'
          f'<path d="M2,-62 Q34,-40 2,-8 Z" fill="{P["parchment_light"]}"/><path d="M-2,-50 Q-24,-30 -2,-10 Z" fill="{P["parchment_light"]}"/></g>')
    cx, cy = xy(28.7, 41.3)
    b += f'<g transform="translate({cx:.0f},{cy:.0f})">'
    b += f'<circle r="86" fill="none" stroke="{P["wood"]}" stroke-width="3"/><circle r="74" fill="none" stroke="{P["wood"]}" stroke-width="1.5"/>'
    b += f'<polygon points="{star_points(0, 0, 110, 18, 4)}" fill="{P["lapis"]}" stroke="{P["wood_dark"]}" stroke-width="3"/>'
    b += f'<polygon points="{star_points(0, 0, 64, 14, 4, -45)}" fill="{P["turquoise"]}" stroke="{P["wood_dark"]}" stroke-width="2.5"/>'
    b += f'<polygon points="0,-110 18,-18 0,0" fill="{P["brass_light"]}"/>'
    b += f'<circle r="12" fill="{P["brass"]}" stroke="{P["wood_dark"]}" stroke-width="3"/></g>'
    # the frame: dark wood, brass and a band of rosettes
    b += f'<rect x="{MARGIN/2}" y="{MARGIN/2}" width="{W-MARGIN}" height="{H-MARGIN}" fill="none" stroke="{P["wood_dark"]}" stroke-width="{MARGIN}"/>'
    b += f'<rect x="{MARGIN-4}" y="{MARGIN-4}" width="{W-2*MARGIN+8}" height="{H-2*MARGIN+8}" fill="none" stroke="{P["brass"]}" stroke-width="5"/>'
    b += f'<rect x="8" y="8" width="{W-16}" height="{H-16}" fill="none" stroke="{P["brass_dark"]}" stroke-width="3"/>'
    for x in range(96, W - 60, 96):
        for y in (MARGIN / 2, H - MARGIN / 2):
            b += rosette(x, y, 12, P["brass"], P["ink"], 1.5, inner=P["turquoise"])
    for y in range(96, H - 60, 96):
        for x in (MARGIN / 2, W - MARGIN / 2):
            b += rosette(x, y, 12, P["brass"], P["ink"], 1.5, inner=P["turquoise"])
    for x, y in ((MARGIN / 2, MARGIN / 2), (W - MARGIN / 2, MARGIN / 2), (MARGIN / 2, H - MARGIN / 2), (W - MARGIN / 2, H - MARGIN / 2)):
        b += rosette(x, y, 22, P["brass_light"], P["ink"], 2, inner=P["lapis"])
    return svg_doc(W, H, b, defs=defs)


def city_table():
    rows = []
    for cid, (name, lat, lon) in CITIES.items():
        x, y = xy(lat, lon)
        rows.append((cid, name, round(x), round(y), round(x / W, 4), round(y / H, 4), lat, lon))
    return rows


def write_doc(path):
    lines = [
        "# World map",
        "",
        f"`content/pictures/world_map.png` is {W}x{H} pixels: a drawn chart of the Levant, the Nile delta and",
        "the land between the Euphrates and the Tigris, framed in wood and brass. It carries no city",
        "markers or names: the game places its city buttons on it. Pixel coordinates run from the",
        "picture's top left corner; the fractions are the same positions as a share of width and height,",
        "for a map panel drawn at any size.",
        "",
        f"The chart spans longitude {LON0} to {LON1} east and latitude {LAT_TOP} down to about "
        f"{LAT_TOP - (H - 2 * MARGIN) / KY:.1f} north,",
        f"equirectangular, {KX:.2f} pixels to a degree of longitude and {KY:.2f} to a degree of latitude,",
        f"inside a {MARGIN}-pixel frame.",
        "",
        "| city id | city | x | y | x / width | y / height | latitude | longitude |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for cid, name, x, y, fx, fy, lat, lon in city_table():
        lines.append(f"| `{cid}` | {name} | {x} | {y} | {fx} | {fy} | {lat} | {lon} |")
    lines += ["", "Another city: x = " + f"{MARGIN} + (longitude - {LON0}) * {KX:.3f}, y = {MARGIN} + "
              f"({LAT_TOP} - latitude) * {KY:.3f}.", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
