"""Four-legged animals: a skeleton built from a few measures, a body kit and the gait clips.

The animal faces +z. Bones: root, pelvis, spine, chest, neck, head, tail and
for each leg (front/back, L/R) upper, lower and foot.
"""

import math

import numpy as np

from .humanoid import _c, _ease, _keys, _s
from .mesh import Mesh, loft, sides, tube
from .model import Clip, Skeleton

LEGS = [("front", "L"), ("front", "R"), ("back", "L"), ("back", "R")]


class Build:
    """The measures of one animal, in metres."""

    def __init__(self, **kw):
        self.hip = 0.5  # height of the hip and shoulder joints
        self.half = 0.35  # half the distance from hip to shoulder
        self.width = 0.09  # half the distance between left and right legs
        self.girth = 0.16  # body radius
        self.neck_up = 0.22
        self.neck_fwd = 0.18
        self.head_len = 0.25
        self.leg_r = 0.04
        self.tail = 0.35
        self.__dict__.update(kw)


def skeleton(b):
    sk = Skeleton()
    sk.add("root", None, (0, 0, 0))
    sk.add("pelvis", "root", (0, b.hip + b.girth * 0.3, -b.half))
    sk.add("spine", "pelvis", (0, b.hip + b.girth * 0.3, 0))
    sk.add("chest", "spine", (0, b.hip + b.girth * 0.3, b.half * 0.8))
    sk.add("neck", "chest", (0, b.hip + b.girth * 0.6, b.half + 0.05))
    sk.add("head", "neck", (0, b.hip + b.girth * 0.6 + b.neck_up, b.half + 0.05 + b.neck_fwd))
    sk.add("tail", "pelvis", (0, b.hip + b.girth * 0.7, -b.half - b.girth * 0.8))
    for end, side in LEGS:
        x = b.width if side == "L" else -b.width
        z = b.half * 0.95 if end == "front" else -b.half * 0.95
        parent = "chest" if end == "front" else "pelvis"
        sk.add(f"{end}_upper.{side}", parent, (x, b.hip, z))
        sk.add(f"{end}_lower.{side}", f"{end}_upper.{side}", (x, b.hip * 0.52, z + (0.0 if end == "front" else -0.02)))
        sk.add(f"{end}_foot.{side}", f"{end}_lower.{side}", (x, b.hip * 0.12, z))
    return sk


def body_weights(b):
    def weights(v):
        z = v[2]
        t = (z + b.half) / (2 * b.half * 0.9)
        t = min(1.0, max(0.0, t))
        w = {}
        if t < 0.5:
            w["pelvis"] = 1.0 - t * 2
            w["spine"] = t * 2
        else:
            w["spine"] = 2 - t * 2
            w["chest"] = t * 2 - 1
        return {k: x for k, x in w.items() if x > 1e-4}

    return weights


def vring(n, rx, ry, cy, z, cx=0.0):
    n = sides(n)
    out = []
    for i in range(n):
        a = math.pi / n + 2 * math.pi * i / n
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a), z))
    return np.array(out)


def torso(b, color, belly=None, profile=None):
    """The barrel of the body as rings along z: (z, radius x, radius y, centre y) relative to the build."""
    cy = b.hip + b.girth * 0.3
    profile = profile or [(-1.25, 0.45, 0.5, 0.05), (-1.0, 0.9, 0.95, 0.0), (-0.3, 1.0, 1.0, -0.05), (0.5, 1.05, 1.08, 0.0), (1.05, 0.85, 1.0, 0.15), (1.3, 0.4, 0.5, 0.35)]
    rings = [vring(10, b.girth * rx, b.girth * ry, cy + b.girth * dy, b.half * z) for z, rx, ry, dy in profile]
    m = loft(rings, color)
    if belly:
        for p in m.polys:
            c = p.centroid()
            if c[1] < cy - b.girth * 0.55:
                p.color = belly
    return m.bone(body_weights(b))


def leg(b, sk, end, side, color, hoof, thick=1.0):
    up, lo, ft = (sk.head(f"{end}_{k}.{side}") for k in ("upper", "lower", "foot"))
    r = b.leg_r * thick
    top = up + np.array([0, b.girth * 0.5, 0.0])
    m = tube([top, up, lo], [r * 1.8, r * 1.5, r * 0.95], 6, color).bone(f"{end}_upper.{side}")
    m += tube([lo, ft], [r * 0.95, r * 0.7], 5, color).bone(f"{end}_lower.{side}")
    m += tube([ft, ft + np.array([0, -b.hip * 0.12 + 0.005, 0.02])], [r * 0.75, r * 0.9], 5, hoof).bone(f"{end}_foot.{side}")
    return m


def clips(b, attack="bite", extra=()):
    S = b.hip

    def gait(t, amp, knee, phases, bob, lean=0.0):
        p = {}
        for end, side in LEGS:
            ph = phases[(end, side)]
            s, c = _s(t, 1, ph), _c(t, 1, ph)
            p[f"{end}_upper.{side}"] = (-amp * s, 0, 0)
            flex = knee * max(0.0, c) ** 1.5
            p[f"{end}_lower.{side}"] = ((flex if end == "front" else -flex * 0.8), 0, 0)
            p[f"{end}_foot.{side}"] = ((flex * 0.6 if end == "front" else flex * 0.9), 0, 0)
        p["pelvis@"] = (0, S * bob * (math.cos(4 * math.pi * t) - 1) / 2, 0)
        p["pelvis"] = (lean + 2 * _s(t, 2), 0, 0)
        p["neck"] = (3 * _s(t, 2), 0, 0)
        p["tail"] = (0, 10 * _s(t), 0)
        return p

    walk_ph = {("back", "L"): 0.0, ("front", "L"): 0.25, ("back", "R"): 0.5, ("front", "R"): 0.75}
    run_ph = {("back", "L"): 0.0, ("back", "R"): 0.1, ("front", "L"): 0.5, ("front", "R"): 0.6}

    def idle(t):
        return {
            "neck": (4 * _s(t), 12 * _s(t, 1, 0.3) * max(0.0, _s(t, 1, 0.3)), 0),
            "head": (-5 * _s(t, 2), 0, 0),
            "tail": (0, 14 * _s(t, 2), 0),
            "spine": (1.0 * _s(t), 0, 0),
        }

    def walk(t):
        return gait(t, 20, 45, walk_ph, 0.02)

    def run(t):
        p = gait(t, 38, 80, run_ph, 0.07)
        p["pelvis"] = (8 * _s(t), 0, 0)
        p["chest"] = (-8 * _s(t), 0, 0)
        p["neck"] = (12 - 6 * _s(t), 0, 0)
        p["tail"] = (-20, 6 * _s(t), 0)
        return p

    def bite(t):
        k = _keys(t, [(0.0, 0.0), (0.3, -0.5), (0.5, 1.0), (0.65, 1.0), (1.0, 0.0)])
        return {
            "pelvis@": (0, -S * 0.08 * abs(k), S * 0.25 * max(0.0, k)),
            "pelvis": (-6 * k, 0, 0),
            "neck": (30 * k, 0, 0),
            "head": (-20 * k, 0, 0),
            "back_upper.L": (20 * k, 0, 0),
            "back_upper.R": (20 * k, 0, 0),
            "front_upper.L": (-35 * max(0.0, k), 0, 0),
            "front_upper.R": (-30 * max(0.0, k), 0, 0),
            "front_lower.L": (50 * max(0.0, k), 0, 0),
            "tail": (-25 * k, 0, 0),
        }

    def butt(t):
        k = _keys(t, [(0.0, 0.0), (0.3, -0.6), (0.5, 1.0), (0.6, 1.0), (1.0, 0.0)])
        return {
            "pelvis@": (0, 0, S * 0.2 * max(0.0, k)),
            "neck": (50 * k, 0, 0),
            "head": (25 * k, 0, 0),
            "back_upper.L": (15 * k, 0, 0),
            "back_upper.R": (15 * k, 0, 0),
        }

    def rear(t):
        k = _keys(t, [(0.0, 0.0), (0.35, 1.0), (0.7, 1.0), (1.0, 0.0)])
        shake = _s(t, 4) * k
        return {
            "pelvis": (-32 * k, 0, 0),
            "back_upper.L": (30 * k, 0, 0),
            "back_upper.R": (30 * k, 0, 0),
            "back_lower.L": (-10 * k, 0, 0),
            "back_lower.R": (-10 * k, 0, 0),
            "front_upper.L": (-40 * k + 15 * shake, 0, 0),
            "front_upper.R": (-50 * k - 15 * shake, 0, 0),
            "front_lower.L": (80 * k, 0, 0),
            "front_lower.R": (90 * k, 0, 0),
            "neck": (-20 * k, 0, 0),
            "head": (25 * k + 6 * shake, 0, 0),
            "tail": (-20 * k, 0, 0),
            "pelvis@": (0, S * 0.06 * k, -S * 0.2 * k),
        }

    def death(t):
        fall = _keys(t, [(0.0, 0.0), (0.2, 0.1), (0.75, 1.0), (1.0, 1.0)])
        buckle = _keys(t, [(0.0, 0.0), (0.3, 1.0), (0.8, 0.2), (1.0, 0.2)])
        p = {"pelvis": (0, 0, 88 * fall), "pelvis@": (-S * 0.1 * fall, -(b.hip + b.girth * 0.3 - b.girth * 0.95) * fall - S * 0.15 * buckle * (1 - fall), 0)}
        for end, side in LEGS:
            p[f"{end}_upper.{side}"] = ((-20 if end == "front" else 20) * fall, 0, 0)
            p[f"{end}_lower.{side}"] = ((60 if end == "front" else -50) * buckle, 0, 0)
        p["neck"] = (-25 * fall, 0, 0)
        p["head"] = (20 * fall, 0, 0)
        p["tail"] = (0, -20 * fall, 0)
        return p

    def damaged(t):
        k = _keys(t, [(0.0, 0.0), (0.2, 1.0), (1.0, 0.0)])
        return {
            "pelvis@": (0, -S * 0.04 * k, -S * 0.06 * k),
            "spine": (0, 0, 6 * k),
            "neck": (-18 * k, 14 * k, 0),
            "head": (-10 * k, 0, 0),
            "tail": (-25 * k, 0, 0),
            "front_upper.L": (-10 * k, 0, 0),
            "back_upper.R": (12 * k, 0, 0),
        }

    out = [Clip("idle", 3.0, idle, fps=8), Clip("walk", 1.2, walk), Clip("run", 0.6, run, fps=18)]
    if attack == "bite":
        out.append(Clip("attack", 0.8, bite, fps=18, events={"hit": 0.5}))
    elif attack == "butt":
        out.append(Clip("attack", 0.9, butt, fps=18, events={"hit": 0.5}))
    if "neigh" in extra:
        out.append(Clip("neigh", 1.8, rear, fps=15))
    out.append(Clip("damaged", 0.45, damaged, loop=False, fps=18))
    out.append(Clip("death", 1.4, death, loop=False, fps=15))
    return out
