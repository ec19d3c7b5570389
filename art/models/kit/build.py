"""Building pieces: walls with parapets and beam ends, arched doors, domes, awnings, yard goods,
crenellations and scaffolding, and the staging that raises a building through its construction.

Pieces for a wall face are made on a plane at z = 0 with x along the face and
then put on a face of a block with `on_face`.
"""

import math

import numpy as np

from .mesh import Mesh, block, blade, box, cone, cylinder, detail, extrude, fine, lathe, loft, plate, pointed_arch, ring, sides, sphere, tube
from .rng import Rng

FACES = {"front": 0.0, "right": 90.0, "back": 180.0, "left": -90.0}


def on_face(mesh, face, w, d, x=0.0, z=0.0):
    """Moves a face piece onto a side of a w x d block centred at (x, z)."""
    half = d / 2 if face in ("front", "back") else w / 2
    return mesh.move(0, 0, half).rotate(0, FACES[face], 0).move(x, 0, z)


# --- walls -------------------------------------------------------------------------------


def walls(w, d, h, color="mudbrick", y0=0.0, chamfer=0.0):
    return block(w, h, d, color, y0=y0, chamfer=chamfer)


def plinth(w, d, color="limestone_dark", h=0.35, grow=0.16):
    return block(w + grow, h, d + grow, color, y0=-0.15)


def roof(w, d, h, color="roof_earth", parapet=0.3, lip="plaster"):
    """A flat earth roof inside a low parapet that caps the walls."""
    m = block(w - 0.2, 0.06, d - 0.2, color, y0=h)
    t = 0.18
    m += box(0, h, d / 2 - t / 2, w + 0.06, parapet, t, lip)
    m += box(0, h, -d / 2 + t / 2, w + 0.06, parapet, t, lip)
    m += box(w / 2 - t / 2, h, 0, t, parapet, d - 2 * t, lip)
    m += box(-w / 2 + t / 2, h, 0, t, parapet, d - 2 * t, lip)
    return m


def beam_ends(length, y, spacing=0.75, color="wood_dark"):
    """Roof beams that poke out of a face: the mark of a mud-brick house. Too small to show from
    furthest off."""
    m = Mesh()
    if not fine():
        return m
    count = max(2, int(length / spacing))
    for i in range(count):
        x = -length / 2 + (i + 0.5) * length / count
        m += tube([(x, y, -0.02), (x, y, 0.28)], [0.07, 0.065], 4, color, phase=math.pi / 4)
    return m


def door(x=0.0, w=1.0, h=2.0, frame="limestone", dark="opening", y0=0.0):
    rise = w * 0.55
    spring = h - rise
    if not fine():
        # furthest off, the dark opening alone, its arch a plain point
        return plate(pointed_arch(w + 0.1, spring, rise + 0.1, 1), 0.0, 0.06, dark).move(x, y0, 0)
    frame_o = pointed_arch(w + 0.3, spring + 0.05, rise + 0.2, 3)
    hole = pointed_arch(w, spring, rise, 3)
    m = plate(frame_o, -0.02, 0.04, frame).move(x, y0, 0)
    m += plate(hole, 0.04, 0.06, dark).move(x, y0, 0)
    return m


def window(x, y, w=0.45, h=0.7, dark="opening", frame=None):
    rise = w * 0.6
    m = plate(pointed_arch(w, h - rise, rise, 2 if fine() else 1), 0.0, 0.05, dark).move(x, y, 0)
    if frame and fine():
        m += plate(pointed_arch(w + 0.16, h - rise + 0.04, rise + 0.1, 2), -0.02, 0.03, frame).move(x, y - 0.06, 0)
    return m


def slot(x, y, w=0.12, h=0.5):
    return box(x, y, 0.0, w, h, 0.06, "opening")


def band(w, y, h=0.14, color="plaster", depth=0.06):
    """A plastered or tiled band across a face."""
    return box(0, y, 0.0, w, h, depth, color)


# --- roofs and crowns -------------------------------------------------------------------------


def dome(r, y0, color="dome_white", drum=0.3, drum_color=None, pointed=True, n=12, finial=True):
    # further off a dome gives up rows before sides: its round outline is what reads from above
    steps = 4 if fine() else 3
    prof = [(r * 1.02, y0), (r * 1.02, y0 + drum)]
    for i in range(1, steps + 1):
        a = (math.pi / 2) * i / steps
        rr = r * math.cos(a)
        yy = y0 + drum + r * math.sin(a) * (1.15 if pointed else 1.0)
        prof.append((rr if i < steps else 0.0, yy))
    n = max(min(n, 10), sides(n))
    with detail(1.0):
        m = _shell(prof[:2], n, drum_color or color)
        m += _shell(prof[1:], n, color)
    if finial and fine():
        top = prof[-1][1]
        m += cylinder(0.04, 0.35, 4, "brass", y0=top - 0.05)
        m += sphere(0.09, 5, 3, "brass").move(0, top + 0.3, 0)
    return m


def _shell(profile, n, color):
    """A lathe without end caps: a drum stands on its roof and a dome on its drum, so neither end
    is ever seen."""
    phase = math.pi / n
    return loft([ring(n, rr, y, rr, phase) for rr, y in profile], color, cap_start=False, cap_end=False)


def crenels(w, d, y, size=0.45, gap=0.45, color="limestone", depth=0.35):
    """Merlons round the edge of a w x d top."""
    m = Mesh()
    for length, face in ((w, "front"), (w, "back"), (d, "left"), (d, "right")):
        count = max(2, int(length / (size + gap)))
        row = Mesh()
        for i in range(count):
            x = -length / 2 + (i + 0.5) * length / count
            row += box(x, y, -depth / 2, size, size * 1.1, depth, color)
        m += on_face(row, face, w, d)
    return m


def round_crenels(r, y, count=8, size=0.45, color="limestone"):
    m = Mesh()
    for i in range(count):
        a = 2 * math.pi * i / count
        m += box(0, y, 0, size, size * 1.1, 0.35, color).rotate(0, -math.degrees(a) + 90, 0).move(math.cos(a) * (r - 0.18), 0, math.sin(a) * (r - 0.18))
    return m


def awning(w, depth, y, colors=("awning_red", "awning_cream"), stripes=6, drop=0.5, poles=True):
    """A striped cloth sloping down from a face, held up at the front by two poles."""
    m = Mesh()
    sw = w / stripes
    slope = math.degrees(math.atan2(drop, depth))
    length = math.hypot(depth, drop)
    for i in range(stripes):
        x = -w / 2 + (i + 0.5) * sw
        s = block(sw + 0.002, 0.04, length, colors[i % len(colors)])
        s.move(0, 0, length / 2).rotate(slope, 0, 0).move(x, y, 0.02)
        m += s
    # a scalloped valance along the front edge, and the poles, both left out furthest off
    for i in range(stripes if fine() else 0):
        x = -w / 2 + (i + 0.5) * sw
        m += box(x, y - drop - 0.2, depth + 0.02, sw * 0.95, 0.2, 0.03, colors[(i + 1) % len(colors)])
    if poles and fine():
        for x in (-w / 2 + 0.1, w / 2 - 0.1):
            m += tube([(x, -0.05, depth), (x, y - drop + 0.02, depth)], [0.05, 0.04], 4, "wood")
    return m


def stairs(length, h, width=0.8, color="mudbrick_dark"):
    """Outside steps up to a roof, built against a face and climbing along +x."""
    m = Mesh()
    steps = max(3, int(h / 0.35))
    for i in range(steps):
        sh = h * (i + 1) / steps
        x = -length / 2 + (i + 0.5) * length / steps
        m += box(x, 0.0, width / 2, length / steps + 0.01, sh, width, color)
    return m


# --- yard goods ---------------------------------------------------------------------------


def jar(h=0.8, color="jar", n=7):
    r = h * 0.32
    prof = [(r * 0.5, -0.03), (r, h * 0.3), (r * 0.95, h * 0.65), (r * 0.45, h * 0.88), (r * 0.5, h), (0.0, h)]
    return lathe(prof, n, color)


def sack(seed=0, color="sack"):
    rng = Rng(seed + 100)
    s = rng.uniform(0.85, 1.1)
    prof = [(0.0, -0.02), (0.26 * s, 0.02), (0.3 * s, 0.25 * s), (0.2 * s, 0.5 * s), (0.08, 0.6 * s), (0.12, 0.68 * s), (0.0, 0.7 * s)]
    return lathe(prof, 6, color, squash=0.8)


def crate(s=0.6, color="wood"):
    m = block(s, s, s, color, chamfer=0.03)
    m += box(0, s * 0.45, s / 2, s * 1.02, s * 0.1, 0.03, "wood_dark")
    return m


def goods(seed, count=5, spread=1.2, kinds=("jar", "sack", "crate")):
    rng = Rng(seed)
    m = Mesh()
    for i in range(count):
        kind = kinds[i % len(kinds)]
        x = rng.uniform(-spread, spread)
        z = rng.uniform(-spread * 0.4, spread * 0.4)
        if kind == "jar":
            piece = jar(rng.uniform(0.6, 0.9), rng.choice(["jar", "jar_dark"]))
        elif kind == "sack":
            piece = sack(i, rng.choice(["sack", "sack", "flour"]))
        else:
            piece = crate(rng.uniform(0.45, 0.6))
        m += piece.rotate(0, rng.uniform(0, 90), 0).move(x, 0, z)
    return m


def flag(h=4.0, color="flag_green", trim="flag_white", length=1.3):
    m = tube([(0, -0.1, 0), (0, h, 0)], [0.06, 0.045], 5, "wood_dark")
    m += sphere(0.09, 5, 3, "brass").move(0, h + 0.05, 0)
    pts = [(0, h - 0.1, 0.0), (0, h - 0.25, length * 0.5), (0, h - 0.3, length)]
    m += blade([np.array(p) for p in pts], [0.4, 0.38, 0.3], (1, 0, 0), 0.02, color).move(0, -0.3, 0)
    m += blade([np.array(p) for p in pts], [0.08, 0.07, 0.06], (1, 0, 0), 0.025, trim).move(0, -0.65, 0)
    return m


def fence(length, posts=5, h=0.9):
    m = Mesh()
    for i in range(posts):
        x = -length / 2 + i * length / (posts - 1)
        m += tube([(x, -0.1, 0), (x, h, 0)], [0.05, 0.045], 4, "wood")
    for y in (h * 0.45, h * 0.85):
        m += tube([(-length / 2, y, 0), (length / 2, y, 0)], [0.03, 0.03], 4, "wood_pale")
    return m


def brick_pile(seed, count=4):
    rng = Rng(seed)
    m = Mesh()
    for i in range(count):
        x, z = rng.uniform(-0.4, 0.4), rng.uniform(-0.3, 0.3)
        m += block(0.5, 0.18, 0.3, rng.choice(["mudbrick", "mudbrick_dark"]), y0=0.18 * (i // 2)).rotate(0, rng.uniform(-15, 15), 0).move(x * 0.4, 0, z * 0.4)
    return m


# --- construction ---------------------------------------------------------------------------


def scaffold(w, d, h, levels=2, color="wood_pale"):
    """Poles at the corners and between them, tied by ledgers, with a plank on each level."""
    m = Mesh()
    off = 0.45
    xs = [-w / 2 - off, 0.0, w / 2 + off]
    zs = [-d / 2 - off, d / 2 + off]
    for x in xs:
        for z in zs:
            m += tube([(x, -0.1, z), (x, h + 0.4, z)], [0.05, 0.045], 4, color)
    for z in (-d / 2 - off, d / 2 + off):
        for lv in range(1, levels + 1):
            y = h * lv / levels
            m += tube([(-w / 2 - off, y, z), (w / 2 + off, y, z)], [0.035, 0.035], 4, "wood")
            m += box(0, y + 0.03, z - 0.25 * np.sign(z), w + 0.6, 0.05, 0.3, "wood_pale")
    for x in (-w / 2 - off, w / 2 + off):
        m += tube([(x, h * 0.5, -d / 2 - off), (x, h * 0.95, d / 2 + off)], [0.03, 0.03], 4, "rope")
    return m


class Plan:
    """A building as parts that rise in order: ground, walls (grow upwards), top and details."""

    def __init__(self, w, d, h):
        self.w, self.d, self.h = w, d, h
        self.ground = Mesh()
        self.walls = Mesh()
        self.top = Mesh()
        self.details = Mesh()
        self.solid = Mesh()  # walls that rise whole (round towers, rock); the rest rise as open shells
        self.shells = []

    def add_walls(self, w, d, h, color="mudbrick", x=0.0, z=0.0, chamfer=0.0):
        """Rectangular walls: solid when finished, an open shell of brick courses while they rise."""
        self.walls += walls(w, d, h, color, chamfer=chamfer).move(x, 0, z)
        self.shells.append((w, d, h, color, x, z))

    def _rising(self, share):
        m = self.solid.copy().scale(1.0, share, 1.0)
        t = 0.35
        for w, d, h, color, x, z in self.shells:
            top = h * share
            m += box(x, 0, z + d / 2 - t / 2, w, top, t, color) + box(x, 0, z - d / 2 + t / 2, w, top, t, color)
            m += box(x + w / 2 - t / 2, 0, z, t, top, d - 2 * t, color) + box(x - w / 2 + t / 2, 0, z, t, top, d - 2 * t, color)
            # the unfinished top course, ragged
            for i in range(int(w / 0.9)):
                m += box(x - w / 2 + 0.45 + i * 0.9, top, z + d / 2 - t / 2, 0.5, 0.18, t, "mudbrick_dark")
        return m

    def stages(self):
        """The three construction stages and the finished building."""
        low = self._rising(0.35)
        mid = self._rising(0.7)
        s1 = self.ground.copy() + low + scaffold(self.w, self.d, self.h * 0.4, 1) + brick_pile(1).move(self.w / 2 + 1.0, 0, 0.5)
        s2 = self.ground.copy() + mid + scaffold(self.w, self.d, self.h * 0.75, 2) + brick_pile(2).move(-self.w / 2 - 1.0, 0, 0.3)
        s3 = self.ground.copy() + self.walls.copy() + self.solid.copy() + self.top.copy() + scaffold(self.w, self.d, self.h, 2)
        final = self.ground + self.walls + self.solid + self.top + self.details
        return s1, s2, s3, final
