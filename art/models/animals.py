"""Animals: wolf, gazelle and horse, each on its own four-legged skeleton."""

import math

import numpy as np

from kit import quadruped as q
from kit import token
from kit.mesh import Mesh, blade, block, cone, detail, fine, loft, sphere, tube
from kit.model import Model, posed


def _head(sk, b, color, snout, length, width, ears, ear_color=None, ear_len=0.08, drop=0.4):
    """A head as a tapering loft from the skull to the muzzle, pointing forward and down."""
    h = sk.head("head")
    d = np.array([0.0, -drop, 1.0])
    d /= np.linalg.norm(d)
    rings = []
    for k, (t, rx, ry) in enumerate([(-0.15, 0.6, 0.7), (0.2, 1.0, 1.0), (0.55, 0.75, 0.75), (1.0, 0.45, 0.45)]):
        c = h + d * length * t
        rings.append(q.vring(7, width * rx, width * ry, c[1], c[2]))
    m = loft(rings, color)
    tip = h + d * length
    m += sphere(width * 0.28, 5, 3, snout).move(*(tip + d * 0.01))
    for sx in (1, -1):
        if fine():
            m += sphere(width * 0.16, 4, 3, "eye").move(*(h + d * length * 0.3 + np.array([sx * width * 0.78, width * 0.35, 0])))
        if ears:
            base = h + np.array([sx * width * 0.55, width * 0.8, -width * 0.2])
            m += blade([base, base + np.array([sx * 0.02, ear_len, -0.02])], [width * 0.3, 0.0], (0, 0, 1), 0.012, ear_color or color)
    return m.bone("head")


def _neck(sk, b, color, r0, r1):
    c, h = sk.head("neck"), sk.head("head")
    return tube([c - np.array([0, 0.02, 0.06]), c, h], [r0, r0 * 0.9, r1], 7, color).bone("neck")


def _tail(sk, b, color, length, r, droop=0.6, brush=None):
    t = sk.head("tail")
    pts = [t, t + np.array([0, -length * droop * 0.35, -length * 0.35]), t + np.array([0, -length * droop, -length * (1.0 - droop * 0.55)])]
    m = tube(pts, [r, r * 0.8, r * 0.3 if not brush else r * 1.4], 5, color).bone("tail")
    return m


def wolf():
    b = q.Build(hip=0.5, half=0.38, width=0.09, girth=0.19, neck_up=0.17, neck_fwd=0.17, leg_r=0.038)
    sk = q.skeleton(b)
    m = q.torso(b, "wolf_grey", belly="wolf_pale")
    # a ruff of fur over the shoulders
    m += q.torso(b, "wolf_grey", profile=[(0.2, 0.9, 0.9, 0.15), (0.55, 1.2, 1.22, 0.12), (1.0, 1.0, 1.1, 0.2)]).bone("chest")
    m += _neck(sk, b, "wolf_grey", 0.12, 0.09)
    m += _head(sk, b, "wolf_grey", "eye", 0.3, 0.1, True, "wolf_grey", 0.13, drop=0.15)
    m += _tail(sk, b, "wolf_grey", 0.42, 0.05, 0.8, brush=True)
    for end, side in q.LEGS:
        m += q.leg(b, sk, end, side, "wolf_grey", "wolf_pale")
    model = Model("wolf", reach=0.3)
    model.skeleton = sk
    model.clips = q.clips(b, "bite")
    model.part("body", m)
    return model


def gazelle():
    b = q.Build(hip=0.72, half=0.3, width=0.075, girth=0.15, neck_up=0.32, neck_fwd=0.12, leg_r=0.022, head_len=0.2)
    sk = q.skeleton(b)
    m = q.torso(b, "gazelle_tan", belly="gazelle_belly")
    m += _neck(sk, b, "gazelle_tan", 0.07, 0.05)
    m += _head(sk, b, "gazelle_tan", "horn", 0.2, 0.065, True, "gazelle_tan", 0.1, drop=0.8)
    h = sk.head("head")
    for sx in (1, -1):
        base = h + np.array([sx * 0.03, 0.06, -0.02])
        m += tube([base, base + np.array([sx * 0.02, 0.14, -0.06]), base + np.array([sx * 0.015, 0.24, -0.04])], [0.014, 0.011, 0.002], 4, "horn").bone("head")
        # the dark side stripe that marks a gazelle
    m += _tail(sk, b, "gazelle_tan", 0.12, 0.025, 0.4)
    for end, side in q.LEGS:
        m += q.leg(b, sk, end, side, "gazelle_tan", "hoof")
    for p in m.polys:
        c = p.centroid()
        if p.color == "gazelle_tan" and abs(c[1] - (b.hip - 0.0)) < 0.03 and abs(c[2]) < b.half:
            p.color = "leather"
    model = Model("gazelle", reach=0.3)
    model.skeleton = sk
    model.clips = q.clips(b, "butt")
    model.part("body", m)
    return model


def _horse_body(b, sk, seat):
    """The horse with its saddle, cloth and bridle: it is always ridden or led."""
    m = q.torso(b, "horse_bay")
    m += _neck(sk, b, "horse_bay", 0.17, 0.12)
    m += _head(sk, b, "horse_bay", "horse_dark", 0.52, 0.11, True, "horse_bay", 0.12, drop=1.2)
    # mane along the top of the neck
    c, h = sk.head("neck"), sk.head("head")
    mane = []
    for t in np.linspace(0.0, 1.05, 5):
        mane.append(c + (h - c) * t + np.array([0, 0.14 - 0.05 * t, -0.06]))
    m += blade(mane, [0.02, 0.06, 0.06, 0.05, 0.0], (1, 0, 0), 0.03, "horse_dark").bone("neck")
    m += _tail(sk, b, "horse_dark", 0.75, 0.06, 1.0, brush=True)
    for end, side in q.LEGS:
        m += q.leg(b, sk, end, side, "horse_bay", "hoof", 1.0)
        ft = sk.head(f"{end}_foot.{side}")
        m += q.tube([ft + np.array([0, 0.1, 0]), ft], [b.leg_r * 0.8, b.leg_r * 0.9], 5, "horse_dark").bone(f"{end}_lower.{side}")
    cy = b.hip + b.girth * 0.3
    saddle = q.torso(b, "leather", profile=[(-0.3, 1.04, 1.04, 0.02), (0.25, 1.06, 1.06, 0.02)])
    keep = [p for p in saddle.polys if p.centroid()[1] > cy + b.girth * 0.3]
    m += Mesh(keep).bone("spine")
    m += block(0.18, 0.08, 0.1, "leather_dark", chamfer=0.02, taper=0.7).move(0, seat[1] - 0.05, seat[2] + 0.22).bone("spine")
    m += block(0.2, 0.06, 0.08, "leather_dark", chamfer=0.02, taper=0.8).move(0, seat[1] - 0.06, seat[2] - 0.22).bone("spine")
    cloth = q.torso(b, "cloth_red", profile=[(-0.4, 1.02, 1.02, 0.0), (0.35, 1.03, 1.03, 0.0)])
    m += Mesh([p for p in cloth.polys if cy - b.girth * 0.6 < p.centroid()[1] < cy + b.girth * 0.3]).bone("spine")
    # the stirrups, which the farthest version goes without
    for sx in (1, -1) if fine() else ():
        m += q.tube([seat + np.array([sx * 0.3, -0.05, 0.0]), seat + np.array([sx * 0.34, -0.55, 0.02])], [0.008, 0.008], 3, "leather_dark").bone("spine")
        m += block(0.08, 0.02, 0.08, "steel").move(sx * 0.34, seat[1] - 0.6, seat[2] + 0.02).bone("spine")
    return m


def horse():
    b = q.Build(hip=0.92, half=0.55, width=0.15, girth=0.34, neck_up=0.5, neck_fwd=0.32, leg_r=0.062, head_len=0.5)
    sk = q.skeleton(b)
    seat = np.array([0.0, b.hip + b.girth * 1.3 + 0.06, -0.04])
    sk.add("mount", "spine", seat)
    m = _horse_body(b, sk, seat)
    with detail(0.55):
        far = _horse_body(b, sk, seat)
    with detail(0.3):
        farthest = _horse_body(b, sk, seat)
    cy = b.hip + b.girth * 0.3
    model = Model("horse", reach=0.45)
    model.skeleton = sk
    model.clips = q.clips(b, None, extra=("neigh",))
    model.part("body", m)
    model.part("body_far", far)
    model.part("body_far2", token.single_bone(farthest))
    # furthest off and in its shadow, a horse of a few dozen triangles
    model.part("body_far3", token.beast(m, b, {n: sk.head(n) for n in sk.names}, drop=1.2))
    # barding the hero may buy: a cloth and a mail caparison, shown one at a time
    bard_cloth = q.torso(b, "lapis", profile=[(-1.1, 1.07, 1.07, 0.0), (-0.3, 1.08, 1.08, -0.05), (0.5, 1.12, 1.14, 0.0), (1.0, 0.95, 1.06, 0.15)])
    model.part("barding_cloth", Mesh([p for p in bard_cloth.polys if p.centroid()[1] > cy - b.girth * 0.75]).bone(q.body_weights(b)), occluders=m)
    bard_mail = q.torso(b, "mail", profile=[(-1.1, 1.07, 1.07, 0.0), (-0.3, 1.08, 1.08, -0.05), (0.5, 1.12, 1.14, 0.0), (1.0, 0.95, 1.06, 0.15)])
    model.part("barding_mail", Mesh([p for p in bard_mail.polys if p.centroid()[1] > cy - b.girth * 0.8]).bone(q.body_weights(b)), occluders=m)
    model.extras = {"shown": ["body"]}
    return model


def carcass(animal):
    """The fallen animal as a still node to butcher, in the last pose of its death clip."""
    death = next(c for c in animal.clips if c.name == "death")
    body = next(mesh for name, mesh, _, _, _ in animal.parts if name == "body")
    still = posed(body, animal.skeleton, death.pose(1.0))
    m = Model(animal.name + "_carcass", reach=0.3)
    m.part(animal.name + "_carcass", still)
    return m


def build():
    animals = [wolf(), gazelle(), horse()]
    return animals + [carcass(animals[1]), carcass(animals[0])]
