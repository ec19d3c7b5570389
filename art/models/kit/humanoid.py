"""The one skeleton that every person in Vessaro shares, and its clips.

The figure faces +z, its left hand is on +x. Heights are for a grown man; a
woman or a child is the same skeleton scaled.
"""

import math

from .model import Clip, Skeleton

BONES = [
    ("root", None, (0.0, 0.0, 0.0)),
    ("hips", "root", (0.0, 0.95, 0.0)),
    ("spine", "hips", (0.0, 1.06, 0.0)),
    ("chest", "spine", (0.0, 1.24, 0.0)),
    ("neck", "chest", (0.0, 1.47, 0.0)),
    ("head", "neck", (0.0, 1.56, 0.0)),
    ("upper_arm.L", "chest", (0.19, 1.42, 0.0)),
    ("forearm.L", "upper_arm.L", (0.22, 1.15, 0.0)),
    ("hand.L", "forearm.L", (0.23, 0.86, 0.02)),
    ("upper_arm.R", "chest", (-0.19, 1.42, 0.0)),
    ("forearm.R", "upper_arm.R", (-0.22, 1.15, 0.0)),
    ("hand.R", "forearm.R", (-0.23, 0.86, 0.02)),
    ("thigh.L", "hips", (0.1, 0.92, 0.0)),
    ("shin.L", "thigh.L", (0.1, 0.5, 0.0)),
    ("foot.L", "shin.L", (0.1, 0.08, 0.0)),
    ("thigh.R", "hips", (-0.1, 0.92, 0.0)),
    ("shin.R", "thigh.R", (-0.1, 0.5, 0.0)),
    ("foot.R", "shin.R", (-0.1, 0.08, 0.0)),
    ("carry", "chest", (0.0, 1.42, -0.2)),
]


def skeleton(scale=1.0):
    sk = Skeleton()
    for name, parent, (x, y, z) in BONES:
        sk.add(name, parent, (x * scale, y * scale, z * scale))
    return sk


# --- pose helpers -------------------------------------------------------------------


def _s(t, k=1.0, phase=0.0):
    return math.sin(2 * math.pi * (k * t + phase))


def _c(t, k=1.0, phase=0.0):
    return math.cos(2 * math.pi * (k * t + phase))


def _ease(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def _keys(t, keys):
    """Interpolates a list of (time, value) smoothly; values are tuples or numbers."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            f = _ease((t - t0) / (t1 - t0)) if t1 > t0 else 1.0
            if isinstance(v0, tuple):
                return tuple(a + (b - a) * f for a, b in zip(v0, v1))
            return v0 + (v1 - v0) * f
    return keys[-1][1]


def _arms_rest():
    # arms hang a little away from the body in the bind pose already
    return {}


def _legs_walk(t, stride, knee, lift=0.0):
    pose = {}
    for side, ph in (("L", 0.0), ("R", 0.5)):
        s = _s(t, 1, ph)
        c = _c(t, 1, ph)
        thigh = -stride * s - lift
        shin = knee * max(0.0, c) ** 1.5 + 6 + lift * 1.5
        pose["thigh." + side] = (thigh, 0, 0)
        pose["shin." + side] = (shin, 0, 0)
        pose["foot." + side] = (-(thigh + shin) * 0.6 + 4 * s, 0, 0)
    return pose


def _arms_swing(t, swing, elbow, spread=4):
    pose = {}
    for side, ph, sgn in (("L", 0.5, 1), ("R", 0.0, -1)):
        s = _s(t, 1, ph)
        pose["upper_arm." + side] = (-swing * s, 0, sgn * spread)
        pose["forearm." + side] = (-elbow - swing * 0.4 * max(0.0, s), 0, 0)
    return pose


# --- the clips ----------------------------------------------------------------------


def clips(scale=1.0):
    S = scale

    def idle(t):
        b = _s(t)
        return {
            "chest": (1.5 * b, 0, 0),
            "head": (2 * _s(t, 1, 0.2), 8 * _s(t, 1, 0.1) * max(0.0, _s(t, 1, 0.1)), 0),
            "upper_arm.L": (2 * b, 0, 4),
            "upper_arm.R": (2 * b, 0, -4),
            "forearm.L": (-8, 0, 0),
            "forearm.R": (-8, 0, 0),
            # whatever is held stands up before the figure, not out at the viewer
            "hand.L": (-70, 0, 0),
            "hand.R": (-70, 0, 0),
            "hips@": (0, -0.004 * S * (1 + b), 0),
        }

    def walk(t):
        p = _legs_walk(t, 24, 42)
        p.update(_arms_swing(t, 20, 12))
        p["hips"] = (0, 5 * _s(t), 0)
        p["chest"] = (3, -8 * _s(t), 0)
        p["hand.L"] = (-60, 0, 0)
        p["hand.R"] = (-60, 0, 0)
        p["hips@"] = (0, S * (0.03 * (math.cos(4 * math.pi * t) - 1) / 2), 0)
        return p

    def run(t):
        p = _legs_walk(t, 42, 85, lift=6)
        p.update(_arms_swing(t, 38, 75, 8))
        p["spine"] = (12, 0, 0)
        p["hips"] = (0, 7 * _s(t), 0)
        p["chest"] = (0, -10 * _s(t), 0)
        p["head"] = (-8, 0, 0)
        p["hand.L"] = (-20, 0, 0)
        p["hand.R"] = (-20, 0, 0)
        p["hips@"] = (0, S * (0.05 * (math.cos(4 * math.pi * t) - 1) / 2 - 0.03), 0)
        return p

    def carry(t):
        p = _legs_walk(t, 18, 36)
        p["spine"] = (12, 0, 0)
        p["head"] = (-8, 0, 0)
        # both hands on the straps before the chest
        for side, sgn in (("L", 1), ("R", -1)):
            p["upper_arm." + side] = (-18 + 3 * _s(t), 0, sgn * 8)
            p["forearm." + side] = (-85, 0, -sgn * 25)
            p["hand." + side] = (0, 0, sgn * 10)
        p["hips@"] = (0, S * (0.025 * (math.cos(4 * math.pi * t) - 1) / 2 - 0.01), 0)
        return p

    def two_hand_swing(t, high, low, lean_hit, knees, hit_at):
        # wind up slowly, strike fast, recover
        arm = _keys(t, [(0.0, low + 30), (hit_at - 0.25, high), (hit_at, low), (hit_at + 0.15, low + 8), (1.0, low + 30)])
        spine = _keys(t, [(0.0, lean_hit * 0.3), (hit_at - 0.25, -8), (hit_at, lean_hit), (1.0, lean_hit * 0.3)])
        wrist = _keys(t, [(0.0, 0), (hit_at - 0.25, -30), (hit_at, 25), (1.0, 0)])
        p = {
            "spine": (spine, 0, 0),
            "chest": (spine * 0.3, 0, 0),
            "upper_arm.R": (arm, 0, 6),
            "forearm.R": (-20, 0, 0),
            "hand.R": (wrist, 0, 0),
            "upper_arm.L": (arm + 6, 0, -14),
            "forearm.L": (-34, 0, 0),
            "hand.L": (wrist, 0, 0),
            "thigh.L": (-18 - knees, 0, 3),
            "shin.L": (20 + knees * 1.5, 0, 0),
            "foot.L": (-2 - knees * 0.5, 0, 0),
            "thigh.R": (12 - knees, 0, -3),
            "shin.R": (8 + knees * 1.5, 0, 0),
            "foot.R": (-20 - knees * 0.5, 0, 0),
            "hips@": (0, -S * (0.03 + knees * 0.004), 0),
        }
        return p

    def chop(t):
        return two_hand_swing(t, -175, -62, 22, 4, 0.55)

    def mine(t):
        return two_hand_swing(t, -170, -38, 38, 10, 0.55)

    def build(t):
        k = t * 2 % 1.0
        arm = _keys(k, [(0.0, -70), (0.45, -125), (0.62, -55), (1.0, -70)])
        wrist = _keys(k, [(0.0, 0), (0.45, -40), (0.62, 20), (1.0, 0)])
        return {
            "spine": (26, 0, 0),
            "head": (10, 0, 0),
            "upper_arm.R": (arm, 0, -14),
            "forearm.R": (-30, 0, 0),
            "hand.R": (wrist, 0, 0),
            "upper_arm.L": (-45, 0, 12),
            "forearm.L": (-40, 0, 0),
            "thigh.L": (-50, 0, 5),
            "shin.L": (80, 0, 0),
            "foot.L": (-30, 0, 0),
            "thigh.R": (-10, 0, -5),
            "shin.R": (95, 0, 0),
            "foot.R": (-60, 0, 0),
            "hips@": (0, -S * 0.2, 0),
        }

    def gather(t):
        reach_r = _keys(t, [(0.0, -30), (0.25, -75), (0.5, -40), (1.0, -30)])
        reach_l = _keys(t, [(0.0, -40), (0.5, -40), (0.75, -75), (1.0, -40)])
        return {
            "spine": (42 + 4 * _s(t, 2), 0, 0),
            "chest": (10, 5 * _s(t), 0),
            "head": (-12, 0, 0),
            "upper_arm.R": (reach_r, 0, -8),
            "forearm.R": (-15, 0, 0),
            "upper_arm.L": (reach_l, 0, 8),
            "forearm.L": (-15, 0, 0),
            "thigh.L": (-28, 0, 8),
            "shin.L": (40, 0, 0),
            "foot.L": (-12, 0, 0),
            "thigh.R": (-28, 0, -8),
            "shin.R": (40, 0, 0),
            "foot.R": (-12, 0, 0),
            "hips@": (0, -S * 0.09, -S * 0.06),
        }

    def reap(t):
        # crouched in the stalks: the left hand grasps a handful, the sickle sweeps through it
        # from the right, and the cut handful is laid down on the left
        sweep = _keys(t, [(0.0, -40), (0.28, -55), (0.42, 35), (0.6, 28), (1.0, -40)])
        lay = _keys(t, [(0.0, 0.0), (0.45, 0.0), (0.62, 1.0), (0.8, 1.0), (1.0, 0.0)])
        twist = _keys(t, [(0.0, -12), (0.28, -18), (0.42, 14), (1.0, -12)])
        return {
            "spine": (20, twist * 0.5, 0),
            "chest": (4, twist * 0.5, 0),
            "head": (-16, 0, 0),
            "upper_arm.R": (-42, sweep, -8),
            "forearm.R": (-30, 0, 0),
            "hand.R": (-45, 0, 0),
            "upper_arm.L": (-36 + 20 * lay, 0, -8 + 38 * lay),
            "forearm.L": (-20 - 30 * lay, 0, 0),
            "hand.L": (-30, 0, 0),
            "thigh.L": (-62, 0, 10),
            "shin.L": (86, 0, 0),
            "foot.L": (-24, 0, 0),
            "thigh.R": (-34, 0, -8),
            "shin.R": (84, 0, 0),
            "foot.R": (-50, 0, 0),
            "hips@": (0, -S * 0.24, -S * 0.1),
        }

    def pick(t):
        # fruit picked overhead, one hand after the other, into the crook of the arms
        right = _keys(t, [(0.0, -60), (0.3, -158), (0.42, -150), (0.6, -70), (1.0, -60)])
        left = _keys(t, [(0.0, -140), (0.2, -95), (0.5, -70), (0.8, -155), (0.92, -148), (1.0, -140)])
        rise = _keys(t, [(0.0, 0.5), (0.3, 1.0), (0.5, 0.2), (0.8, 1.0), (1.0, 0.5)])
        return {
            "spine": (-4 * rise, 0, 0),
            "chest": (-6 * rise, 4 * _s(t), 0),
            "head": (-28, 0, 0),
            "upper_arm.R": (right, 0, -10),
            "forearm.R": (-30 + 20 * (right + 60) / -98, 0, 0),
            "hand.R": (-20, 0, 0),
            "upper_arm.L": (left, 0, 10),
            "forearm.L": (-30 + 20 * (left + 60) / -98, 0, 0),
            "hand.L": (-20, 0, 0),
            "foot.L": (-14 * rise, 0, 0),
            "foot.R": (-14 * rise, 0, 0),
            "hips@": (0, S * 0.03 * rise, 0),
        }

    def draw_water(t):
        # down on one knee at the water: a jar dipped with both hands, filled, lifted and set by
        dip = _keys(t, [(0.0, 0.0), (0.3, 1.0), (0.5, 1.0), (0.75, 0.0), (1.0, 0.0)])
        lift = _keys(t, [(0.0, 0.3), (0.3, 0.0), (0.55, 0.0), (0.78, 1.0), (0.9, 1.0), (1.0, 0.3)])
        arms = -40 - 30 * dip + 10 * lift
        return {
            "spine": (30 + 26 * dip - 14 * lift, 0, 0),
            "chest": (6 * dip, 0, 0),
            "head": (-10 - 10 * lift, 0, 0),
            "upper_arm.L": (arms, 0, 12),
            "upper_arm.R": (arms, 0, -12),
            "forearm.L": (-40 + 30 * dip - 50 * lift, 0, -24),
            "forearm.R": (-40 + 30 * dip - 50 * lift, 0, 24),
            "hand.L": (-20, 0, -10),
            "hand.R": (-20, 0, 10),
            "thigh.L": (-84, 0, 8),
            "shin.L": (86, 0, 0),
            "foot.L": (0, 0, 0),
            "thigh.R": (-4, 0, -6),
            "shin.R": (92, 0, 0),
            "foot.R": (-70, 0, 0),
            "hips@": (0, -S * 0.42, -S * 0.08),
        }

    def work(t):
        # busy hands at a bench: kneading, weaving, writing, sorting
        left = _s(t, 2)
        right = _s(t, 2, 0.5)
        return {
            "spine": (14, 0, 0),
            "head": (18, 6 * _s(t), 0),
            "upper_arm.L": (-30 + 8 * left, 0, 10),
            "forearm.L": (-55 + 12 * left, 0, -18),
            "upper_arm.R": (-30 + 8 * right, 0, -10),
            "forearm.R": (-55 + 12 * right, 0, 18),
            "hand.L": (10 * left, 0, 0),
            "hand.R": (10 * right, 0, 0),
            "hips@": (0, -0.01 * S, 0),
        }

    def eat(t):
        k = t * 2 % 1.0
        lift = _keys(k, [(0.0, -30), (0.35, -62), (0.65, -62), (1.0, -30)])
        bend = _keys(k, [(0.0, -70), (0.35, -118), (0.65, -118), (1.0, -70)])
        chew = _keys(k, [(0.0, 0), (0.4, 6), (0.55, 2), (0.7, 6), (1.0, 0)])
        return {
            "upper_arm.R": (lift, 0, -18),
            "forearm.R": (bend, 0, 22),
            "upper_arm.L": (-25, 0, 10),
            "forearm.L": (-70, 0, -10),
            "head": (chew, 0, 0),
            "spine": (6, 0, 0),
        }

    def drink(t):
        lift = _keys(t, [(0.0, -30), (0.25, -70), (0.75, -78), (1.0, -30)])
        bend = _keys(t, [(0.0, -60), (0.25, -110), (0.75, -118), (1.0, -60)])
        tilt = _keys(t, [(0.0, 0), (0.3, -22), (0.75, -26), (1.0, 0)])
        return {
            "upper_arm.R": (lift, 0, -12),
            "forearm.R": (bend, 0, 24),
            "upper_arm.L": (lift, 0, 12),
            "forearm.L": (bend, 0, -24),
            "head": (tilt, 0, 0),
            "neck": (tilt * 0.4, 0, 0),
            "spine": (tilt * -0.2, 0, 0),
        }

    def lying(breath):
        return {
            "hips": (-90, 0, 0),
            "hips@": (0, -S * 0.735, 0),
            "chest": (1.5 * breath, 0, 0),
            "head": (12, 0, 0),
            "upper_arm.L": (0, 0, 10),
            "upper_arm.R": (0, 0, -10),
            "forearm.L": (-25, 0, 0),
            "forearm.R": (-25, 0, 0),
            "thigh.L": (-4, 0, 4),
            "thigh.R": (0, 0, -4),
            "shin.L": (10, 0, 0),
            "shin.R": (4, 0, 0),
            "foot.L": (-60, 0, 0),
            "foot.R": (-60, 0, 0),
        }

    def sleep(t):
        return lying(_s(t))

    def strike(t):
        arm = _keys(t, [(0.0, -40), (0.3, -160), (0.5, -50), (0.7, -35), (1.0, -40)])
        side = _keys(t, [(0.0, -10), (0.3, -35), (0.5, 15), (1.0, -10)])
        twist = _keys(t, [(0.0, 0), (0.3, 22), (0.5, -22), (1.0, 0)])
        return {
            "hips": (0, twist * 0.4, 0),
            "spine": (_keys(t, [(0.0, 4), (0.3, -6), (0.5, 18), (1.0, 4)]), twist * 0.5, 0),
            "chest": (0, twist * 0.5, 0),
            "upper_arm.R": (arm, 0, side),
            "forearm.R": (_keys(t, [(0.0, -40), (0.3, -70), (0.5, -10), (1.0, -40)]), 0, 0),
            "hand.R": (_keys(t, [(0.0, 0), (0.3, -30), (0.5, 25), (1.0, 0)]), 0, 0),
            "upper_arm.L": (-50, 0, 20),
            "forearm.L": (-70, 0, 0),
            "thigh.L": (-26, 0, 4),
            "shin.L": (26, 0, 0),
            "thigh.R": (14, 0, -4),
            "shin.R": (12, 0, 0),
            "foot.R": (-22, 0, 0),
            "hips@": (0, -S * 0.05, 0),
        }

    def stab(t):
        push = _keys(t, [(0.0, 0.0), (0.3, -0.35), (0.5, 1.0), (0.7, 1.0), (1.0, 0.0)])
        upper, fore = -40 - 35 * push, -85 + 70 * push
        return {
            "spine": (8 + 10 * push, 0, 0),
            "upper_arm.R": (upper, 0, -22 + 12 * push),
            "forearm.R": (fore, 0, 0),
            # the wrist keeps the shaft level through the thrust
            "hand.R": (-(upper + fore) - (8 + 10 * push) + 4, 0, 0),
            "upper_arm.L": (-45 - 25 * push, 0, -10),
            "forearm.L": (-60 + 30 * push, 0, 0),
            "thigh.L": (-25 - 12 * push, 0, 4),
            "shin.L": (25 + 10 * push, 0, 0),
            "foot.L": (0, 0, 0),
            "thigh.R": (14 + 10 * push, 0, -4),
            "shin.R": (10, 0, 0),
            "foot.R": (-24 - 10 * push, 0, 0),
            "hips@": (0, -S * (0.05 + 0.03 * push), S * 0.08 * push),
        }

    def shoot(t):
        draw = _keys(t, [(0.0, 0.0), (0.15, 0.0), (0.55, 1.0), (0.7, 1.0), (0.72, 0.0), (1.0, 0.0)])
        raise_ = _keys(t, [(0.0, 0.5), (0.12, 1.0), (0.85, 1.0), (1.0, 0.5)])
        return {
            "hips": (0, 25, 0),
            "chest": (0, -25, 0),
            "upper_arm.L": (-88 * raise_, 0, 4),
            "forearm.L": (-4, 0, 0),
            "hand.L": (0, 0, 0),
            "upper_arm.R": (-88 * raise_, 0, -8 - 18 * draw),
            "forearm.R": (-8 * (1 - draw), 0, 150 * draw + 20 * (1 - draw)),
            "head": (0, 10, 0),
            "thigh.L": (-10, 0, 8),
            "thigh.R": (8, 0, -8),
            "shin.L": (6, 0, 0),
            "shin.R": (6, 0, 0),
        }

    def throw(t):
        arm = _keys(t, [(0.0, -60), (0.4, -170), (0.55, -60), (0.75, -35), (1.0, -60)])
        return {
            "hips": (0, _keys(t, [(0.0, 0), (0.4, 25), (0.55, -15), (1.0, 0)]), 0),
            "spine": (_keys(t, [(0.0, 0), (0.4, -12), (0.55, 22), (1.0, 0)]), 0, 0),
            "upper_arm.R": (arm, 0, -15),
            "forearm.R": (_keys(t, [(0.0, -60), (0.4, -70), (0.55, -5), (1.0, -60)]), 0, 0),
            "upper_arm.L": (_keys(t, [(0.0, -50), (0.4, -80), (0.55, -20), (1.0, -50)]), 0, 18),
            "forearm.L": (-30, 0, 0),
            "thigh.L": (-28, 0, 4),
            "shin.L": (22, 0, 0),
            "thigh.R": (16, 0, -4),
            "shin.R": (14, 0, 0),
            "foot.R": (-26, 0, 0),
            "hips@": (0, -S * 0.05, 0),
        }

    def ride(t):
        bob = _s(t, 2)
        return {
            "hips@": (0, -S * (0.84 - 0.015 * bob), 0),
            "spine": (4 + 2 * bob, 0, 0),
            "head": (-4, 0, 0),
            "thigh.L": (-70, 0, 26),
            "thigh.R": (-70, 0, -26),
            "shin.L": (82, 0, -8),
            "shin.R": (82, 0, 8),
            "foot.L": (-10, 0, 0),
            "foot.R": (-10, 0, 0),
            "upper_arm.L": (-30, 0, 6),
            "upper_arm.R": (-30, 0, -6),
            "forearm.L": (-55 - 3 * bob, 0, -12),
            "forearm.R": (-55 - 3 * bob, 0, 12),
        }

    def jump(t):
        crouch = _keys(t, [(0.0, 0.0), (0.2, 1.0), (0.3, 0.0), (0.75, 0.0), (0.85, 0.8), (1.0, 0.0)])
        air = _keys(t, [(0.0, 0.0), (0.25, 0.0), (0.5, 1.0), (0.78, 0.0), (1.0, 0.0)])
        tuck = _keys(t, [(0.0, 0.0), (0.3, 0.0), (0.5, 1.0), (0.72, 0.0), (1.0, 0.0)])
        p = {
            "hips@": (0, S * (-0.22 * crouch + 0.45 * air), 0),
            "spine": (20 * crouch, 0, 0),
            "upper_arm.L": (-150 * tuck + 30 * crouch, 0, 15),
            "upper_arm.R": (-150 * tuck + 30 * crouch, 0, -15),
            "forearm.L": (-20, 0, 0),
            "forearm.R": (-20, 0, 0),
        }
        for side in ("L", "R"):
            p["thigh." + side] = (-55 * crouch - 50 * tuck, 0, 0)
            p["shin." + side] = (90 * crouch + 80 * tuck, 0, 0)
            p["foot." + side] = (-35 * crouch - 20 * tuck, 0, 0)
        return p

    def death(t):
        fall = _keys(t, [(0.0, 0.0), (0.15, 0.0), (0.8, 1.0), (1.0, 1.0)])
        buckle = _keys(t, [(0.0, 0.0), (0.3, 1.0), (0.7, 0.4), (1.0, 0.0)])
        lie = lying(0.0)
        p = {}
        for bone, value in lie.items():
            if bone.endswith("@"):
                p[bone] = tuple(v * fall for v in value)
            else:
                p[bone] = tuple(v * fall for v in value)
        p["spine"] = (-12 * _keys(t, [(0.0, 0.0), (0.12, 1.0), (0.4, 0.0), (1.0, 0.0)]), 0, 0)
        p["upper_arm.L"] = (-60 * buckle, 0, 10 + 50 * fall)
        p["upper_arm.R"] = (-60 * buckle, 0, -10 - 50 * fall)
        p["thigh.L"] = (-40 * buckle - 4 * fall, 0, 4)
        p["shin.L"] = (70 * buckle + 10 * fall, 0, 0)
        p["thigh.R"] = (-30 * buckle, 0, -4)
        p["shin.R"] = (60 * buckle + 4 * fall, 0, 0)
        p["hips@"] = (0, lie["hips@"][1] * fall - S * 0.2 * buckle * (1 - fall), 0)
        return p

    def damaged(t):
        k = _keys(t, [(0.0, 0.0), (0.2, 1.0), (1.0, 0.0)])
        return {
            "spine": (-14 * k, 0, 0),
            "chest": (-6 * k, 6 * k, 0),
            "head": (-14 * k, 0, 0),
            "upper_arm.L": (-35 * k, 0, 10),
            "upper_arm.R": (-35 * k, 0, -10),
            "forearm.L": (-60 * k, 0, 0),
            "forearm.R": (-60 * k, 0, 0),
            "thigh.R": (10 * k, 0, 0),
            "shin.R": (10 * k, 0, 0),
            "hips@": (0, 0, -S * 0.06 * k),
        }

    return [
        Clip("idle", 3.0, idle, fps=8),
        Clip("walk", 1.0, walk),
        Clip("run", 0.66, run, fps=18),
        Clip("carry", 1.1, carry),
        Clip("chop", 1.3, chop, fps=15, events={"hit": 0.55}),
        Clip("mine", 1.3, mine, fps=15, events={"hit": 0.55}),
        Clip("build", 1.2, build, fps=15, events={"hit": 0.31}),
        Clip("gather", 1.6, gather, fps=10, events={"hit": 0.25}),
        Clip("reap", 1.4, reap, fps=15, events={"hit": 0.4}),
        Clip("pick", 1.8, pick, fps=12, events={"hit": 0.32}),
        Clip("draw_water", 2.2, draw_water, fps=10, events={"hit": 0.32}),
        Clip("work", 1.6, work, fps=10, events={"hit": 0.25}),
        Clip("eat", 2.4, eat, fps=10),
        Clip("drink", 2.0, drink, fps=10),
        Clip("sleep", 4.0, sleep, fps=4),
        Clip("strike", 0.9, strike, loop=False, fps=18, events={"hit": 0.5}),
        Clip("stab", 0.9, stab, loop=False, fps=18, events={"hit": 0.5}),
        Clip("shoot", 1.4, shoot, loop=False, fps=15, events={"hit": 0.71}),
        Clip("throw", 1.1, throw, loop=False, fps=15, events={"hit": 0.55}),
        Clip("ride", 0.6, ride, fps=12),
        Clip("jump", 0.9, jump, loop=False, fps=18),
        Clip("death", 1.4, death, loop=False, fps=15),
        Clip("damaged", 0.45, damaged, loop=False, fps=18),
    ]
