"""Shared palette, SVG helpers and the PNG exporter for the 2D art.

Every picture is drawn as an SVG string, rendered by rsvg-convert and stripped of metadata by
ImageMagick, so the same source always gives the same bytes.
"""

import math
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

# One palette for the whole interface and every icon.
P = {
    "ink": "#2a1a10",
    "wood_dark": "#3b2416",
    "wood": "#5c3a21",
    "wood_light": "#7a4e2d",
    "wood_hi": "#96643b",
    "parchment": "#ecdcb4",
    "parchment_light": "#f7ecd0",
    "parchment_dark": "#d3b987",
    "parchment_shade": "#b89a66",
    "brass": "#c9a043",
    "brass_light": "#f0d283",
    "brass_dark": "#8a6420",
    "lapis": "#1f3f8f",
    "lapis_light": "#3b63c4",
    "lapis_dark": "#142a5e",
    "turquoise": "#2fb3a8",
    "turquoise_light": "#74ddd2",
    "turquoise_dark": "#1b7a72",
    "red": "#b13a2c",
    "red_dark": "#7a2219",
    "green": "#5e8c31",
    "green_light": "#8fbf4f",
    "green_dark": "#3c5c1d",
    "orange": "#d9812b",
    "sand": "#e3c27e",
    "sand_dark": "#c19a55",
    "stone": "#a9a196",
    "stone_light": "#cfc8bb",
    "stone_dark": "#6f675d",
    "iron": "#7d8591",
    "iron_light": "#c3cad3",
    "iron_dark": "#464c55",
    "gold": "#e8b830",
    "gold_light": "#ffe07a",
    "gold_dark": "#a87a12",
    "white": "#fbf6ea",
    "sky": "#8fd0d6",
    "water": "#3f8fd0",
    "water_light": "#8cc8f0",
    "mud": "#c98f5a",
    "mud_light": "#e2b27f",
    "mud_dark": "#9a6538",
    "purple": "#6b3a8c",
    "skin1": "#e6b98f",
    "skin2": "#c98e62",
    "skin3": "#9a633d",
}

SERIF = "URW Bookman"


def svg_doc(w, h, body, view=None, defs=""):
    vb = view or f"0 0 {w} {h}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def rosette(cx, cy, r, fill, stroke, sw=2, inner=None):
    """An eight-pointed star of two crossed squares, the border's recurring figure."""
    pts = star_points(cx, cy, r, r * 0.72, 8, rot=-90)
    s = f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'
    if inner:
        s += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.34:.2f}" fill="{inner}" stroke="{stroke}" stroke-width="{sw * 0.75:.2f}"/>'
    return s


def poly(pts, fill, stroke=P["ink"], sw=4, extra=""):
    p = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
    return f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" {extra}/>'


def render_svg(svg, out_png, w=None, h=None):
    """Renders one SVG string to a stripped, deterministic PNG."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        raw = os.path.join(tmp, "raw.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        cmd = ["rsvg-convert", src, "-o", raw]
        if w:
            cmd += ["-w", str(w)]
        if h:
            cmd += ["-h", str(h)]
        subprocess.run(cmd, check=True)
        subprocess.run(
            ["convert", raw, "-strip", "-define", "png:compression-level=9",
             "-define", "png:exclude-chunks=date,time", out_png],
            check=True,
        )


def render_many(jobs, workers=3):
    """jobs: list of (svg, out_png) or (svg, out_png, w, h)."""
    with ThreadPoolExecutor(max_workers=workers) as ex:
        list(ex.map(lambda j: render_svg(*j), jobs))
