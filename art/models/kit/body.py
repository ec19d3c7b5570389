"""Body parts for the shared skeleton: each piece is built in the bind pose and bound to its bone.

`Outfit` names the colours and garments of one figure; `person()` assembles the
figure from it. Pieces that clothe (helmets, mail, cloaks) are separate
functions so the hero can show them one at a time.
"""

import math

import numpy as np

from .mesh import Mesh, block, blade, box, cylinder, fine, lathe, loft, ring, sides, sphere, tube

# ---- skin rules ---------------------------------------------------------------------


def skirt_weights(scale):
    """Long garments follow the legs below the hips, more so towards the hem."""

    def weights(v):
        x, y = v[0] / scale, v[1] / scale
        side = "L" if x > 0 else "R"
        down = min(1.0, max(0.0, (0.95 - y) / 0.75))
        out = min(1.0, 0.35 + abs(x) / 0.14)
        leg = down * out * 0.85
        shin_share = min(1.0, max(0.0, (0.55 - y) / 0.35))
        w = {"hips": 1.0 - leg}
        if leg > 0:
            w["thigh." + side] = leg * (1.0 - shin_share)
            w["shin." + side] = leg * shin_share
        return {k: x for k, x in w.items() if x > 1e-4}

    return weights


def _ellipse_ring(n, rx, rz, y, cz=0.0, phase=None):
    r = ring(n, rx, y, rz, math.pi / sides(n) if phase is None else phase)
    r[:, 2] += cz
    return r


# ---- the pieces ---------------------------------------------------------------------


class Outfit:
    def __init__(self, **kw):
        self.skin = "skin_mid"
        self.robe = "robe_sand"
        self.under = None  # trousers colour when the legs show
        self.sash = "sash_red"
        self.sleeve = None
        self.head = "turban"  # turban, scarf, cap, bare, veil
        self.head_color = "turban_white"
        self.beard = False
        self.hem = 0.14  # robe hem height; 0.55 for a tunic
        self.boots = "leather_dark"
        self.flare = 1.0
        self.hair = "hair_black"
        self.__dict__.update(kw)


def head(o, s):
    """The head, face and hair, with the nose on +z."""
    c = 1.665 * s
    m = sphere(0.105 * s, 8, 4, o.skin, ry=0.12 * s).move(0, c, 0.005 * s).bone("head")
    if not fine():
        # the farthest version: the head and hair alone
        if o.head in ("bare", "cap"):
            m += sphere(0.11 * s, 8, 4, o.hair, ry=0.085 * s).move(0, c + 0.045 * s, -0.01 * s).bone("head")
        return m
    m += block(0.035 * s, 0.05 * s, 0.05 * s, o.skin, taper=0.6).rotate(-70, 0, 0).move(0, c - 0.01 * s, 0.1 * s).bone("head")
    # the eyes as one dark band that reads from close up
    m += box(0, c + 0.02 * s, 0.09 * s, 0.1 * s, 0.016 * s, 0.025 * s, "eye").bone("head")
    if o.beard:
        beard_color = "hair_grey" if o.hair == "hair_grey" else "beard"
        m += lathe([(0.0, c - 0.17 * s), (0.06 * s, c - 0.12 * s), (0.095 * s, c - 0.06 * s)], 7, beard_color, squash=0.75).move(0, 0, 0.035 * s).bone("head")
    if o.head in ("bare", "cap"):
        m += sphere(0.11 * s, 8, 4, o.hair, ry=0.085 * s).move(0, c + 0.045 * s, -0.01 * s).bone("head")
    return m


def turban(color, s, tall=1.0):
    c = 1.665 * s
    prof = [(0.112, c + 0.02 * s), (0.132, c + 0.07 * s), (0.118, c + 0.13 * s * tall), (0.0, c + 0.165 * s * tall)]
    m = lathe([(r * s if i < len(prof) - 1 else 0.0, y) for i, (r, y) in enumerate(prof)], 8, color)
    # the wound fold across the front
    if fine():
        m += block(0.1 * s, 0.05 * s, 0.03 * s, color, taper=0.7).rotate(-20, 0, 0).move(0, c + 0.08 * s, 0.12 * s)
    return m.bone("head")


def headscarf(color, s):
    """A scarf over the head that falls to the shoulders."""
    c = 1.665 * s
    rings = [
        _ellipse_ring(9, 0.0001, 0.0001, c + 0.14 * s),
        _ellipse_ring(9, 0.095 * s, 0.1 * s, c + 0.11 * s, -0.01 * s),
        _ellipse_ring(9, 0.125 * s, 0.13 * s, c + 0.02 * s, -0.02 * s),
        _ellipse_ring(9, 0.13 * s, 0.13 * s, c - 0.08 * s, -0.02 * s),
        _ellipse_ring(9, 0.17 * s, 0.13 * s, c - 0.2 * s, -0.03 * s),
    ]
    # open the face: pull the front vertices of the middle rings back
    for r in rings[1:4]:
        for v in r:
            if v[2] > 0.06 * s and abs(v[0]) < 0.09 * s:
                v[2] = 0.06 * s
    m = loft(rings, color, cap_start=False, cap_end=True)
    return m.bone("head")


def veil(color, s):
    c = 1.665 * s
    rings = [_ellipse_ring(8, 0.112 * s, 0.118 * s, c - 0.13 * s, 0.005 * s), _ellipse_ring(8, 0.113 * s, 0.12 * s, c - 0.0 * s, 0.005 * s)]
    return loft(rings, color).bone("head")


def cap(color, s):
    c = 1.665 * s
    return lathe([(0.112 * s, c + 0.03 * s), (0.11 * s, c + 0.08 * s), (0.0, c + 0.125 * s)], 8, color).bone("head")


def helmet(s, color="steel", rim="iron_dark", nasal=True, wrap=None):
    """A pointed iron cap, optionally over a wound cloth and with a nose guard."""
    c = 1.665 * s
    m = lathe([(0.126 * s, c + 0.02 * s), (0.124 * s, c + 0.08 * s), (0.085 * s, c + 0.16 * s), (0.0, c + 0.25 * s)], 8, color)
    if not fine():
        return m.bone("head")
    m += loft([_ellipse_ring(8, 0.13 * s, 0.13 * s, c + 0.02 * s), _ellipse_ring(8, 0.13 * s, 0.13 * s, c + 0.05 * s)], rim, False, False)
    if nasal:
        m += box(0, c - 0.05 * s, 0.115 * s, 0.025 * s, 0.08 * s, 0.015 * s, rim)
    if wrap:
        m += lathe([(0.128 * s, c + 0.0 * s), (0.13 * s, c + 0.05 * s)], 9, wrap)
    # mail hanging from the rim over the nape
    m += loft([_ellipse_ring(8, 0.125 * s, 0.125 * s, c + 0.03 * s, -0.01 * s), _ellipse_ring(8, 0.15 * s, 0.14 * s, c - 0.14 * s, -0.03 * s)], "mail", cap_start=False, cap_end=False) if wrap is None else Mesh()
    return m.bone("head")


def neck(o, s):
    return cylinder(0.05 * s, 0.14 * s, 6, o.skin, y0=1.45 * s).bone("neck")


def torso(color, s, bulk=1.0, bust=False, sash=None):
    k = bulk
    rings_low = [
        _ellipse_ring(8, 0.155 * s * k, 0.11 * s * k, 0.94 * s),
        _ellipse_ring(8, 0.15 * s * k, 0.105 * s * k, 1.1 * s),
    ]
    rings_up = [
        _ellipse_ring(8, 0.15 * s * k, 0.105 * s * k, 1.1 * s),
        _ellipse_ring(8, 0.17 * s * k, 0.12 * s * k, 1.3 * s, 0.01 * s if bust else 0.0),
        _ellipse_ring(8, 0.2 * s * k, 0.115 * s * k, 1.42 * s),
        _ellipse_ring(8, 0.08 * s, 0.06 * s, 1.5 * s),
    ]
    m = loft(rings_low, color, cap_start=True, cap_end=False).bone("spine")
    m += loft(rings_up, color, cap_start=False, cap_end=True).bone("chest")
    if sash and fine():
        band = loft([_ellipse_ring(8, 0.163 * s * k, 0.118 * s * k, 0.96 * s), _ellipse_ring(8, 0.16 * s * k, 0.116 * s * k, 1.05 * s)], sash, False, False)
        m += band.bone("spine")
    return m


def skirt(color, s, hem, flare=1.0, n=10):
    top = 0.97 * s
    mid = (top + hem * s) / 2
    rings = [
        _ellipse_ring(n, 0.165 * s, 0.12 * s, top),
        _ellipse_ring(n, (0.19 + 0.04 * flare) * s, (0.14 + 0.03 * flare) * s, mid),
        _ellipse_ring(n, (0.2 + 0.08 * flare) * s, (0.16 + 0.06 * flare) * s, hem * s),
    ]
    m = loft(rings, color, cap_start=False, cap_end=True)
    return m.bone(skirt_weights(s))


def arm(o, side, s, sleeve_color, wide=False):
    sx = 1 if side == "L" else -1
    sh = np.array([0.19 * sx, 1.42, 0.0]) * s
    el = np.array([0.22 * sx, 1.15, 0.0]) * s
    wr = np.array([0.23 * sx, 0.9, 0.01]) * s
    up = tube([sh + np.array([0, 0.03 * s, 0]), el], [0.06 * s, 0.05 * s], 6, sleeve_color).bone("upper_arm." + side)
    cuff = 0.065 if wide else 0.045
    fore = tube([el, wr], [0.05 * s, cuff * s], 6, sleeve_color).bone("forearm." + side)
    if not fine():
        return up + fore
    hand = sphere(0.042 * s, 5, 3, o.skin, ry=0.055 * s).move(*(np.array([0.232 * sx, 0.845, 0.02]) * s)).bone("hand." + side)
    return up + fore + hand


def leg(o, side, s, show_upper, color):
    sx = 1 if side == "L" else -1
    hip = np.array([0.1 * sx, 0.92, 0.0]) * s
    knee = np.array([0.1 * sx, 0.5, 0.01]) * s
    ankle = np.array([0.1 * sx, 0.1, 0.0]) * s
    m = Mesh()
    if show_upper:
        m += tube([hip + np.array([0, 0.06 * s, 0]), knee], [0.085 * s, 0.065 * s], 6, color).bone("thigh." + side)
    m += tube([knee + np.array([0, 0.04 * s, 0]), ankle], [0.062 * s, 0.05 * s], 6, color if show_upper else o.boots).bone("shin." + side)
    m += block(0.085 * s, 0.08 * s, 0.22 * s, o.boots, taper=0.8).move(0.1 * sx * s, 0.0, 0.045 * s).bone("foot." + side)
    if show_upper and fine():
        # boot tops over the trousers
        m += cylinder(0.058 * s, 0.2 * s, 6, o.boots, y0=0.08 * s).move(0.1 * sx * s, 0, 0).bone("shin." + side)
    return m


def person(o, s=1.0, bulk=1.0, bust=False):
    """A whole clothed figure from an outfit."""
    legs_show = o.hem > 0.3
    m = head(o, s) + neck(o, s)
    m += torso(o.robe, s, bulk, bust, o.sash)
    m += skirt(o.robe, s, o.hem, o.flare)
    sleeve = o.sleeve or o.robe
    m += arm(o, "L", s, sleeve, wide=not legs_show) + arm(o, "R", s, sleeve, wide=not legs_show)
    for side in ("L", "R"):
        m += leg(o, side, s, legs_show, o.under or "robe_brown")
    if o.head == "turban":
        m += turban(o.head_color, s)
    elif o.head == "scarf":
        m += headscarf(o.head_color, s)
    elif o.head == "cap":
        m += cap(o.head_color, s)
    elif o.head == "veil":
        m += turban(o.head_color, s, 0.8) + veil(o.head_color, s)
    return m


def bold_heads(mesh, s, k=1.15):
    """Enlarges everything on the head bone a little, so that faces and headgear read from afar."""
    centre = np.array([0.0, 1.62 * s, 0.0])
    for p in mesh.polys:
        if p.skin == "head":
            p.verts = centre + (p.verts - centre) * k
    return mesh


# ---- worn over the body ---------------------------------------------------------------


def mail_shirt(s, color="mail", hem=0.6):
    top = [
        _ellipse_ring(8, 0.205 * s, 0.13 * s, 1.43 * s),
        _ellipse_ring(8, 0.18 * s, 0.13 * s, 1.3 * s),
        _ellipse_ring(8, 0.165 * s, 0.12 * s, 1.1 * s),
    ]
    m = loft(top, color, cap_start=False, cap_end=False).bone("chest")
    low = [
        _ellipse_ring(10, 0.17 * s, 0.125 * s, 1.02 * s),
        _ellipse_ring(10, 0.22 * s, 0.17 * s, hem * s),
    ]
    m += loft(low, color, cap_start=False, cap_end=False).bone(skirt_weights(s))
    if fine():
        m += lathe([(0.172 * s, 0.98 * s), (0.17 * s, 1.05 * s)], 10, "leather_dark", squash=0.75).bone("spine")
    return m


def shoulder_guards(s, color="mail"):
    m = Mesh()
    if not fine():
        return m
    for side, sx in (("L", 1), ("R", -1)):
        m += sphere(0.085 * s, 6, 3, color, ry=0.06 * s).move(0.2 * sx * s, 1.41 * s, 0).bone("upper_arm." + side)
    return m


def bracers(s, color="leather"):
    m = Mesh()
    for side, sx in (("L", 1), ("R", -1)):
        m += tube([np.array([0.222 * sx, 1.08, 0.0]) * s, np.array([0.23 * sx, 0.92, 0.01]) * s], [0.058 * s, 0.052 * s], 6, color).bone("forearm." + side)
    return m


def greaves(s, color="steel"):
    m = Mesh()
    for side, sx in (("L", 1), ("R", -1)):
        m += tube([np.array([0.1 * sx, 0.48, 0.03]) * s, np.array([0.1 * sx, 0.16, 0.02]) * s], [0.07 * s, 0.058 * s], 6, color).bone("shin." + side)
    return m


def boots(s, color="leather_dark"):
    m = Mesh()
    for side, sx in (("L", 1), ("R", -1)):
        m += block(0.1 * s, 0.1 * s, 0.24 * s, color, taper=0.8).move(0.1 * sx * s, 0.0, 0.045 * s).bone("foot." + side)
        if fine():
            m += cylinder(0.065 * s, 0.24 * s, 6, color, y0=0.06 * s).move(0.1 * sx * s, 0, 0).bone("shin." + side)
    return m


def cloak(s, color):
    rings = [
        _ellipse_ring(10, 0.21 * s, 0.14 * s, 1.46 * s, -0.01 * s),
        _ellipse_ring(10, 0.25 * s, 0.17 * s, 1.2 * s, -0.02 * s),
        _ellipse_ring(10, 0.28 * s, 0.2 * s, 0.5 * s, -0.03 * s),
    ]
    # open at the front: drop the ring points that face forward
    keep = [i for i, v in enumerate(rings[0]) if v[2] < 0.08 * s]
    rings = [r[keep] for r in rings]
    m = loft(rings, color, cap_start=False, cap_end=False, closed=False)
    # give it an inside face so it reads from both sides
    inner = loft([r * np.array([0.96, 1.0, 0.96]) for r in rings], color, cap_start=False, cap_end=False, closed=False)
    for p in inner.polys:
        p.verts = p.verts[::-1].copy()
    return (m + inner).bone(lambda v: {"chest": 1.0} if v[1] > 1.15 * s else skirt_weights(s)(v))


def quiver(s):
    m = tube([(0.08 * s, 1.05 * s, -0.16 * s), (-0.1 * s, 1.5 * s, -0.17 * s)], [0.05 * s, 0.055 * s], 6, "leather")
    for dx in (-0.02, 0.0, 0.02) if fine() else ():
        m += tube([(-0.1 * s + dx * s, 1.49 * s, -0.17 * s), (-0.12 * s + dx * s, 1.6 * s, -0.17 * s)], [0.012 * s, 0.02 * s], 3, "feather")
    return m.bone("chest")


def pack(s, color="sack"):
    m = block(0.34 * s, 0.42 * s, 0.2 * s, color, chamfer=0.05 * s, taper=0.9).move(0, 1.02 * s, -0.23 * s)
    m += tube([(-0.19 * s, 1.3 * s, -0.24 * s), (0.19 * s, 1.3 * s, -0.24 * s)], [0.06 * s, 0.06 * s], 6, "carpet_red")
    return m.bone("chest")
