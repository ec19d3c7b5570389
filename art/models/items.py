"""Tools, weapons, loads and projectiles.

Held things have their grip at the origin and point along +z, their edge or
face towards -y, so that in a hanging hand they point forwards; the figures'
clips swing them from there. Loads hang from the "carry" point: their origin
is that point, and they rest against the back (towards -z). Projectiles fly
along +z with their centre at the origin.
"""

import math

import numpy as np

from kit.mesh import Mesh, blade, block, box, cone, cylinder, detail, fine, lathe, loft, plate, ring, sphere, tube
from kit.model import Model


def _shaft(z0, z1, r=0.018, color="wood", n=5):
    return tube([(0, 0, z0), (0, 0, z1)], [r, r * 0.9], n, color)


def axe(war=False):
    m = _shaft(-0.12, 0.62 if not war else 0.7)
    tip = 0.56 if not war else 0.62
    # the head: a wedge whose edge faces -y
    edge = [(-0.03, 0.02), (0.03, 0.02), (0.08, -0.15), (-0.07, -0.15)] if not war else [(-0.03, 0.02), (0.03, 0.02), (0.11, -0.2), (-0.1, -0.2)]
    m += plate([(z, y) for z, y in edge], -0.015, 0.015, "steel").rotate(0, -90, 0).move(0, 0.02, tip)
    m += box(0, -0.02, tip, 0.04, 0.06, 0.06, "iron_dark")
    return m


def pickaxe():
    m = _shaft(-0.12, 0.6)
    m += tube([(0, 0.2, 0.56), (0, 0.03, 0.6), (0, -0.03, 0.6), (0, -0.22, 0.54)], [0.004, 0.022, 0.022, 0.004], 5, "iron_dark")
    return m


def hammer():
    m = _shaft(-0.08, 0.36, 0.015)
    m += block(0.05, 0.14, 0.05, "iron_dark", chamfer=0.01).move(0, -0.07, 0.36)
    return m


def sickle():
    m = _shaft(-0.06, 0.1, 0.017, "wood_dark")
    m += tube([(0, 0.0, 0.1), (0, -0.06, 0.2), (0, -0.14, 0.22), (0, -0.2, 0.16)], [0.012, 0.01, 0.008, 0.002], 4, "steel", squash=0.3)
    return m


def hoe():
    m = _shaft(-0.5, 0.9)
    m += block(0.14, 0.12, 0.02, "iron_dark", chamfer=0.01).move(0, -0.12, 0.9)
    return m


def sword(length=0.85):
    m = Mesh()
    if fine():
        # the grip and pommel, which the farthest version goes without
        m += tube([(0, 0, -0.08), (0, 0, 0.07)], [0.02, 0.02], 5, "leather_dark")
        m += sphere(0.03, 6, 3, "brass").move(0, 0, -0.1)
    m += box(0, -0.1, 0.06, 0.03, 0.2, 0.03, "brass")
    blade_len = length - 0.1
    m += blade([(0, 0, 0.09), (0, 0, 0.09 + blade_len * 0.7), (0, 0, 0.09 + blade_len)], [0.03, 0.026, 0.0], (1, 0, 0), 0.007, "steel")
    return m


def spear(length=2.2, pennant=None):
    butt, tip = -length * 0.35, length * 0.65
    m = _shaft(butt, tip - 0.2, 0.02)
    m += blade([(0, 0, tip - 0.22), (0, 0, tip - 0.12), (0, 0, tip)], [0.01, 0.035, 0.0], (0, 1, 0), 0.01, "steel")
    m += cone(0.025, 0.06, 5, "iron_dark").rotate(-90, 0, 0).move(0, 0, butt + 0.02)
    if pennant:
        m += blade([(0, 0.0, tip - 0.3), (0, -0.14, tip - 0.5)], [0.09, 0.0], (1, 0, 0), 0.006, pennant)
    return m


def javelin():
    m = _shaft(-0.55, 0.7, 0.014)
    m += blade([(0, 0, 0.68), (0, 0, 0.74), (0, 0, 0.84)], [0.008, 0.022, 0.0], (0, 1, 0), 0.008, "steel")
    return m


def bow():
    """A recurved bow: grip at the origin, limbs along z, bending back towards +y where the string runs."""
    pts, radii = [], []
    # the farthest version bends the limbs at half as many places
    for i in range(-6, 7, 1 if fine() else 2):
        t = i / 6.0
        z = 0.68 * t
        y = 0.12 * t * t - 0.04 * (abs(t) ** 6)
        pts.append((0, y, z))
        radii.append(0.022 - 0.012 * abs(t))
    m = tube(pts, radii, 5, "bow_wood")
    if fine():
        m += tube([(0, -0.005, -0.06), (0, -0.005, 0.06)], [0.026, 0.026], 6, "leather_dark")
    m += tube([pts[0], pts[-1]], [0.003, 0.003], 3, "cloth_cream")
    return m


def sling():
    """A sling: two cords from the fist to a leather pouch holding a stone."""
    m = tube([(0.0, 0.0, 0.0), (0.0, -0.28, 0.1), (0.0, -0.45, 0.12)], [0.006, 0.006, 0.006], 3, "rope")
    m += tube([(0.0, 0.0, 0.01), (0.0, -0.3, 0.16), (0.0, -0.45, 0.14)], [0.006, 0.006, 0.006], 3, "rope")
    m += sphere(0.045, 5, 3, "leather").move(0, -0.48, 0.13)
    return m


def round_shield(face="cloth_red"):
    """A round shield facing +x (outwards from a left arm), its strap at the origin."""
    if not fine():
        # the farthest version: the face alone, a low cone of six sides
        with detail(0.6):
            m = lathe([(0.31, 0.0), (0.0, 0.05)], 10, face)
        return m.rotate(0, 0, -90).move(0.06, 0.0, 0.06)
    m = lathe([(0.31, 0.0), (0.2, 0.04), (0.0, 0.05)], 10, face)
    m += loft([ring(10, 0.318, -0.005, phase=math.pi / 10), ring(10, 0.318, 0.02, phase=math.pi / 10)], "brass", False, False)
    m += sphere(0.07, 6, 3, "brass", ry=0.04).move(0, 0.045, 0)
    # a painted ring on the face
    m += loft([ring(10, 0.22, 0.027, phase=math.pi / 10), ring(10, 0.15, 0.045, phase=math.pi / 10)], "cloth_cream" if face != "cloth_cream" else "lapis", False, False)
    return m.rotate(0, 0, -90).move(0.06, 0.0, 0.06)


def arrow():
    m = _shaft(-0.38, 0.32, 0.007, "wood_pale", 4)
    m += cone(0.016, 0.07, 4, "iron_dark").rotate(90, 0, 0).move(0, 0, 0.31)
    for a in (0, 120, 240):
        m += blade([(0, 0, -0.36), (0, 0, -0.24)], [0.02, 0.006], (0, 1, 0), 0.003, "feather").rotate(0, 0, a)
    return m


def sling_stone():
    return sphere(0.05, 6, 4, "stone_grey")


# --- loads on the back --------------------------------------------------------------


def load_sack(color="sack"):
    prof = [(0.0, -0.36), (0.17, -0.33), (0.2, -0.18), (0.18, -0.02), (0.07, 0.04), (0.05, 0.08), (0.0, 0.1)]
    m = lathe(prof, 8, color, squash=0.7).move(0, -0.06, -0.13)
    m += lathe([(0.055, 0.0), (0.06, 0.03)], 6, "rope").move(0, -0.06, -0.13)
    return m


def load_log():
    m = tube([(-0.55, 0.02, -0.05), (0.55, 0.04, -0.05)], [0.09, 0.08], 7, "bark")
    m += cylinder(0.075, 0.005, 7, "wood_pale").rotate(0, 0, 90).move(-0.552, 0.02, -0.05)
    m += cylinder(0.065, 0.005, 7, "wood_pale").rotate(0, 0, -90).move(0.552, 0.04, -0.05)
    return m


def load_stone():
    m = block(0.32, 0.24, 0.26, "limestone", chamfer=0.03).move(0, -0.2, -0.13)
    m += block(0.36, 0.03, 0.3, "wood", chamfer=0.01).move(0, -0.23, -0.13)
    return m


def load_jar():
    prof = [(0.0, -0.36), (0.08, -0.35), (0.16, -0.24), (0.17, -0.12), (0.09, 0.0), (0.06, 0.03), (0.07, 0.06), (0.0, 0.06)]
    return lathe(prof, 9, "jar").move(0, 0.0, -0.15)


def load_sheaf():
    m = Mesh()
    for i in range(7):
        a = i * 2 * math.pi / 7
        dx, dz = math.cos(a) * 0.04, math.sin(a) * 0.04
        m += tube([(dx, -0.4, -0.12 + dz), (dx * 0.5, 0.0, -0.12 + dz * 0.5), (dx * 2.2, 0.22, -0.12 + dz * 2.2)], [0.012, 0.01, 0.008], 3, "wheat")
        m += sphere(0.025, 4, 3, "wheat", ry=0.06).move(dx * 2.3, 0.25, -0.12 + dz * 2.3)
    m += lathe([(0.06, -0.06), (0.062, 0.0)], 6, "rope").move(0, 0, -0.12)
    return m


def _static(name, mesh, reach=0.12, ground=False):
    m = Model(name, reach=reach, ground=ground, ao_strength=0.35)
    m.part(name, mesh)
    return m


def build():
    return [
        _static("tool_axe", axe()),
        _static("tool_pickaxe", pickaxe()),
        _static("tool_hammer", hammer()),
        _static("tool_sickle", sickle()),
        _static("tool_hoe", hoe()),
        _static("weapon_sword", sword()),
        _static("weapon_dagger", sword(0.55)),
        _static("weapon_spear", spear()),
        _static("weapon_lance", spear(2.8, "cloth_red")),
        _static("weapon_javelin", javelin()),
        _static("weapon_bow", bow()),
        _static("weapon_war_axe", axe(war=True)),
        _static("weapon_round_shield", round_shield()),
        _static("weapon_sling", sling()),
        _static("projectile_arrow", arrow()),
        _static("projectile_javelin", javelin()),
        _static("projectile_stone", sling_stone()),
        _static("load_sack", load_sack()),
        _static("load_log", load_log()),
        _static("load_stone", load_stone()),
        _static("load_jar", load_jar()),
        _static("load_sheaf", load_sheaf()),
    ]
