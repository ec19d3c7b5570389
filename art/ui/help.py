"""Help pictures: wordless diagrams of the controls and the colony's loops, 1024x576.

They are drawn from the exported icons (embedded), so run after the icons are exported.
"""

import base64
import os

from svgkit import P, lin_grad, rad_grad, rosette, star_points, svg_doc

W, H = 1024, 576
INK = P["ink"]


class Icons:
    def __init__(self, content):
        self.content = content

    def __call__(self, rel, x, y, size):
        with open(os.path.join(self.content, rel), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        return f'<image href="data:image/png;base64,{data}" x="{x}" y="{y}" width="{size}" height="{size}"/>'


def page(body):
    defs = rad_grad("pg", [(0, P["parchment_light"]), (0.8, P["parchment"]), (1, P["parchment_dark"])], r=0.8)
    b = f'<rect width="{W}" height="{H}" rx="24" fill="url(#pg)"/>'
    b += f'<rect x="10" y="10" width="{W-20}" height="{H-20}" rx="18" fill="none" stroke="{P["brass_dark"]}" stroke-width="4"/>'
    for x, y in ((30, 30), (W - 30, 30), (30, H - 30), (W - 30, H - 30)):
        b += rosette(x, y, 14, P["brass"], INK, 1.5, inner=P["turquoise"])
    return svg_doc(W, H, b + body, defs=defs)


def arrow(x1, y1, x2, y2, col=P["wood"], w=10):
    import math
    a = math.atan2(y2 - y1, x2 - x1)
    hx, hy = x2 - 22 * math.cos(a), y2 - 22 * math.sin(a)
    l = (hx + 14 * math.cos(a + 1.57), hy + 14 * math.sin(a + 1.57))
    r = (hx + 14 * math.cos(a - 1.57), hy + 14 * math.sin(a - 1.57))
    return (f'<path d="M{x1},{y1} L{hx:.1f},{hy:.1f}" stroke="{col}" stroke-width="{w}" stroke-linecap="round"/>'
            f'<polygon points="{x2},{y2} {l[0]:.1f},{l[1]:.1f} {r[0]:.1f},{r[1]:.1f}" fill="{col}"/>')


def tile(x, y, size, fill=P["parchment_light"]):
    return (f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="18" fill="{fill}" stroke="{P["brass"]}" '
            f'stroke-width="5"/>')


def mouse(x, y, s=1.0, lit="left"):
    b = f'<g transform="translate({x},{y}) scale({s})">'
    b += f'<rect x="-50" y="-80" width="100" height="160" rx="50" fill="{P["white"]}" stroke="{INK}" stroke-width="5"/>'
    b += f'<path d="M-50,-20 L50,-20 M0,-80 L0,-20" stroke="{INK}" stroke-width="4"/>'
    if lit == "left":
        b += f'<path d="M-46,-24 L-4,-24 L-4,-76 Q-46,-70 -46,-30 Z" fill="{P["turquoise"]}"/>'
    elif lit == "right":
        b += f'<path d="M46,-24 L4,-24 L4,-76 Q46,-70 46,-30 Z" fill="{P["turquoise"]}"/>'
    b += f'<rect x="-8" y="-66" width="16" height="30" rx="8" fill="{P["turquoise"] if lit == "wheel" else P["stone"]}" stroke="{INK}" stroke-width="3"/>'
    return b + "</g>"


def finger(x, y, s=1.0):
    return (f'<g transform="translate({x},{y}) scale({s})"><circle r="26" fill="{P["turquoise_light"]}" fill-opacity="0.6" '
            f'stroke="{P["turquoise_dark"]}" stroke-width="4"/><circle r="9" fill="{P["turquoise_dark"]}"/></g>')


def land_frame(x, y, w, h):
    defs = ""
    b = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="12" fill="{P["sand"]}" stroke="{P["wood"]}" stroke-width="5"/>'
    b += f'<path d="M{x},{y+h*0.65} Q{x+w*0.4},{y+h*0.5} {x+w},{y+h*0.7} L{x+w},{y+h*0.82} Q{x+w*0.4},{y+h*0.66} {x},{y+h*0.8} Z" fill="{P["water"]}" fill-opacity="0.8"/>'
    for k in range(4):
        px = x + 40 + k * (w - 80) / 3
        b += f'<circle cx="{px:.0f}" cy="{y+h*0.35:.0f}" r="16" fill="{P["green"]}" stroke="{P["green_dark"]}" stroke-width="3"/>'
    return b


def help_camera(icon):
    b = land_frame(60, 70, 420, 300)
    b += arrow(180, 220, 360, 220, P["lapis"]) + arrow(270, 300, 270, 140, P["lapis"])
    b += mouse(170, 470, 0.7, "right") + arrow(230, 470, 300, 470, P["wood"], 7) + mouse(400, 470, 0.7, "wheel")
    b += arrow(460, 500, 460, 430, P["wood"], 6) + arrow(460, 450, 460, 520, P["wood"], 6)
    b += land_frame(544, 70, 420, 300)
    b += finger(700, 220) + arrow(735, 220, 880, 220, P["lapis"])
    b += finger(640, 470, 0.8) + finger(760, 470, 0.8) + arrow(610, 470, 560, 470, P["wood"], 7) + arrow(790, 470, 850, 470, P["wood"], 7)
    b += finger(930, 470, 0.8) + f'<path d="M930,420 A50,50 0 0 1 980,470" fill="none" stroke="{P["wood"]}" stroke-width="7"/>'
    return page(b)


def flow(icon, items, y=220, size=150, back=None):
    n = len(items)
    gap = (W - 120 - n * size) / max(1, n - 1)
    b = ""
    for i, rel in enumerate(items):
        x = 60 + i * (size + gap)
        b += tile(x, y, size, back)
        b += icon(rel, x + 15, y + 15, size - 30)
        if i < n - 1:
            b += arrow(x + size + 10, y + size / 2, x + size + gap - 10, y + size / 2, P["wood"], 9)
    return b


def help_build(icon):
    b = flow(icon, ["icons/tabs/build.png", "icons/buildings/house.png", "icons/actions/build.png",
                    "icons/feed/built.png"], 80, 170)
    b += flow(icon, ["icons/items/wood.png", "icons/items/stone.png", "icons/items/brick.png",
                     "icons/buildings/manor.png"], 340, 150)
    return page(b)


def help_colony(icon):
    b = flow(icon, ["icons/buildings/farm.png", "icons/items/wheat.png", "icons/buildings/mill.png",
                    "icons/items/flour.png", "icons/buildings/bakery.png", "icons/items/bread.png"], 70, 120)
    b += flow(icon, ["icons/items/bread.png", "icons/needs/hunger.png", "icons/items/food_water.png",
                     "icons/needs/thirst.png", "icons/buildings/house.png", "icons/needs/energy.png"], 260, 120)
    b += flow(icon, ["icons/items/food_herb.png", "icons/needs/health.png", "icons/buildings/fountain.png",
                     "icons/needs/happiness.png"], 430, 110)
    return page(b)


def help_battle(icon):
    b = flow(icon, ["icons/tabs/army.png", "icons/divisions/infantry.png", "icons/divisions/spear.png",
                    "icons/divisions/archers.png", "icons/divisions/cavalry.png"], 70, 140)
    # a formation closing on the enemy
    for row in range(3):
        for col in range(8):
            x, y = 150 + col * 40, 330 + row * 40
            b += f'<circle cx="{x}" cy="{y}" r="13" fill="{P["lapis"]}" stroke="{INK}" stroke-width="3"/>'
            b += f'<circle cx="{x + 470}" cy="{y}" r="13" fill="{P["red"]}" stroke="{INK}" stroke-width="3"/>'
    b += arrow(480, 370, 590, 370, P["wood"], 10)
    b += icon("icons/feed/danger.png", 450, 440, 110)
    b += f'<polygon points="{star_points(900, 480, 40, 18, 5)}" fill="{P["gold_light"]}" stroke="{INK}" stroke-width="3"/>'
    return page(b)


def jobs(content, out):
    icon = Icons(content)
    return [(f(icon), os.path.join(out, f"help_{name}.png")) for name, f in
            (("camera", help_camera), ("build", help_build), ("colony", help_colony), ("battle", help_battle))]
