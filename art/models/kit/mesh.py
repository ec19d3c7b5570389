"""Low-poly meshes built from flat-shaded polygons.

A `Mesh` is a list of convex polygons, each with a palette colour and a skin
rule (a bone name, or a function giving bone weights at a point). Every
primitive orients its faces outwards on its own, so a model is simply the sum
of its parts.
"""

import contextlib
import math

import numpy as np


class Poly:
    __slots__ = ("verts", "color", "skin")

    def __init__(self, verts, color, skin=None):
        self.verts = np.asarray(verts, dtype=np.float64)
        self.color = color
        self.skin = skin

    def normal(self):
        v = self.verts
        n = np.zeros(3)
        for i in range(len(v)):
            a, b = v[i], v[(i + 1) % len(v)]
            n += np.cross(a, b)
        length = np.linalg.norm(n)
        return n / length if length > 1e-12 else n

    def centroid(self):
        return self.verts.mean(axis=0)


class Mesh:
    def __init__(self, polys=None):
        self.polys = list(polys or [])

    def __add__(self, other):
        return Mesh(self.polys + other.polys)

    def __iadd__(self, other):
        self.polys.extend(other.polys)
        return self

    def copy(self):
        return Mesh([Poly(p.verts.copy(), p.color, p.skin) for p in self.polys])

    def tri_count(self):
        return sum(len(p.verts) - 2 for p in self.polys)

    # --- appearance and skin -------------------------------------------------
    def color(self, name):
        for p in self.polys:
            p.color = name
        return self

    def bone(self, skin):
        for p in self.polys:
            p.skin = skin
        return self

    # --- transforms ----------------------------------------------------------
    def apply(self, fn):
        for p in self.polys:
            p.verts = fn(p.verts)
        return self

    def move(self, x=0.0, y=0.0, z=0.0):
        offset = np.array([x, y, z], dtype=np.float64)
        return self.apply(lambda v: v + offset)

    def scale(self, sx, sy=None, sz=None):
        s = np.array([sx, sx if sy is None else sy, sx if sz is None else sz])
        flip = s[0] * s[1] * s[2] < 0
        self.apply(lambda v: v * s)
        if flip:
            for p in self.polys:
                p.verts = p.verts[::-1].copy()
        return self

    def rotate(self, rx=0.0, ry=0.0, rz=0.0):
        """Rotates by Euler angles in degrees, about x, then y, then z."""
        m = euler_matrix(rx, ry, rz)
        return self.apply(lambda v: v @ m.T)

    def mirror_x(self):
        return self.scale(-1, 1, 1)

    def bounds(self):
        allv = np.concatenate([p.verts for p in self.polys])
        return allv.min(axis=0), allv.max(axis=0)


def euler_matrix(rx, ry, rz):
    ax, ay, az = (math.radians(a) for a in (rx, ry, rz))
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    mx = np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
    my = np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
    mz = np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]])
    return mz @ my @ mx


# --- the primitives -------------------------------------------------------------


def _clean(verts):
    out = []
    for v in verts:
        if not out or np.linalg.norm(v - out[-1]) > 1e-9:
            out.append(v)
    if len(out) > 1 and np.linalg.norm(out[0] - out[-1]) < 1e-9:
        out.pop()
    return out


def _oriented(verts, outward, color):
    verts = _clean(list(verts))
    if len(verts) < 3:
        return None
    p = Poly(verts, color)
    n = p.normal()
    if np.linalg.norm(n) < 1e-12:
        return None
    if np.dot(n, outward) < 0:
        p.verts = p.verts[::-1].copy()
    return p


def loft(rings, color="plaster", cap_start=True, cap_end=True, closed=True):
    """Joins rings of equal size with quads; caps the ends.

    Faces point away from the line through the ring centres, caps away from
    their neighbouring ring.
    """
    rings = [np.asarray(r, dtype=np.float64) for r in rings]
    centres = [r.mean(axis=0) for r in rings]
    polys = []
    n = len(rings[0])
    count = n if closed else n - 1
    for i in range(len(rings) - 1):
        a, b = rings[i], rings[i + 1]
        axis = centres[i + 1] - centres[i]
        axis_len = np.linalg.norm(axis)
        axis = axis / axis_len if axis_len > 1e-9 else np.array([0.0, 1.0, 0.0])
        for j in range(count):
            k = (j + 1) % n
            quad = [a[j], a[k], b[k], b[j]]
            mid = np.mean(quad, axis=0)
            base = centres[i] + axis * np.dot(mid - centres[i], axis)
            p = _oriented(quad, mid - base, color)
            if p is not None:
                polys.append(p)
    if cap_start:
        p = _oriented(rings[0], centres[0] - centres[1], color)
        if p is not None:
            polys.append(p)
    if cap_end:
        p = _oriented(rings[-1], centres[-1] - centres[-2], color)
        if p is not None:
            polys.append(p)
    return Mesh(polys)


_detail = [1.0]


@contextlib.contextmanager
def detail(share):
    """Builds with fewer sides round every ring, for the far version of a model."""
    _detail.append(share)
    try:
        yield
    finally:
        _detail.pop()


def fine():
    """Whether small details are built; the farthest versions of a model go without them."""
    return _detail[-1] >= 0.4


def sides(n, least=4):
    """Sides round a ring of n at the present detail, no fewer than `least`."""
    return n if n <= least else max(least, int(round(n * _detail[-1])))


def ring(n, rx, y=0.0, rz=None, phase=0.0):
    n = sides(n)
    rz = rx if rz is None else rz
    out = []
    for i in range(n):
        a = phase + 2.0 * math.pi * i / n
        out.append((rx * math.cos(a), y, rz * math.sin(a)))
    return np.array(out)


def lathe(profile, n=8, color="plaster", phase=None, squash=1.0):
    """Turns a list of (radius, height) about the y axis; squash scales depth."""
    phase = math.pi / sides(n) if phase is None else phase
    rings = [ring(n, r, y, r * squash, phase) for r, y in profile]
    return loft(rings, color, cap_start=profile[0][0] > 1e-6, cap_end=profile[-1][0] > 1e-6)


def cylinder(r, h, n=8, color="plaster", r_top=None, y0=0.0):
    return lathe([(r, y0), (r if r_top is None else r_top, y0 + h)], n, color)


def cone(r, h, n=8, color="plaster", y0=0.0):
    return lathe([(r, y0), (0.0, y0 + h)], n, color)


def sphere(r, n=8, m=5, color="plaster", ry=None):
    ry = r if ry is None else ry
    m = max(2, sides(m)) if m > 3 else m
    profile = []
    for i in range(m + 1):
        a = -math.pi / 2 + math.pi * i / m
        profile.append((r * math.cos(a), ry * math.sin(a)))
    profile[0] = (0.0, -ry)
    profile[-1] = (0.0, ry)
    return lathe(profile, n, color)


def extrude(outline, y0, y1, color="plaster"):
    """Extrudes a convex outline of (x, z) points from height y0 to y1."""
    a = np.array([(x, y0, z) for x, z in outline])
    b = np.array([(x, y1, z) for x, z in outline])
    return loft([a, b], color)


def block(w, h, d, color="plaster", y0=0.0, chamfer=0.0, taper=1.0):
    """A rectangular block standing on y0, centred in x and z; chamfer cuts the upright edges."""
    hw, hd = w / 2.0, d / 2.0
    if chamfer > 0:
        c = min(chamfer, hw * 0.9, hd * 0.9)
        outline = [(-hw + c, -hd), (hw - c, -hd), (hw, -hd + c), (hw, hd - c), (hw - c, hd), (-hw + c, hd), (-hw, hd - c), (-hw, -hd + c)]
    else:
        outline = [(-hw, -hd), (hw, -hd), (hw, hd), (-hw, hd)]
    a = np.array([(x, y0, z) for x, z in outline])
    b = np.array([(x * taper, y0 + h, z * taper) for x, z in outline])
    return loft([a, b], color)


def box(cx, cy, cz, w, h, d, color="plaster", chamfer=0.0):
    """A block whose base centre is at (cx, cy, cz)."""
    return block(w, h, d, color, 0.0, chamfer).move(cx, cy, cz)


def frame_for(direction):
    d = np.asarray(direction, dtype=np.float64)
    d = d / np.linalg.norm(d)
    helper = np.array([0.0, 1.0, 0.0]) if abs(d[1]) < 0.9 else np.array([1.0, 0.0, 0.0])
    u = np.cross(helper, d)
    u /= np.linalg.norm(u)
    v = np.cross(d, u)
    return d, u, v


def tube(points, radii, n=6, color="wood", caps=True, squash=1.0, phase=0.0):
    """A tapered tube through a list of points, with a radius at each."""
    pts = [np.asarray(p, dtype=np.float64) for p in points]
    # Limbs and shafts go down to three sides in the farthest versions; rings of bodies keep four.
    n = sides(n, 4 if fine() else 3)
    rings = []
    for i, p in enumerate(pts):
        if i == 0:
            d = pts[1] - pts[0]
        elif i == len(pts) - 1:
            d = pts[-1] - pts[-2]
        else:
            d = pts[i + 1] - pts[i - 1]
        _, u, v = frame_for(d)
        r = radii[i]
        rr = []
        for j in range(n):
            a = phase + math.pi / n + 2.0 * math.pi * j / n
            rr.append(p + u * (r * math.cos(a)) + v * (r * squash * math.sin(a)))
        rings.append(np.array(rr))
    return loft(rings, color, cap_start=caps and radii[0] > 0, cap_end=caps and radii[-1] > 0)


def blade(points, widths, up, thickness=0.01, color="palm_leaf"):
    """A flat, tapering blade (leaf, frond, flag) with a thin diamond section, visible from both sides."""
    pts = [np.asarray(p, dtype=np.float64) for p in points]
    up = np.asarray(up, dtype=np.float64)
    rings = []
    for i, p in enumerate(pts):
        d = (pts[min(i + 1, len(pts) - 1)] - pts[max(i - 1, 0)])
        d /= np.linalg.norm(d)
        side = np.cross(d, up)
        if np.linalg.norm(side) < 1e-9:
            side = np.cross(d, [1.0, 0.0, 0.0])
        side /= np.linalg.norm(side)
        normal = np.cross(side, d)
        w = widths[i]
        t = thickness if w > 0 else 0.0
        rings.append(np.array([p + side * w, p + normal * t, p - side * w, p - normal * t]))
    return loft(rings, color, cap_start=widths[0] > 0, cap_end=widths[-1] > 0)


def plate(outline_xy, z0, z1, color="plaster"):
    """Extrudes a convex outline of (x, y) points along z, from z0 to z1."""
    a = np.array([(x, y, z0) for x, y in outline_xy])
    b = np.array([(x, y, z1) for x, y in outline_xy])
    return loft([a, b], color)


def pointed_arch(width, spring, rise, segments=4):
    """Outline (x, y) of a pointed arch opening: straight jambs up to spring, then two arcs to the apex."""
    hw = width / 2.0
    pts = [(-hw, 0.0), (hw, 0.0), (hw, spring)]
    # each side is an arc centred on the opposite jamb line, as in a two-centred arch
    for i in range(1, segments):
        t = i / segments
        x = hw * (1 - t)
        y = spring + rise * math.sin(t * math.pi / 2) ** 0.8
        pts.append((x, y))
    pts.append((0.0, spring + rise))
    for i in range(segments - 1, 0, -1):
        t = i / segments
        x = -hw * (1 - t)
        y = spring + rise * math.sin(t * math.pi / 2) ** 0.8
        pts.append((x, y))
    pts.append((-hw, spring))
    return pts


def rock(radius, seed, n=7, m=4, flat=0.6, rough=0.25, color="rock_mid"):
    """A lumpy boulder resting on y = 0, its base slightly below ground."""
    from .rng import Rng

    rng = Rng(seed)
    profile = []
    for i in range(m + 1):
        a = -math.pi / 2 + math.pi * i / m
        profile.append((math.cos(a), math.sin(a)))
    rings = []
    for i, (rc, yc) in enumerate(profile):
        r = []
        for j in range(n):
            if i in (0, m):
                k = 1.0
            else:
                k = 1.0 + rng.uniform(-rough, rough)
            a = 2 * math.pi * j / n + (0.3 if i % 2 else 0.0)
            r.append((radius * rc * k * math.cos(a), radius * flat * (yc + 0.35) * (1.0 + rng.uniform(-rough, rough) * 0.5 * (0 < i < m)), radius * rc * k * math.sin(a)))
        rings.append(np.array(r))
    m = loft(rings, color)
    shades = SHADES.get(color)
    if shades:
        for p in m.polys:
            p.color = shades[int(rng.random() * len(shades)) % len(shades)]
    return m


# tones a rock face may take, so that boulders read as broken stone
SHADES = {
    "rock_mid": ["rock_mid", "rock_mid", "rock_dark", "rock_light"],
    "rock_light": ["rock_light", "rock_light", "rock_mid"],
    "rock_dark": ["rock_dark", "rock_dark", "rock_mid"],
    "iron_ore": ["iron_ore", "iron_ore", "ore_rust", "rock_dark"],
    "limestone_dark": ["limestone_dark", "limestone", "limestone_dark"],
}
