"""Land pieces: trees, reeds, bushes, rocks, cliffs, ore, water, fields and the horizon.

Everything stands with its origin at the base centre on the ground and sinks a
few centimetres below it, so that it never floats on uneven terrain.
"""

import math

import numpy as np

from kit.mesh import Mesh, Poly, blade, block, box, cone, cylinder, detail, extrude, fine, lathe, loft, ring, rock, sides, sphere, tube
from kit.model import Model
from kit.rng import Rng


def _lump(r, seed, color, ry=None, n=7, m=4, rough=0.18):
    """A rough ball of leaves."""
    rng = Rng(seed)
    ry = r if ry is None else ry
    # further off a lump keeps its rows and loses sides
    n = sides(n)
    rings = []
    for i in range(m + 1):
        a = -math.pi / 2 + math.pi * i / m
        rr, y = math.cos(a), math.sin(a)
        pts = []
        for j in range(n):
            k = 1.0 if i in (0, m) else 1.0 + rng.uniform(-rough, rough)
            b = 2 * math.pi * j / n + (0.4 if i % 2 else 0.0)
            pts.append((r * rr * k * math.cos(b), ry * y * (1.0 + rng.uniform(-rough, rough) * 0.5 * (0 < i < m)), r * rr * k * math.sin(b)))
        rings.append(np.array(pts))
    return loft(rings, color)


def date_palm(seed=1, height=6.5):
    rng = Rng(seed)
    lean = rng.uniform(0.3, 0.8)
    dir_a = rng.angle()
    dx, dz = math.cos(dir_a), math.sin(dir_a)
    pts, radii = [], []
    # further off the trunk comes in fewer bands and the fronds bend at fewer joints
    near = sides(8) == 8
    segs = 7 if near else (4 if fine() else 3)
    joints = 5 if near else (4 if fine() else 3)
    for i in range(segs + 1):
        t = i / segs
        off = lean * t * t
        pts.append((dx * off, -0.1 + height * t, dz * off))
        radii.append(0.2 - 0.06 * t)
    m = Mesh()
    # the trunk in bands, light and dark, for the stubs of old fronds
    for i in range(segs):
        m += tube([pts[i], pts[i + 1]], [radii[i] * 1.08, radii[i + 1]], 6, "palm_trunk" if i % 2 else "bark", caps=(i == segs - 1))
    top = np.array(pts[-1])
    m += sphere(0.24, 6, 3, "palm_trunk").move(*top)
    count = 11
    for i in range(count):
        a = 2 * math.pi * i / count + rng.uniform(-0.15, 0.15)
        up = rng.uniform(-0.1, 0.6) if i % 2 else rng.uniform(0.2, 0.9)
        length = rng.uniform(2.0, 2.6)
        ca, sa = math.cos(a), math.sin(a)
        path = []
        for k in range(joints):
            t = k / (joints - 1)
            out = length * t
            y = up * length * t - 0.9 * length * t * t * 0.6
            path.append(top + np.array([ca * out, y + 0.1, sa * out]))
        widths = [0.05, 0.3, 0.32, 0.22, 0.0] if joints == 5 else ([0.05, 0.32, 0.25, 0.0] if joints == 4 else [0.05, 0.3, 0.0])
        m += blade(path, widths, (0, 1, 0), 0.02, "palm_leaf" if i % 3 else "palm_leaf_dark")
    for i in range(3 if fine() else 0):
        a = 2 * math.pi * (i + 0.5) / 3
        c = top + np.array([math.cos(a) * 0.28, -0.35, math.sin(a) * 0.28])
        m += lathe([(0.0, 0.0), (0.14, 0.12), (0.12, 0.35), (0.0, 0.45)], 5, "dates").move(*c).move(0, -0.1, 0)
    return m


def olive(seed=2, height=3.2):
    rng = Rng(seed)
    m = Mesh()
    base = np.array([0.0, -0.1, 0.0])
    fork = np.array([rng.uniform(-0.15, 0.15), 1.1, rng.uniform(-0.15, 0.15)])
    m += tube([base, (0.05, 0.5, -0.04), fork], [0.26, 0.18, 0.16], 7, "olive_trunk")
    crowns = []
    for i in range(3):
        a = 2 * math.pi * i / 3 + rng.uniform(-0.3, 0.3)
        tip = fork + np.array([math.cos(a) * 0.8, rng.uniform(0.8, 1.2), math.sin(a) * 0.8])
        m += tube([fork, (fork + tip) / 2 + np.array([0, 0.1, 0]), tip], [0.13, 0.09, 0.05], 5, "olive_trunk")
        crowns.append(tip)
    for i, c in enumerate(crowns):
        m += _lump(rng.uniform(0.8, 1.0), seed * 10 + i, "olive_leaf", ry=0.6).move(*(c + np.array([0, 0.25, 0])))
    m += _lump(1.05, seed * 10 + 7, "olive_leaf", ry=0.7).move(fork[0], height - 0.6, fork[2])
    return m


def cypress(seed=3, height=7.0):
    rng = Rng(seed)
    prof = [(0.0, -0.1), (0.55, 0.5), (0.75, height * 0.28), (0.68, height * 0.55), (0.45, height * 0.8), (0.0, height)]
    rings = []
    for i, (r, y) in enumerate(prof):
        pts = []
        for j in range(8):
            a = 2 * math.pi * j / 8 + (0.3 if i % 2 else 0)
            k = 1.0 + (rng.uniform(-0.15, 0.15) if 0 < i < len(prof) - 1 else 0)
            pts.append((r * k * math.cos(a), y, r * k * math.sin(a)))
        rings.append(np.array(pts))
    m = loft(rings, "cypress")
    m += cylinder(0.12, 0.6, 5, "bark", y0=-0.1)
    return m


def reeds(seed=4):
    rng = Rng(seed)
    m = Mesh()
    # further off the clump thins: every second stalk, then every third
    keep = 1 if sides(8) == 8 else (2 if fine() else 3)
    for i in range(18):
        a, r = rng.angle(), rng.uniform(0.0, 0.6)
        x, z = math.cos(a) * r, math.sin(a) * r
        h = rng.uniform(1.0, 1.8)
        bend = rng.uniform(-0.25, 0.25)
        path = [np.array([x, -0.05, z]), np.array([x + bend * 0.3, h * 0.6, z]), np.array([x + bend, h, z + bend * 0.3])]
        if i % keep:
            continue
        m += blade(path, [0.05 * keep ** 0.5, 0.035 * keep ** 0.5, 0.0], (math.cos(a + 1.2), 0, math.sin(a + 1.2)), 0.012, "reed")
        if i % 3 == 0 and fine():
            top = path[1] + (path[2] - path[1]) * 0.7
            m += cylinder(0.03, 0.18, 4, "reed_head", y0=0).move(*top)
    return m


def bush(seed=5, size=1.0, dry=False):
    rng = Rng(seed)
    m = Mesh()
    for i in range(3):
        a = 2 * math.pi * i / 3 + rng.uniform(0, 1)
        r = size * rng.uniform(0.35, 0.5)
        m += _lump(r, seed * 7 + i, "bush_dry" if dry else "bush", ry=r * 0.75, n=6, m=3).move(math.cos(a) * size * 0.3, r * 0.55, math.sin(a) * size * 0.3)
    if not dry:
        for i in range(4):
            a = rng.angle()
            m += sphere(0.05 * size, 4, 2, "dates").move(math.cos(a) * size * 0.45, size * 0.45, math.sin(a) * size * 0.45)
    return m


def rocks(seed=6, size=1.0, color="rock_mid"):
    rng = Rng(seed)
    m = rock(size, seed, 7, 4, 0.6, 0.22, color).move(0, -0.08 * size, 0)
    for i in range(2):
        a = rng.angle()
        r = size * rng.uniform(0.3, 0.5)
        m += rock(r, seed * 3 + i, 6, 3, 0.7, 0.25, "rock_light" if i else "rock_dark").move(math.cos(a) * size * 0.95, -0.05 * r, math.sin(a) * size * 0.95)
    return m


def _strata(seed, width, depth, height, layers, colors, shrink=0.9, rough=0.12, n=11):
    """A mesa of stacked rock layers, each a little off the one below and leaning inwards."""
    rng = Rng(seed)
    m = Mesh()
    y = -0.3
    cx, cz = 0.0, 0.0
    for i in range(layers):
        h = height / layers * rng.uniform(0.7, 1.3)
        k = shrink ** i
        pts = []
        for j in range(n):
            a = 2 * math.pi * j / n
            rr = 1.0 + rng.uniform(-rough, rough)
            pts.append((cx + width / 2 * k * rr * math.cos(a), cz + depth / 2 * k * rr * math.sin(a)))
        a3 = np.array([(x, y, z) for x, z in pts])
        top_k = rng.uniform(0.9, 0.97)
        b3 = np.array([(cx + (x - cx) * top_k, y + h + 0.05, cz + (z - cz) * top_k) for x, z in pts])
        m += loft([a3, b3], colors[i % len(colors)])
        y += h
        cx += rng.uniform(-0.06, 0.06) * width
        cz += rng.uniform(-0.06, 0.06) * depth
    return m


def cliff(seed=7, width=9.0, depth=6.0, height=6.0):
    m = _strata(seed, width, depth, height, 4, ["cliff_red", "ochre", "rock_mid", "cliff_red"], 0.8, 0.2)
    m += rocks(seed + 40, 1.1, "rock_dark").move(width * 0.42, 0, depth * 0.3)
    m += rocks(seed + 41, 0.8, "rock_mid").move(-width * 0.4, 0, depth * 0.34)
    return m


def horizon_cliffs(seed=8):
    m = Mesh()
    rng = Rng(seed)
    x = -30.0
    for i in range(6):
        w = rng.uniform(9, 14)
        h = rng.uniform(8, 16)
        m += _strata(seed * 5 + i, w, rng.uniform(8, 12), h, 4, ["cliff_red", "ochre", "rock_mid", "cliff_red", "rock_light"], 0.84, 0.1).move(x + w / 2, 0, rng.uniform(-2, 2))
        x += w * 0.8
    return m


def dune(seed=9, length=30.0, width=14.0, height=5.0):
    """A long dune with a gentle windward side (-z) and a steep slip face (+z)."""
    rng = Rng(seed)
    rows = 7
    cols = 6
    rings = []
    for i in range(rows):
        u = i / (rows - 1)
        x = (u - 0.5) * length
        k = math.sin(u * math.pi) ** 0.7
        crest = height * k * rng.uniform(0.9, 1.1)
        pts = []
        for j in range(cols):
            v = j / (cols - 1)
            z = (v - 0.5) * width * (0.6 + 0.4 * k)
            # crest two thirds of the way across, steep beyond it
            if v < 0.65:
                y = crest * math.sin(v / 0.65 * math.pi / 2) ** 1.5
            else:
                y = crest * (1.0 - ((v - 0.65) / 0.35) ** 0.8)
            pts.append((x, y - 0.2, z + 1.5 * math.sin(u * math.pi) * width * 0.15))
        rings.append(np.array(pts))
    polys = []

    for i in range(rows - 1):
        for j in range(cols - 1):
            a, b, c, d = rings[i][j], rings[i + 1][j], rings[i + 1][j + 1], rings[i][j + 1]
            for tri in ((a, b, c), (a, c, d)):
                p = Poly(np.array(tri), "sand")
                if p.normal()[1] < 0:
                    p.verts = p.verts[::-1].copy()
                polys.append(p)
    m = Mesh(polys)
    for p in m.polys:
        if p.normal()[2] > 0.55:
            p.color = "ochre"
    return m


def ore(kind, seed=10):
    rng = Rng(seed)
    if kind == "iron":
        m = rocks(seed, 1.1, "iron_ore")
        for i in range(6):
            a = rng.angle()
            r = rng.uniform(0.3, 0.9)
            c = np.array([math.cos(a) * r, rng.uniform(0.2, 0.6), math.sin(a) * r])
            m += cone(0.14, 0.38, 4, "ore_rust").rotate(rng.uniform(-30, 30), 0, rng.uniform(-30, 30)).move(*c)
        for i in range(3):
            a = rng.angle()
            m += rock(0.22, seed + 20 + i, 5, 3, 0.8, 0.3, "coal").move(math.cos(a) * 1.4, -0.02, math.sin(a) * 1.4)
        return m
    # a limestone outcrop with squared blocks half broken out
    m = rocks(seed, 1.2, "limestone_dark")
    for i in range(5):
        a = 2 * math.pi * i / 5 + rng.uniform(-0.3, 0.3)
        w = rng.uniform(0.4, 0.6)
        b = block(w, w * 0.7, w * 0.8, "limestone", chamfer=0.05).rotate(0, math.degrees(a) + rng.uniform(-20, 20), rng.uniform(-10, 10))
        m += b.move(math.cos(a) * 1.1, -0.05, math.sin(a) * 1.1)
    return m


def spring():
    """A spring-fed pool with a ring of stones and reeds: the water node."""
    m = Mesh()
    n = 12
    for i in range(n):
        a = 2 * math.pi * i / n
        m += rock(0.28, 60 + i, 5, 3, 0.6, 0.25, "rock_light" if i % 2 else "rock_mid").move(math.cos(a) * 1.5, -0.04, math.sin(a) * 1.2)
    m += lathe([(1.45, -0.05), (1.45, 0.06)], 12, "water", squash=0.8)
    m += reeds(61).scale(0.8).move(1.3, 0, -0.9)
    m += reeds(62).scale(0.7).move(-1.4, 0, -0.5)
    return m


def wheat_ear():
    """A four-sided cone, open below."""
    from kit.mesh import ring as circle

    phase = math.pi / 4
    return loft([circle(4, 0.1, 0.0, phase=phase), circle(4, 0.0, 0.2, phase=phase)], "wheat", cap_start=False, cap_end=False)


def wheat_field(stage):
    """A 4 m square plot in furrows; stage 0 sown, 1 growing, 2 ripe."""
    m = Mesh()
    m += block(4.0, 0.1, 4.0, "soil", y0=-0.06, chamfer=0.15)
    rng = Rng(70 + stage)
    rows = 5
    for r in range(rows):
        z = -1.6 + r * 0.8
        m += block(3.7, 0.06, 0.3, "soil", y0=0.02, chamfer=0.08, taper=0.7).move(0, 0, z)
        if stage == 0:
            continue
        for c in range(6):
            x = -1.55 + c * 0.62 + rng.uniform(-0.08, 0.08)
            h = (0.45 if stage == 1 else 0.85) * rng.uniform(0.85, 1.1)
            color = "wheat_green" if stage == 1 else "wheat"
            # Stalks gather to a point at the foot and ears have no base: both lie where the
            # camera above never looks, and a field is drawn forty times over.
            tuft = lathe([(0.0, 0.05), (0.2, h * 0.75), (0.0, h * 1.05)], 4, color)
            m += tuft.move(x, 0, z + rng.uniform(-0.05, 0.05))
            if stage == 2:
                m += wheat_ear().move(x, h * 0.95, z)
    if stage == 0:
        for i in range(20):
            m += sphere(0.04, 3, 2, "wheat_green").move(rng.uniform(-1.7, 1.7), 0.08, -1.6 + (i % rows) * 0.8)
    return m


def stump():
    m = cylinder(0.22, 0.35, 7, "bark", r_top=0.2, y0=-0.05)
    m += cylinder(0.19, 0.01, 7, "wood_pale", y0=0.3)
    return m


def _model(name, make, reach=1.0, strength=0.5):
    """A prop from a function that builds its mesh, with plainer versions for further off where they
    save enough ("name_far" with fewer sides, "name_far2" also without small pieces); the renderer
    draws them in its place by itself, and the farthest in shadows."""
    m = Model(name, reach=reach, ao_strength=strength)
    mesh = make()
    m.part(name, mesh)
    nearer = mesh.tri_count()
    for suffix, share in (("_far", 0.55), ("_far2", 0.3)):
        with detail(share):
            far = make()
        if far.tri_count() <= nearer * 0.9:
            m.part(name + suffix, far)
            nearer = far.tri_count()
    m.extras = {"shown": [name]}
    return m


def _staged(name, stages, reach=0.6):
    m = Model(name, reach=reach)
    for i, mesh in enumerate(stages):
        m.part(f"stage_{i + 1}", mesh)
    m.extras = {"shown": [f"stage_{len(stages)}"]}
    return m


def build():
    return [
        _model("date_palm", lambda: date_palm(1)),
        _model("date_palm_b", lambda: date_palm(11, 5.2)),
        _model("olive", lambda: olive(2)),
        _model("olive_b", lambda: olive(12, 2.8)),
        _model("cypress", lambda: cypress(3)),
        _model("reeds", lambda: reeds(4), 0.4),
        _model("bush", lambda: bush(5), 0.5),
        _model("bush_dry", lambda: bush(15, 0.8, True), 0.5),
        _model("rock_small", lambda: rocks(6, 0.6), 0.5),
        _model("rock_large", lambda: rocks(16, 1.4, "rock_light"), 0.8),
        _model("cliff", lambda: cliff(7), 2.0),
        _model("ore_iron", lambda: ore("iron"), 0.6),
        _model("ore_stone", lambda: ore("stone", 13), 0.6),
        _model("spring", spring, 0.6),
        _staged("wheat_field", [wheat_field(0), wheat_field(1), wheat_field(2)], 0.4),
        _model("stump", stump, 0.3),
        _model("horizon_cliffs", horizon_cliffs, 3.0, 0.4),
        _model("horizon_dune", dune, 3.0, 0.3),
        _model("tent", tent, 0.8),
        _model("chest", chest, 0.3),
        _unlit("ring", ring()),
    ]


def _unlit(name, mesh):
    m = Model(name, reach=0.1, ground=False, ao_strength=0.0)
    m.part(name, mesh)
    return m


# --- camp and battlefield props ----------------------------------------------------------


def tent(color="awning_cream", trim="awning_red"):
    """A ridge tent of striped cloth on poles, guyed to pegs."""
    m = Mesh()
    w, d, h = 3.0, 4.0, 2.2
    for side in (1, -1):
        # each slope: a cloth panel from the ridge down to the ground
        panel = [(0, h, -d / 2), (0, h, d / 2), (side * w / 2, 0.05, d / 2), (side * w / 2, 0.05, -d / 2)]
        outer = Poly(np.array(panel), color)
        if np.dot(outer.normal(), (side, 0.6, 0)) < 0:
            outer.verts = outer.verts[::-1].copy()
        m += Mesh([outer, _inside(outer, "awning_red")])
        # stripes sewn across the slope
        for t in (0.3, 0.62):
            a, b_ = np.array(panel[0]) * (1 - t) + np.array(panel[3]) * t, np.array(panel[1]) * (1 - t) + np.array(panel[2]) * t
            a2, b2 = np.array(panel[0]) * (1 - t - 0.1) + np.array(panel[3]) * (t + 0.1), np.array(panel[1]) * (1 - t - 0.1) + np.array(panel[2]) * (t + 0.1)
            stripe = Poly(np.array([a, b_, b2, a2]) + outer.normal() * 0.01, trim)
            if np.dot(stripe.normal(), outer.normal()) < 0:
                stripe.verts = stripe.verts[::-1].copy()
            m += Mesh([stripe])
    for z in (-d / 2, d / 2):
        m += tube([(0, -0.05, z), (0, h + 0.25, z)], [0.05, 0.05], 4, "wood_dark")
        end = [(0, h, z), (w / 2, 0.05, z), (-w / 2, 0.05, z)]
        tri = Poly(np.array(end), trim if z > 0 else color)
        if np.dot(tri.normal(), (0, 0, np.sign(z))) < 0:
            tri.verts = tri.verts[::-1].copy()
        m += Mesh([tri, _inside(tri, "awning_red")])
    m += tube([(0, h, -d / 2 - 0.1), (0, h, d / 2 + 0.1)], [0.04, 0.04], 4, "wood")
    # the door flap, dark, on the front
    m += Mesh([Poly(np.array([(0, h * 0.8, d / 2 + 0.01), (0.45, 0.05, d / 2 + 0.01), (-0.45, 0.05, d / 2 + 0.01)]), "opening")])
    for x, z in ((1.9, 2.4), (-1.9, 2.4), (1.9, -2.4), (-1.9, -2.4)):
        m += tube([(0, h + 0.2, np.sign(z) * d / 2), (x, 0.0, z)], [0.008, 0.008], 3, "rope")
    return m


def _inside(poly, color):
    """The lining of a single-sided cloth panel, a little inwards so the two never fight."""
    return Poly(poly.verts[::-1].copy() - poly.normal() * 0.02, color)


def chest():
    """A strong box with iron bands, as the battle's spoils."""
    m = block(1.0, 0.5, 0.65, "wood", chamfer=0.04)
    lid = lathe([(0.33, 0.0), (0.3, 0.14), (0.18, 0.26), (0.0, 0.3)], 8, "wood_dark", squash=1.0)
    lid = Mesh([p for p in lid.polys]).scale(1.52, 1.0, 1.0)
    m += lid.move(0, 0.5, 0)
    for x in (-0.35, 0.0, 0.35):
        m += box(x, -0.005, 0, 0.07, 0.52, 0.67, "iron_dark")
    m += box(0, 0.34, 0.33, 0.16, 0.18, 0.03, "brass")
    m += k_goods_gold()
    return m


def k_goods_gold():
    m = Mesh()
    for i, (x, z) in enumerate(((0.65, 0.2), (0.75, -0.1), (0.6, 0.0))):
        m += cylinder(0.07, 0.02, 6, "gold", y0=0.0 + 0.02 * i).move(x, 0, z)
    return m


def ring():
    """A flat ring of radius 1 m, scaled by the game for selection, zones and ranges."""
    from kit.mesh import ring as circle

    n = 32
    outer_lo, outer_hi = circle(n, 1.0, 0.0), circle(n, 1.0, 0.03)
    inner_lo, inner_hi = circle(n, 0.92, 0.0), circle(n, 0.92, 0.03)

    polys = []
    for j in range(n):
        q = (j + 1) % n
        polys.append(Poly(np.array([outer_hi[j], inner_hi[j], inner_hi[q], outer_hi[q]]), "flag_white"))
        polys.append(Poly(np.array([outer_lo[j], outer_lo[q], outer_hi[q], outer_hi[j]]), "flag_white"))
        polys.append(Poly(np.array([inner_lo[j], inner_hi[j], inner_hi[q], inner_lo[q]]), "flag_white"))
    for p in polys:
        c = p.centroid()
        n_ = p.normal()
        radial = np.array([c[0], 0, c[2]])
        want = np.array([0, 1.0, 0]) if abs(n_[1]) > 0.5 else (radial if np.linalg.norm(radial) > 0.96 else -radial)
        if np.dot(n_, want) < 0:
            p.verts = p.verts[::-1].copy()
    return Mesh(polys)
