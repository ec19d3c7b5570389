"""Buildings of mud brick and limestone, each raised through three construction stages.

Every file holds the nodes stage_1, stage_2 and stage_3 (scaffolded, rising) and
final (finished). The front, with the door, faces +z. Walls join: "wall" is a
7 m straight run along z, "wall_post" stands at each joint and corner.
"""

import math

import numpy as np

from kit import build as k
from kit.build import Plan, on_face
from kit.mesh import Mesh, blade, block, box, cone, cylinder, detail, extrude, lathe, loft, plate, pointed_arch, sphere, tube
from kit.model import Model
from kit.rng import Rng


def _house_body(p, w, d, h, x=0.0, z=0.0, wall="mudbrick", lip="plaster", beams=True, roof_color="roof_earth"):
    """A flat-roofed block at (x, z): walls into the plan, roof and beam ends on top."""
    p.add_walls(w, d, h, wall, x, z)
    p.top += k.roof(w, d, h, roof_color, lip=lip).move(x, 0, z)
    if beams:
        p.top += on_face(k.beam_ends(w - 0.4, h - 0.25), "front", w, d, x, z)
        p.top += on_face(k.beam_ends(w - 0.4, h - 0.25), "back", w, d, x, z)


def house():
    p = Plan(5.0, 4.6, 3.0)
    p.ground += k.plinth(5.0, 4.6)
    _house_body(p, 5.0, 4.6, 3.0)
    p.details += on_face(k.door(-0.8, 1.0, 2.0), "front", 5.0, 4.6)
    p.details += on_face(k.window(1.1, 1.3) + k.window(-1.2, 1.4), "left", 5.0, 4.6)
    p.details += on_face(k.window(0.9, 1.3), "front", 5.0, 4.6)
    p.details += on_face(k.stairs(2.4, 2.9), "right", 5.0, 4.6)
    p.details += on_face(k.awning(1.6, 0.9, 2.3), "front", 5.0, 4.6, 1.2)
    p.details += k.jar(0.8).move(-2.0, 0, 2.7) + k.jar(0.6, "jar_dark").move(-1.6, 0, 2.9)
    # a small room on the roof, the mark of a lived-in house
    p.details += k.walls(1.8, 1.6, 1.2, "mudbrick_dark", y0=3.0).move(-1.3, 0, -1.2) + k.roof(1.8, 1.6, 4.2, parapet=0.15).move(-1.3, 0, -1.2)
    p.details += on_face(k.door(0.0, 0.6, 1.0, y0=3.0), "front", 1.8, 1.6, -1.3, -1.2)
    return p


def house_large():
    """The house once upgraded: two storeys and a courtyard wall."""
    p = Plan(6.0, 5.0, 5.2)
    p.ground += k.plinth(6.0, 5.0)
    _house_body(p, 6.0, 5.0, 5.2)
    p.details += on_face(k.door(0.0, 1.2, 2.2) + k.band(6.0, 2.5, 0.16) + k.window(-1.8, 3.2) + k.window(1.8, 3.2) + k.window(-1.8, 1.0) + k.window(1.8, 1.0), "front", 6.0, 5.0)
    p.details += on_face(k.window(0.0, 3.2, 0.6, 0.9, frame="limestone"), "left", 6.0, 5.0)
    p.details += on_face(k.awning(2.4, 1.0, 2.35, ("awning_blue", "awning_cream")), "front", 6.0, 5.0)
    p.details += k.dome(0.9, 5.2, "dome_white", 0.3).move(1.6, 0, -1.2)
    p.details += k.jar(0.9).move(2.7, 0, 3.0) + k.sack(1).move(-2.6, 0, 2.9)
    return p


def storehouse():
    w, d, h = 8.0, 6.0, 3.4
    p = Plan(w, d, h)
    p.ground += k.plinth(w, d)
    _house_body(p, w, d, h)
    p.top += k.walls(w * 0.5, d * 0.6, 1.0, "mudbrick_dark", y0=h).move(0, 0, -0.6)
    p.top += k.roof(w * 0.5, d * 0.6, h + 1.0, parapet=0.2).move(0, 0, -0.6)
    p.details += on_face(k.door(0.0, 2.0, 2.8) + k.slot(-2.5, 1.8) + k.slot(2.5, 1.8) + k.slot(-3.3, 1.8) + k.slot(3.3, 1.8), "front", w, d)
    p.details += on_face(k.slot(-1.5, 1.8) + k.slot(1.5, 1.8), "left", w, d) + on_face(k.slot(-1.5, 1.8) + k.slot(1.5, 1.8), "right", w, d)
    p.details += k.goods(5, 6, 1.6).move(-1.8, 0, d / 2 + 1.0) + k.goods(6, 5, 1.2, ("sack", "sack", "jar")).move(2.4, 0, d / 2 + 1.0)
    return p


def headquarters():
    w, d, h = 11.0, 9.0, 4.2
    p = Plan(w, d, h)
    p.ground += k.plinth(w + 0.4, d + 0.4, "limestone_dark", 0.5)
    p.ground += k.stairs(1.6, 0.35, 3.0, "limestone").rotate(0, 90, 0).move(-0.0, 0, d / 2 + 0.2)
    p.add_walls(w, d, h, "limestone")
    p.top += k.roof(w, d, h, lip="limestone_dark", parapet=0.4) + k.crenels(w, d, h + 0.4, 0.4, 0.6, "limestone_dark")
    # an arcade of pointed arches along the front
    arc = Mesh()
    for i in range(5):
        x = -4.0 + i * 2.0
        arc += k.door(x, 1.3, 2.8, frame="plaster")
    arc += k.band(w, 3.3, 0.25, "tile_blue")
    p.details += on_face(arc, "front", w, d)
    for face in ("left", "right", "back"):
        length = d if face in ("left", "right") else w
        p.details += on_face(k.window(-2.0, 1.6, 0.6, 1.0, frame="plaster") + k.window(2.0, 1.6, 0.6, 1.0, frame="plaster") + k.band(length, 3.3, 0.25, "tile_blue"), face, w, d)
    # the great dome on its drum, and a slender tower at the back corner
    p.top += k.walls(5.0, 5.0, 1.0, "limestone", y0=h).move(0, 0, -0.5)
    p.details += k.dome(2.3, h + 1.0, "dome_green", 0.6, "limestone_dark", n=14).move(0, 0, -0.5)
    p.details += cylinder(0.8, 9.5, 8, "limestone", r_top=0.7).move(w / 2 - 1.0, 0, -d / 2 + 1.0)
    p.details += cylinder(0.95, 0.5, 8, "limestone_dark", y0=8.0).move(w / 2 - 1.0, 0, -d / 2 + 1.0)
    p.details += k.dome(0.7, 9.5, "dome_green", 0.3, n=8).move(w / 2 - 1.0, 0, -d / 2 + 1.0)
    p.details += k.flag(3.0, "flag_green").move(-w / 2 + 0.6, h + 0.4, d / 2 - 0.6)
    p.details += k.flag(3.0, "flag_green").move(w / 2 - 0.6, h + 0.4, d / 2 - 0.6)
    return p


def _workshop_shell(w, d, h, wall="mudbrick", awning_colors=("awning_red", "awning_cream"), door_x=0.0, roof_color="roof_earth"):
    p = Plan(w, d, h)
    p.ground += k.plinth(w, d)
    _house_body(p, w, d, h, wall=wall, roof_color=roof_color)
    p.details += on_face(k.door(door_x, 1.2, 2.2) + k.window(door_x + 1.8, 1.3), "front", w, d)
    p.details += on_face(k.awning(min(w - 0.6, 3.0), 1.2, 2.5, awning_colors), "front", w, d, door_x)
    p.details += on_face(k.window(0.0, 1.3), "left", w, d) + on_face(k.window(0.0, 1.3), "right", w, d)
    return p


def mill():
    """A water mill: the house over the race and a big wheel on its side."""
    w, d, h = 5.5, 5.0, 3.6
    p = _workshop_shell(w, d, h, awning_colors=("awning_blue", "awning_cream"), door_x=-0.8)
    wheel = Mesh()
    r = 2.0
    for i in range(8):
        a = math.pi * 2 * i / 8
        wheel += tube([(0, 0, 0), (0, r * math.sin(a), r * math.cos(a))], [0.06, 0.06], 4, "wood")
        wheel += box(0, r * math.sin(a) - 0.25, r * math.cos(a), 0.5, 0.5, 0.1, "wood_pale")
    wheel += lathe([(r + 0.05, -0.25), (r + 0.05, 0.25)], 16, "wood_dark").rotate(0, 0, 90)
    wheel += tube([(-0.4, 0, 0), (0.5, 0, 0)], [0.14, 0.14], 6, "wood_dark")
    p.details += wheel.move(w / 2 + 0.45, 1.9, 0.0)
    p.details += box(w / 2 + 0.45, -0.12, 0, 1.0, 0.2, 5.4, "water")
    p.details += block(1.2, 0.25, 5.4, "limestone_dark", y0=-0.15).move(w / 2 + 0.45, 0, 0)
    p.details += lathe([(0.55, 0.0), (0.55, 0.22)], 10, "millstone").move(-1.5, 0, d / 2 + 1.2) + lathe([(0.5, 0.22), (0.5, 0.42)], 10, "millstone").move(-1.5, 0, d / 2 + 1.2)
    p.details += k.goods(11, 4, 1.0, ("sack",)).move(1.0, 0, d / 2 + 1.1)
    return p


def bakery():
    w, d, h = 5.0, 4.6, 3.0
    p = _workshop_shell(w, d, h, awning_colors=("awning_green", "awning_cream"), door_x=-0.9)
    # a domed clay oven beside the door, its mouth glowing
    oven = lathe([(1.1, -0.05), (1.1, 0.4), (0.95, 1.0), (0.5, 1.45), (0.0, 1.55)], 10, "jar")
    oven += plate(pointed_arch(0.6, 0.3, 0.3, 2), 0.0, 0.06, "ember").move(0, 0.1, 1.05)
    oven += cylinder(0.18, 0.6, 6, "jar_dark", y0=1.3)
    p.details += oven.move(1.4, 0, d / 2 + 1.4)
    p.details += box(-1.0, 0, d / 2 + 1.3, 1.6, 0.8, 0.7, "wood") + k.jar(0.5, "flour").move(-1.4, 0.8, d / 2 + 1.3)
    for i in range(4):
        p.details += sphere(0.16, 6, 3, "bread", ry=0.06).move(-1.0 + (i - 1.5) * 0.35, 0.85, d / 2 + 1.3)
    p.details += k.dome(1.9, h, "mudbrick", 0.2, "mudbrick_dark", pointed=False, finial=False)
    for x in (-1.7, 1.7):
        p.details += cylinder(0.22, 1.6, 6, "mudbrick_dark", y0=h).move(x, 0, -1.6) + cylinder(0.25, 0.12, 6, "coal", y0=h + 1.6).move(x, 0, -1.6)
    return p


def smithy():
    w, d, h = 5.5, 5.0, 3.2
    p = _workshop_shell(w, d, h, wall="mudbrick_dark", awning_colors=("iron_dark", "leather"), door_x=-1.0, roof_color="rock_dark")
    # the forge's round flue, sooted at the mouth: the smithy's mark from any side
    flue = cylinder(0.6, 2.5, 8, "mudbrick_dark", r_top=0.4, y0=h) + cylinder(0.47, 0.22, 8, "limestone_dark", y0=h + 2.3)
    flue += cylinder(0.36, 0.12, 8, "coal", y0=h + 2.52)
    p.details += flue.move(-1.4, 0, -1.2)
    # a reed shade on the roof for working in the heat, and the forge's wood stacked at the back
    shade = Mesh()
    for x in (0.2, 2.2):
        for z in (-1.9, 0.3):
            shade += tube([(x, h, z), (x, h + 1.4, z)], [0.05, 0.05], 4, "wood_dark")
    shade += box(1.2, h + 1.42, -0.8, 2.3, 0.06, 2.5, "wood_pale") + box(1.2, h + 1.5, -0.8, 2.1, 0.04, 2.3, "reed_head")
    p.details += shade
    logs = Mesh()
    for row, count in enumerate((4, 3, 2)):
        for i in range(count):
            x = -1.2 + (i - (count - 1) / 2) * 0.42
            y = 0.18 + row * 0.34
            logs += tube([(x, y, -d / 2 - 0.3), (x, y, -d / 2 - 1.4)], [0.17, 0.17], 5, "bark" if (row + i) % 2 else "wood")
    p.details += logs + k.goods(14, 3, 0.7, ("sack",)).move(1.4, 0, -d / 2 - 0.7)
    # a lean-to over the forge, the anvil and the quench tub
    p.details += k.walls(2.0, 1.6, 1.2, "limestone_dark").move(1.2, 0, d / 2 + 1.2)
    p.details += box(1.2, 1.2, d / 2 + 1.2, 1.6, 0.12, 1.2, "coal") + box(1.2, 1.3, d / 2 + 1.2, 0.9, 0.08, 0.6, "ember")
    p.details += cylinder(0.45, 3.6, 6, "limestone_dark", r_top=0.3).move(1.2, 0, d / 2 + 0.55)
    anvil = block(0.35, 0.5, 0.35, "wood_dark") + block(0.7, 0.18, 0.28, "iron_dark", y0=0.5, chamfer=0.06)
    p.details += anvil.move(-0.8, 0, d / 2 + 1.6)
    p.details += lathe([(0.35, 0.0), (0.38, 0.55)], 8, "wood").move(-2.0, 0, d / 2 + 1.2) + lathe([(0.32, 0.5), (0.32, 0.52)], 8, "water").move(-2.0, 0, d / 2 + 1.2)
    return p


def weaver():
    w, d, h = 5.5, 4.6, 3.0
    p = _workshop_shell(w, d, h, awning_colors=("awning_blue", "awning_cream"), door_x=1.0)
    loom = Mesh()
    for x in (-0.8, 0.8):
        loom += tube([(x, -0.05, 0), (x, 1.7, 0)], [0.05, 0.05], 4, "wood")
    loom += tube([(-0.9, 1.6, 0), (0.9, 1.6, 0)], [0.05, 0.05], 4, "wood_dark") + tube([(-0.9, 0.5, 0), (0.9, 0.5, 0)], [0.05, 0.05], 4, "wood_dark")
    loom += box(0, 0.55, 0, 1.5, 1.0, 0.03, "cloth_cream") + box(0, 0.85, 0.0, 1.5, 0.2, 0.04, "sash_red") + box(0, 1.15, 0.0, 1.5, 0.12, 0.04, "sash_blue")
    p.details += loom.move(-1.2, 0, d / 2 + 1.2)
    for i, c in enumerate(("cloth_red", "robe_indigo", "robe_saffron")):
        p.details += tube([(1.6, 0.2 + i * 0.3, d / 2 + 0.9), (1.6, 0.2 + i * 0.3, d / 2 + 1.9)], [0.14, 0.14], 6, c)
    # lengths of dyed cloth drying over lines on the roof: the weaver's mark from above
    lines = Mesh()
    for x in (-w / 2 + 0.5, w / 2 - 0.5):
        for z in (-d / 2 + 0.5, d / 2 - 0.7):
            lines += tube([(x, h, z), (x, h + 1.5, z)], [0.04, 0.04], 4, "wood")
    for j, z in enumerate((-d / 2 + 0.5, d / 2 - 0.7)):
        lines += tube([(-w / 2 + 0.5, h + 1.45, z), (w / 2 - 0.5, h + 1.45, z)], [0.015, 0.015], 3, "rope")
    for i, c in enumerate(("cloth_red", "sash_blue", "robe_saffron", "robe_green", "cloth_cream")):
        x = -w / 2 + 0.9 + i * (w - 1.8) / 4
        lines += box(x, h + 0.6, 0.0, 0.55, 0.85, d - 1.0, c).move(0, 0, -0.1)
    p.details += lines
    return p


def carpet_workshop():
    w, d, h = 6.0, 5.0, 3.2
    p = _workshop_shell(w, d, h, awning_colors=("awning_red", "awning_cream"), door_x=-1.4)
    rack = Mesh()
    for x in (-1.6, 1.6):
        rack += tube([(x, -0.05, 0), (x, 2.4, 0)], [0.06, 0.06], 4, "wood")
    rack += tube([(-1.7, 2.3, 0), (1.7, 2.3, 0)], [0.05, 0.05], 4, "wood_dark")
    for i, (c, b) in enumerate((("carpet_red", "carpet_blue"), ("carpet_blue", "gold"), ("carpet_red", "cloth_cream"))):
        x = -1.05 + i * 1.05
        rack += box(x, 0.6, 0, 0.95, 1.65, 0.03, c) + box(x, 0.85, 0.02, 0.6, 1.15, 0.03, b) + box(x, 1.25, 0.04, 0.3, 0.35, 0.03, c)
    p.details += rack.move(0.6, 0, d / 2 + 1.6)
    for i, c in enumerate(("carpet_red", "carpet_blue")):
        p.details += tube([(-2.2, 0.18 + i * 0.34, d / 2 + 0.8), (-2.2, 0.18 + i * 0.34, d / 2 + 2.2)], [0.17, 0.17], 6, c)
    # carpets spread on the roof, bright from any height
    for i, (c, b, x, z, ry) in enumerate((("carpet_red", "carpet_blue", -1.3, -0.4, 0), ("carpet_blue", "gold", 1.2, 0.1, 8), ("carpet_red", "cloth_cream", 0.0, -1.5, 90))):
        rug = box(0, 0, 0, 1.5, 0.04, 2.2, b) + box(0, 0.04, 0, 1.2, 0.02, 1.9, c) + box(0, 0.06, 0, 0.5, 0.02, 0.7, b)
        p.details += rug.rotate(0, ry, 0).move(x, h + 0.06, z)
    return p


def herbalist():
    w, d, h = 4.6, 4.2, 2.9
    p = _workshop_shell(w, d, h, wall="plaster", awning_colors=("awning_green", "awning_cream"), door_x=-0.6)
    rack = Mesh()
    for x in (-1.0, 1.0):
        rack += tube([(x, -0.05, 0), (x, 1.9, 0)], [0.05, 0.05], 4, "wood")
    rack += tube([(-1.1, 1.8, 0), (1.1, 1.8, 0)], [0.04, 0.04], 4, "wood_dark")
    for i in range(6):
        x = -0.85 + i * 0.34
        rack += cone(0.12, 0.5, 5, "herb_green" if i % 2 else "olive_leaf").rotate(180, 0, 0).move(x, 1.78, 0)
    p.details += rack.move(0.9, 0, d / 2 + 1.3)
    for i in range(5):
        p.details += lathe([(0.16, 0.0), (0.2, 0.3), (0.0, 0.32)], 6, "jar").move(-1.8 + i * 0.35, 0, d / 2 + 0.5)
        p.details += sphere(0.17, 5, 3, "herb_green").move(-1.8 + i * 0.35, 0.38, d / 2 + 0.5)
    # a roof garden: beds of herbs in timber frames, and a shade of reeds
    for j, z in enumerate((-1.1, 0.3)):
        bed = block(3.4, 0.25, 0.9, "wood", y0=h)
        for i in range(5):
            bed += sphere(0.26, 5, 3, "herb_green" if (i + j) % 2 else "olive_leaf", ry=0.2).move(-1.35 + i * 0.68, h + 0.3, 0)
        p.details += bed.move(0, 0, z)
    return p


def scriptorium():
    w, d, h = 6.0, 5.0, 3.6
    p = Plan(w, d, h)
    p.ground += k.plinth(w, d)
    p.add_walls(w, d, h, "limestone")
    p.top += k.roof(w, d, h, lip="limestone_dark")
    p.details += on_face(k.door(0.0, 1.2, 2.4, "plaster") + k.window(-1.9, 1.3, 0.5, 1.1, frame="plaster") + k.window(1.9, 1.3, 0.5, 1.1, frame="plaster") + k.band(w, 2.9, 0.2, "tile_blue"), "front", w, d)
    for face in ("left", "right"):
        p.details += on_face(k.window(-1.0, 1.3, 0.5, 1.1, frame="plaster") + k.window(1.0, 1.3, 0.5, 1.1, frame="plaster"), face, w, d)
    p.details += k.dome(1.2, h, "dome_white", 0.4, "limestone").move(-1.4, 0, -0.3) + k.dome(1.2, h, "dome_white", 0.4, "limestone").move(1.4, 0, -0.3)
    desk = box(0, 0, 0, 1.2, 0.7, 0.6, "wood") + box(0, 0.7, 0, 0.5, 0.03, 0.36, "parchment")
    p.details += desk.move(2.0, 0, d / 2 + 1.0)
    return p


def library():
    w, d, h = 8.0, 8.0, 4.0
    p = Plan(w, d, h)
    p.ground += k.plinth(w + 0.3, d + 0.3, "limestone_dark", 0.45)
    p.add_walls(w, d, h, "limestone", chamfer=1.6)
    p.top += block(w - 0.1, 0.5, d - 0.1, "limestone_dark", y0=h, chamfer=1.6)
    for face in ("front", "back", "left", "right"):
        arcs = k.window(-1.6, 1.0, 0.6, 1.6, frame="plaster") + k.window(1.6, 1.0, 0.6, 1.6, frame="plaster") + k.band(w - 3.2, 3.1, 0.3, "tile_blue")
        if face == "front":
            arcs = k.door(0.0, 1.5, 2.8, "plaster") + k.band(w - 3.2, 3.1, 0.3, "tile_blue")
        p.details += on_face(arcs, face, w, d)
    p.details += k.dome(3.0, h + 0.5, "dome_blue", 1.0, "limestone", n=16)
    for x in (-w / 2 + 0.6, w / 2 - 0.6):
        p.details += cylinder(0.35, h + 1.6, 6, "limestone").move(x, 0, d / 2 - 0.6) + k.dome(0.38, h + 1.6, "dome_blue", 0.1, n=6).move(x, 0, d / 2 - 0.6)
    return p


def farm():
    """A farmstead: a small house, a fenced plot, a threshing floor and a haystack."""
    w, d, h = 4.2, 3.8, 2.8
    p = Plan(w, d, h)
    p.ground += k.plinth(w, d).move(-2.5, 0, -1.5)
    _house_body(p, w, d, h, -2.5, -1.5)
    p.details += on_face(k.door(0.0, 1.0, 1.9) + k.window(1.3, 1.2), "front", w, d, -2.5, -1.5)
    p.details += on_face(k.awning(2.0, 0.8, 2.2, ("awning_green", "awning_cream")), "right", w, d, -2.5, -1.5)
    p.ground += block(5.5, 0.08, 4.5, "soil", y0=-0.04, chamfer=0.2).move(3.0, 0, 0.5)
    for i in range(4):
        p.details += block(5.0, 0.08, 0.35, "wheat_green" if i % 2 else "soil", y0=0.02, taper=0.8).move(3.0, 0, -1.0 + i * 1.0)
    p.details += k.fence(5.6).move(3.0, 0, 2.9) + k.fence(4.6).rotate(0, 90, 0).move(5.9, 0, 0.5)
    stack = lathe([(1.0, -0.05), (1.05, 0.8), (0.75, 1.6), (0.0, 2.1)], 8, "wheat")
    p.details += stack.move(-3.2, 0, 2.4)
    p.details += k.goods(21, 3, 0.6, ("sack",)).move(-1.2, 0, 1.5)
    return p


def woodcutter():
    w, d, h = 4.0, 3.6, 2.7
    p = _workshop_shell(w, d, h, awning_colors=("leather", "awning_cream"), door_x=-0.5)
    pile = Mesh()
    for row in range(3):
        for i in range(4 - row):
            z = -0.75 + i * 0.5 + row * 0.25
            pile += tube([(-1.0, 0.22 + row * 0.38, z), (1.0, 0.22 + row * 0.38, z)], [0.2, 0.2], 6, "bark")
    p.details += pile.move(3.3, 0, 0.3)
    shed = Mesh()
    for x in (2.3, 4.3):
        for z in (-1.2, 1.8):
            shed += tube([(x, -0.05, z), (x, 2.0 if x > 3 else 2.5, z)], [0.07, 0.06], 4, "wood_dark")
    for i in range(6):
        z = -1.3 + i * 0.55
        shed += box(0, 0, 0, 2.4, 0.08, 0.5, "wood_pale" if i % 2 else "wood").rotate(0, 0, -14).move(3.3, 2.25, z)
    p.details += shed
    p.details += cylinder(0.35, 0.5, 7, "bark", y0=-0.05).move(1.2, 0, d / 2 + 1.4) + cylinder(0.32, 0.01, 7, "wood_pale", y0=0.45).move(1.2, 0, d / 2 + 1.4)
    p.details += k.jar(0.6).move(-1.5, 0, d / 2 + 0.6)
    return p


def quarry():
    """A stepped cut in pale rock, squared blocks and a timber hoist."""
    p = Plan(7.0, 6.0, 2.4)
    rock = Mesh()
    for i, (w, d, y) in enumerate(((7.0, 6.0, 0.0), (5.6, 4.8, 0.8), (4.2, 3.6, 1.6))):
        rock += block(w, 0.8, d, "limestone_dark" if i % 2 else "limestone", y0=y - 0.15, chamfer=0.4)
    p.solid += rock.move(0, 0, -1.0)
    p.ground += block(7.5, 0.1, 2.2, "rock_light", y0=-0.06).move(0, 0, 2.6)
    for i in range(4):
        p.details += block(0.8, 0.55, 0.6, "limestone", chamfer=0.04).rotate(0, 8 * i, 0).move(-2.5 + i * 1.3, 0, 2.6 + (i % 2) * 0.3)
    hoist = tube([(-1.0, -0.1, 0.0), (0.0, 4.0, 0.0)], [0.08, 0.06], 4, "wood") + tube([(1.0, -0.1, 0.0), (0.0, 4.0, 0.0)], [0.08, 0.06], 4, "wood")
    hoist += tube([(0.0, 4.0, 0.0), (0.0, 3.6, 1.6)], [0.07, 0.06], 4, "wood_dark") + tube([(0.0, 3.6, 1.6), (0.0, 1.5, 1.6)], [0.015, 0.015], 3, "rope")
    p.details += hoist.move(2.4, 0, 1.8)
    return p


def mine():
    """A framed adit into a rocky mound, with a cart on its track."""
    p = Plan(7.0, 6.0, 3.5)
    mound = Mesh()
    from kit.mesh import rock as boulder

    mound += boulder(3.6, 31, 9, 4, 0.75, 0.15, "rock_mid").move(0, -0.4, -1.2)
    mound += boulder(1.6, 32, 7, 3, 0.7, 0.2, "rock_dark").move(-2.6, -0.2, 0.2)
    mound += boulder(1.4, 33, 7, 3, 0.7, 0.2, "iron_ore").move(2.7, -0.2, 0.0)
    p.solid += mound
    frame = box(0, 0, 0, 2.0, 2.4, 0.6, "opening")
    for x in (-1.1, 1.1):
        frame += tube([(x, -0.1, 0.35), (x, 2.5, 0.35)], [0.14, 0.13], 4, "wood_dark")
    frame += tube([(-1.4, 2.5, 0.35), (1.4, 2.5, 0.35)], [0.16, 0.16], 4, "wood_dark")
    p.details += frame.move(0, 0, 1.45)
    for z in np.linspace(2.0, 5.0, 5):
        p.details += box(0, -0.02, z, 1.6, 0.06, 0.18, "wood")
    for x in (-0.5, 0.5):
        p.details += box(x, 0.04, 3.5, 0.06, 0.05, 3.2, "iron_dark")
    cart = block(1.0, 0.55, 1.3, "wood", y0=0.25, taper=1.1) + block(0.8, 0.2, 1.1, "iron_ore", y0=0.7, chamfer=0.2)
    for x in (-0.5, 0.5):
        for z in (-0.4, 0.4):
            cart += cylinder(0.18, 0.06, 6, "iron_dark").rotate(0, 0, 90).move(x + (0.03 if x > 0 else -0.03), 0.18, z)
    p.details += cart.move(0, 0, 4.0)
    p.details += k.flag(1.2, "cloth_red", length=0.5).move(-1.6, 2.5, 1.9)
    return p


def well():
    p = Plan(2.6, 2.6, 1.0)
    p.ground += lathe([(1.6, -0.1), (1.6, 0.06)], 12, "limestone_dark")
    p.solid += lathe([(1.15, -0.05), (1.15, 0.95), (1.0, 1.0)], 12, "limestone")
    p.top += lathe([(1.0, 0.95), (0.8, 1.0)], 12, "opening")
    frame = Mesh()
    for x in (-1.05, 1.05):
        frame += tube([(x, 0.9, 0), (x, 2.6, 0)], [0.08, 0.07], 4, "wood")
    frame += tube([(-1.25, 2.55, 0), (1.25, 2.55, 0)], [0.08, 0.08], 5, "wood_dark")
    frame += tube([(-0.3, 2.55, 0), (0.3, 2.55, 0)], [0.16, 0.16], 6, "wood")
    frame += tube([(0.0, 2.45, 0), (0.0, 1.6, 0)], [0.012, 0.012], 3, "rope")
    frame += lathe([(0.12, 1.35), (0.15, 1.6)], 6, "wood_dark")
    # a little roof over the wheel
    frame += block(2.8, 0.08, 1.4, "wood_pale", y0=2.75, taper=0.5)
    p.details += frame
    p.details += block(1.6, 0.45, 0.5, "limestone_dark", chamfer=0.05).move(0, 0, 1.9) + box(0, 0.38, 1.9, 1.4, 0.05, 0.34, "water")
    p.details += k.jar(0.7).move(1.4, 0, 1.3)
    return p


def bazzar():
    """The market: stalls under striped awnings round a paved square."""
    p = Plan(10.0, 9.0, 2.8)
    p.ground += block(10.0, 0.1, 9.0, "limestone_dark", y0=-0.06, chamfer=0.5)
    colors = [("awning_red", "awning_cream"), ("awning_blue", "awning_cream"), ("awning_green", "awning_cream"), ("awning_red", "gold")]
    rng = Rng(41)
    for i, (x, z, ry) in enumerate(((-3.0, -3.0, 0), (1.0, -3.0, 0), (-3.8, 1.5, 90), (3.8, 1.0, -90))):
        stall = k.walls(3.0, 1.4, 2.4, "mudbrick").move(0, 0, -0.7) + k.roof(3.0, 1.4, 2.4, parapet=0.15).move(0, 0, -0.7)
        p.solid += stall.copy().rotate(0, ry, 0).move(x, 0, z)
        goods = box(0, 0, 0.6, 2.6, 0.8, 0.8, "wood")
        goods += k.goods(50 + i, 3, 0.9).move(0, 0.8, 0.6) if i % 2 else Mesh()
        if not i % 2:
            for j in range(5):
                goods += sphere(0.16, 5, 3, rng.choice(["dates", "wheat", "herb_green", "ore_rust"]), ry=0.1).move(-1.0 + j * 0.5, 0.85, 0.6)
        p.details += (goods + k.awning(3.0, 1.6, 2.35, colors[i], 4, 0.6)).rotate(0, ry, 0).move(x, 0, z)
    p.details += k.goods(60, 4, 1.2, ("sack", "jar")).move(0, 0, 2.8)
    tent = cone(1.4, 1.4, 8, "awning_cream", y0=2.0) + cylinder(1.4, 0.3, 8, "awning_red", y0=1.7)
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        tent += tube([(math.cos(a) * 1.3, -0.05, math.sin(a) * 1.3), (math.cos(a) * 1.3, 1.75, math.sin(a) * 1.3)], [0.05, 0.05], 4, "wood")
    p.details += tent.move(0.5, 0, 0.3) + k.flag(1.2, "awning_red", length=0.6).move(0.5, 3.3, 0.3)
    return p


def barrack():
    w, d, h = 10.0, 6.0, 3.6
    p = Plan(w, d, h)
    p.ground += k.plinth(w, d, "limestone_dark")
    p.add_walls(w, d, h, "limestone")
    p.top += k.roof(w, d, h, lip="limestone_dark", parapet=0.35) + k.crenels(w, d, h + 0.35, 0.45, 0.55, "limestone_dark")
    p.details += on_face(k.door(0.0, 1.6, 2.7, "limestone_dark") + k.slot(-2.5, 1.4) + k.slot(2.5, 1.4) + k.slot(-4.0, 1.4) + k.slot(4.0, 1.4), "front", w, d)
    for face in ("left", "right", "back"):
        length = d if face in ("left", "right") else w
        p.details += on_face(k.slot(-1.2, 1.4) + k.slot(1.2, 1.4), face, w, d)
    p.details += k.flag(3.5, "cloth_red").move(-w / 2 + 0.5, h + 0.35, d / 2 - 0.5) + k.flag(3.5, "cloth_red").move(w / 2 - 0.5, h + 0.35, d / 2 - 0.5)
    # a yard with a spear rack and a straw target
    rack = tube([(-1.0, 0.9, 0), (1.0, 0.9, 0)], [0.05, 0.05], 4, "wood_dark")
    for x in (-0.9, 0.9):
        rack += tube([(x, -0.05, 0), (x, 1.0, 0)], [0.05, 0.05], 4, "wood")
    for i in range(5):
        x = -0.7 + i * 0.35
        rack += tube([(x, 0.0, 0.1), (x, 2.4, -0.1)], [0.02, 0.02], 3, "wood_pale") + cone(0.04, 0.18, 3, "steel", y0=2.38).move(x, 0, -0.1)
    p.details += rack.move(-3.2, 0, d / 2 + 1.3)
    target = tube([(0, -0.05, 0), (0, 1.2, 0)], [0.05, 0.05], 4, "wood") + lathe([(0.0, 0.0), (0.5, 0.02), (0.5, 0.2), (0.0, 0.22)], 10, "wheat").rotate(90, 0, 0).move(0, 1.5, 0.1)
    target += sphere(0.2, 6, 2, "cloth_red", ry=0.04).rotate(90, 0, 0).move(0, 1.5, 0.34)
    p.details += target.move(3.2, 0, d / 2 + 1.5)
    return p


def pioneer_flag():
    p = Plan(1.4, 1.4, 0.6)
    cairn = Mesh()
    from kit.mesh import rock as boulder

    for i in range(6):
        a = 2 * math.pi * i / 6
        cairn += boulder(0.3, 80 + i, 5, 3, 0.7, 0.2, "rock_light" if i % 2 else "rock_mid").move(math.cos(a) * 0.45, -0.03, math.sin(a) * 0.45)
    cairn += boulder(0.35, 87, 6, 3, 0.8, 0.2, "rock_mid").move(0, 0.15, 0)
    p.solid += cairn
    p.details += k.flag(4.5, "flag_green", "flag_white", 1.6)
    return p


def tower():
    r, h = 2.0, 8.0
    p = Plan(2 * r, 2 * r, h)
    p.ground += cylinder(r + 0.25, 0.4, 10, "limestone_dark", y0=-0.15)
    p.solid += cylinder(r, h, 10, "limestone", r_top=r * 0.88)
    p.top += cylinder(r * 0.98, 0.35, 10, "limestone_dark", y0=h) + k.round_crenels(r * 0.98, h + 0.35, 9, 0.5)
    p.details += on_face(k.door(0.0, 0.9, 1.9, "limestone_dark"), "front", 2 * r, 2 * r * 0.98)
    for i, (face, y) in enumerate((("front", 4.8), ("left", 3.4), ("right", 5.6), ("back", 4.0))):
        p.details += on_face(k.slot(0.0, y, 0.14, 0.7), face, 2 * r * 0.93, 2 * r * 0.93)
    p.details += k.flag(2.0, "cloth_red").move(0, h + 0.35, 0)
    p.details += box(0, h + 0.3, 0, 1.2, 0.06, 1.2, "wood")
    return p


WALL_LENGTH = 7.0


def wall():
    """A straight curtain wall, 7 m along z, with a walkway and merlons on both faces."""
    t, h = 1.2, 3.6
    p = Plan(t, WALL_LENGTH, h)
    p.ground += block(t + 0.3, 0.4, WALL_LENGTH, "limestone_dark", y0=-0.2)
    p.solid += block(t, h, WALL_LENGTH, "limestone")
    m = Mesh()
    count = 7
    for i in range(count):
        z = -WALL_LENGTH / 2 + (i + 0.5) * WALL_LENGTH / count
        for x in (-t / 2 + 0.15, t / 2 - 0.15):
            m += box(x, h, z, 0.3, 0.6, 0.5, "limestone")
    p.top += m
    p.details += box(0, h - 0.02, 0, t - 0.6, 0.04, WALL_LENGTH, "limestone_dark")
    for z in (-2.0, 2.0):
        for x in (-t / 2 - 0.01, t / 2 + 0.01):
            p.details += box(x, 2.3, z, 0.04, 0.5, 0.14, "opening")
    return p


def wall_post():
    """The post that stands where wall runs meet, and at corners."""
    s, h = 1.8, 4.4
    p = Plan(s, s, h)
    p.ground += block(s + 0.3, 0.4, s + 0.3, "limestone_dark", y0=-0.2)
    p.solid += block(s, h, s, "limestone", taper=0.95)
    p.top += block(s + 0.2, 0.3, s + 0.2, "limestone_dark", y0=h) + k.crenels(s + 0.2, s + 0.2, h + 0.3, 0.4, 0.2, "limestone")
    return p


def gate():
    """A gateway as long as a wall run: a pointed arch between two square towers."""
    t, h = 1.6, 4.4
    p = Plan(t, WALL_LENGTH, h)
    p.ground += block(t + 1.2, 0.4, WALL_LENGTH, "limestone_dark", y0=-0.2)
    p.solid += block(t, h, 3.2, "limestone")
    for z in (-2.6, 2.6):
        p.solid += block(2.6, h + 1.6, 1.8, "limestone").move(0, 0, z)
        p.top += block(2.8, 0.3, 2.0, "limestone_dark", y0=h + 1.6).move(0, 0, z) + k.crenels(2.8, 2.0, h + 1.9, 0.4, 0.25).move(0, 0, z)
        p.top += on_face(k.slot(0, 3.4, 0.14, 0.7), "right", 2.6, 1.8, 0, z) + on_face(k.slot(0, 3.4, 0.14, 0.7), "left", 2.6, 1.8, 0, z)
    p.top += k.crenels(t, 3.2, h, 0.4, 0.4)
    # the arch goes through the wall along x, the way a gate in a wall run opens
    for face in ("right", "left"):
        p.details += on_face(k.door(0.0, 2.4, 3.6, "limestone_dark") + k.band(3.2, 3.9, 0.25, "tile_blue"), face, t, 3.2)
    p.details += k.flag(2.0, "flag_green").move(0, h + 1.9, -2.6) + k.flag(2.0, "flag_green").move(0, h + 1.9, 2.6)
    return p


BUILDINGS = {
    "house": house,
    "house_large": house_large,
    "storehouse": storehouse,
    "headquarters": headquarters,
    "mill": mill,
    "bakery": bakery,
    "smithy": smithy,
    "weaver": weaver,
    "carpet_workshop": carpet_workshop,
    "herbalist": herbalist,
    "scriptorium": scriptorium,
    "library": library,
    "farm": farm,
    "woodcutter": woodcutter,
    "quarry": quarry,
    "mine": mine,
    "well": well,
    "bazzar": bazzar,
    "barrack": barrack,
    "pioneer_flag": pioneer_flag,
    "tower": tower,
    "wall": wall,
    "wall_post": wall_post,
    "gate": gate,
}


def _model(name, make):
    """A building's stages and finished form, and plainer finished forms for further off where they
    save enough: "final_far" with fewer sides round domes, jars and posts, "final_far2" also
    without small pieces and with plain openings. The renderer draws the farthest in shadows."""
    plan = make()
    reach = min(2.0, max(0.6, max(plan.w, plan.d) * 0.2))
    m = Model(name, reach=reach)
    stages = plan.stages()
    for node, mesh in zip(("stage_1", "stage_2", "stage_3", "final"), stages):
        m.part(node, mesh)
    nearer = stages[-1].tri_count()
    for node, share in (("final_far", 0.55), ("final_far2", 0.3)):
        with detail(share):
            mesh = make().stages()[-1]
        if mesh.tri_count() <= nearer * 0.9:
            m.part(node, mesh)
            nearer = mesh.tri_count()
    m.extras = {"shown": ["final"]}
    return m


def build():
    return [_model(name, fn) for name, fn in BUILDINGS.items()]
