"""People: colonists, soldiers, enemies, the trader and the hero, all on the shared skeleton."""

from kit import body, humanoid, token
from kit.body import Outfit
from kit.mesh import Mesh, detail
from kit.model import Model

import items


def _figure(name, make, scale=1.0, extra_parts=()):
    """A figure from a function that dresses it, and what it holds from functions that make each
    piece. The body is built three times, plainer at each step further off ("body_far" with fewer
    sides, "body_far2" also without small details), and a token of a few dozen triangles stands
    for it furthest off and in its shadow ("body_far3"); what it holds comes plainer twice. The
    two farthest versions bind every vertex to one bone; the far versions leave out the faces
    that others on the same bone cover."""
    mesh = make()
    with detail(0.55):
        far = make()
    with detail(0.3):
        farthest = make()
    m = Model(name, reach=0.35 * scale)
    m.skeleton = humanoid.skeleton(scale)
    m.clips = humanoid.clips(scale)
    m.part("body", body.bold_heads(mesh, scale))
    for part_name, make_part in extra_parts:
        m.part(part_name, make_part(), occluders=mesh)
    m.part("body_far", token.drop_covered(body.bold_heads(far, scale)))
    m.part("body_far2", token.drop_covered(token.single_bone(body.bold_heads(farthest, scale))))
    joints = {b[0]: m.skeleton.head(b[0]) for b in humanoid.BONES}
    hem = min(v[1] for p in mesh.polys if callable(p.skin) for v in p.verts) / scale
    m.part("body_far3", token.person(mesh, scale, hem, joints))
    for part_name, make_part in extra_parts:
        with detail(0.55):
            m.part(part_name + "_far", make_part(), occluders=far)
        with detail(0.3):
            m.part(part_name + "_far2", token.single_bone(make_part()))
    m.extras = {"shown": ["body"] + [n for n, _ in extra_parts]}
    return m


def _held(item_mesh, bone, at):
    """A tool or weapon placed at a hand and bound to it."""
    return item_mesh.move(*at).bone(bone)


def _hand(name, scale=1.0):
    x, y, z = humanoid.BONES[[b[0] for b in humanoid.BONES].index(name)][2]
    return (x * scale, y * scale, z * scale)


COLONISTS = {
    "colonist_man": (Outfit(robe="robe_teal", sash="sash_red", head="turban", head_color="turban_white", beard=True, skin="skin_mid"), 1.0, 1.0, False),
    "colonist_man_b": (Outfit(robe="robe_brown", sash="cloth_cream", head="turban", head_color="turban_blue", beard=True, skin="skin_dark"), 1.0, 1.04, False),
    "colonist_woman": (Outfit(robe="robe_indigo", sash="brass", head="scarf", head_color="scarf_rose", skin="skin_light", hem=0.1, flare=1.3), 0.95, 0.92, True),
    "colonist_woman_b": (Outfit(robe="robe_madder", sash="cloth_cream", head="scarf", head_color="scarf_ochre", skin="skin_mid", hem=0.1, flare=1.3), 0.95, 0.92, True),
    "colonist_elder": (Outfit(robe="robe_brown", sash="cloth_cream", head="turban", head_color="turban_white", beard=True, skin="skin_mid", hair="hair_grey", flare=0.8), 0.97, 1.0, False),
    "colonist_child": (Outfit(robe="robe_saffron", sash="robe_brown", head="cap", head_color="cloth_cream", skin="skin_mid", hem=0.58, under="robe_sand"), 0.66, 0.95, False),
    "colonist_child_b": (Outfit(robe="robe_green", sash="cloth_cream", head="scarf", head_color="scarf_ochre", skin="skin_light", hem=0.12, flare=1.1), 0.64, 0.92, False),
}


def colonists():
    out = []
    for name, (outfit, scale, bulk, bust) in COLONISTS.items():
        out.append(_figure(name, lambda: body.person(outfit, scale, bulk, bust), scale))
    return out


def soldiers():
    out = []
    # spearman: quilted coat, iron cap over a wound cloth, spear and shield
    o = Outfit(robe="robe_rust", sash="leather", head="bare", skin="skin_mid", hem=0.5, under="robe_brown", sleeve="robe_rust")
    dress = lambda: body.person(o) + body.helmet(1.0, wrap="turban_white") + body.bracers(1.0)
    out.append(_figure("soldier_spearman", dress, extra_parts=[
        ("spear", lambda: _held(items.spear(), "hand.R", _hand("hand.R"))),
        ("shield", lambda: _held(items.round_shield("cloth_red"), "hand.L", _hand("hand.L"))),
    ]))
    # swordsman: mail to the knees, nasal helmet, round shield
    o = Outfit(robe="robe_madder", sash=None, head="bare", skin="skin_light", hem=0.5, under="robe_brown", beard=True)
    dress = lambda: body.person(o) + body.mail_shirt(1.0) + body.helmet(1.0) + body.shoulder_guards(1.0) + body.greaves(1.0, "iron_dark")
    out.append(_figure("soldier_swordsman", dress, extra_parts=[
        ("sword", lambda: _held(items.sword(), "hand.R", _hand("hand.R"))),
        ("shield", lambda: _held(items.round_shield("lapis"), "hand.L", _hand("hand.L"))),
    ]))
    # archer: light coat, turban, quiver
    o = Outfit(robe="robe_green", sash="leather", head="turban", head_color="turban_white", skin="skin_dark", hem=0.5, under="robe_sand")
    dress = lambda: body.person(o) + body.quiver(1.0) + body.bracers(1.0)
    out.append(_figure("soldier_archer", dress, extra_parts=[("bow", lambda: _held(items.bow(), "hand.L", _hand("hand.L")))]))
    # horse archer: lamellar over a coat, pointed helmet with a cloth, bow and quiver
    o = Outfit(robe="robe_indigo", sash="brass", head="bare", skin="skin_mid", hem=0.45, under="robe_brown", beard=True)
    dress = lambda: body.person(o) + body.mail_shirt(1.0, "brass", 0.72) + body.helmet(1.0, "steel", "brass", False, "turban_blue") + body.quiver(1.0) + body.boots(1.0)
    out.append(_figure("soldier_horse_archer", dress, extra_parts=[("bow", lambda: _held(items.bow(), "hand.L", _hand("hand.L")))]))
    # cavalry rider: mail, cloak, lance and shield
    o = Outfit(robe="robe_white", sash=None, head="bare", skin="skin_light", hem=0.45, under="robe_brown", beard=True)
    dress = lambda: body.person(o) + body.mail_shirt(1.0) + body.helmet(1.0, nasal=True) + body.cloak(1.0, "robe_green") + body.boots(1.0)
    out.append(_figure("soldier_cavalry", dress, extra_parts=[
        ("lance", lambda: _held(items.spear(2.8, "cloth_red"), "hand.R", _hand("hand.R"))),
        ("shield", lambda: _held(items.round_shield("robe_green"), "hand.L", _hand("hand.L"))),
    ]))
    # javelin thrower: short coat, headcloth, javelins in a bundle
    o = Outfit(robe="robe_saffron", sash="sash_blue", head="turban", head_color="turban_green", skin="skin_dark", hem=0.5, under="robe_sand")
    dress = lambda: body.person(o) + body.bracers(1.0)
    out.append(_figure("soldier_javelineer", dress, extra_parts=[("javelin", lambda: _held(items.javelin(), "hand.R", _hand("hand.R")))]))
    # axeman: heavy foot in a long coat of mail over madder red, war axe and shield
    o = Outfit(robe="robe_madder", sash=None, head="bare", skin="skin_dark", hem=0.48, under="robe_brown", beard=True)
    dress = lambda: body.person(o, 1.0, 1.08) + body.mail_shirt(1.0, "mail", 0.5) + body.helmet(1.0, "iron_dark", "brass", True) + body.shoulder_guards(1.0, "iron_dark") + body.boots(1.0)
    out.append(_figure("soldier_axeman", dress, extra_parts=[
        ("axe", lambda: _held(items.axe(war=True), "hand.R", _hand("hand.R"))),
        ("shield", lambda: _held(items.round_shield("awning_green"), "hand.L", _hand("hand.L"))),
    ]))
    # slinger: a shepherd's coat, a headcloth and a sling
    o = Outfit(robe="robe_brown", sash="sash_red", head="turban", head_color="scarf_ochre", skin="skin_mid", hem=0.52, under="robe_sand", sleeve="robe_sand")
    dress = lambda: body.person(o) + body.bracers(1.0, "leather")
    out.append(_figure("soldier_slinger", dress, extra_parts=[("sling", lambda: _held(items.sling(), "hand.R", _hand("hand.R")))]))
    return out


def enemies():
    out = []
    o = Outfit(robe="robe_black", sash="sash_red", head="veil", head_color="robe_black", skin="skin_mid", hem=0.45, under="robe_brown")
    dress = lambda: body.person(o) + body.bracers(1.0, "leather_dark")
    out.append(_figure("bandit", dress, extra_parts=[("dagger", lambda: _held(items.sword(0.55), "hand.R", _hand("hand.R")))]))
    o = Outfit(robe="leather", sash="leather_dark", head="bare", skin="skin_light", hem=0.5, under="robe_madder", sleeve="robe_madder", beard=True, hair="hair_grey")
    dress = lambda: body.person(o, 1.0, 1.12) + body.helmet(1.0, "iron_dark", "leather_dark", False) + body.shoulder_guards(1.0, "leather_dark") + body.boots(1.0)
    out.append(_figure("raider", dress, extra_parts=[
        ("axe", lambda: _held(items.axe(war=True), "hand.R", _hand("hand.R"))),
        ("shield", lambda: _held(items.round_shield("wood_dark"), "hand.L", _hand("hand.L"))),
    ]))
    return out


def trader():
    o = Outfit(robe="robe_indigo", sash="gold", head="turban", head_color="turban_white", skin="skin_mid", beard=True, sleeve="robe_saffron")
    dress = lambda: body.person(o, 1.0, 1.15) + body.pack(1.0)
    return [_figure("trader", dress)]


HERO_PIECES = [
    # (slot, node name, default?)
    ("head", "hero_turban", True),
    ("head", "hero_helmet", False),
    ("body", "hero_robe", True),
    ("body", "hero_mail", False),
    ("leg", "hero_trousers", True),
    ("leg", "hero_greaves", False),
    ("feet", "hero_sandals", True),
    ("feet", "hero_boots", False),
    ("arm", "hero_wraps", True),
    ("arm", "hero_bracers", False),
    ("cape", "hero_cloak", False),
]


def hero():
    """The hero: a bare body with every armour piece as its own node, shown one per slot."""
    o = Outfit(robe="robe_white", sash="sash_blue", head="bare", skin="skin_mid", hem=0.5, under="robe_sand", beard=True)
    s = 1.0
    base = body.head(o, s) + body.neck(o, s) + body.torso("robe_white", s, 1.05) + body.arm(o, "L", s, "robe_white") + body.arm(o, "R", s, "robe_white")
    for side in ("L", "R"):
        base += body.leg(o, side, s, True, "robe_sand")
    pieces = {
        "hero_turban": body.turban("turban_green", s, 1.1),
        "hero_helmet": body.helmet(s, "steel", "brass", True, "turban_white"),
        "hero_robe": body.skirt("robe_white", s, 0.5) + body.torso("robe_white", s, 1.08, sash="sash_blue"),
        "hero_mail": body.mail_shirt(s, "mail", 0.52) + body.shoulder_guards(s),
        "hero_trousers": body.greaves(s, "robe_sand"),
        "hero_greaves": body.greaves(s, "steel"),
        "hero_sandals": _sandals(s),
        "hero_boots": body.boots(s),
        "hero_wraps": body.bracers(s, "cloth_cream"),
        "hero_bracers": body.bracers(s, "brass"),
        "hero_cloak": body.cloak(s, "robe_madder"),
    }
    m = Model("hero", reach=0.35)
    m.skeleton = humanoid.skeleton(s)
    m.clips = humanoid.clips(s)
    m.part("body", body.bold_heads(base, s))
    for slot, name, _ in HERO_PIECES:
        if name in pieces:
            m.part(name, body.bold_heads(pieces[name], s), occluders=base)
    m.extras = {"shown": ["body"] + [n for _, n, d in HERO_PIECES if d]}
    return [m]


def _sandals(s):
    m = Mesh()
    from kit.mesh import block

    for side, sx in (("L", 1), ("R", -1)):
        m += block(0.095 * s, 0.025 * s, 0.235 * s, "leather", chamfer=0.02 * s).move(0.1 * sx * s, -0.001, 0.045 * s).bone("foot." + side)
    return m


def build():
    return colonists() + soldiers() + enemies() + trader() + hero()
