"""The farthest versions of figures and animals: a few dozen triangles each, every vertex on one
bone, painted in the colours the full model shows from each side.

A token is built from a handful of plain pieces (a four-sided head, a boxy body, three-sided limbs)
fitted to the full mesh. Each face then takes the colour that the full model shows in its place:
rays from outside along the face's normal hit the full mesh (only the pieces on the same bones, so
that an arm does not paint the flank behind it), and the colour hit most often wins. A helmet thus
paints the top of the head steel, a mail shirt the body grey, a quiver the back brown.
"""

import numpy as np

from .mesh import Mesh, loft, tube


def heaviest(skin):
    """A skin rule that binds each vertex to its heaviest bone alone."""
    if not callable(skin):
        return skin

    def rule(v):
        w = skin(v)
        return {max(sorted(w), key=lambda b: w[b]): 1.0}

    return rule


def single_bone(mesh):
    """The mesh with every vertex on one bone: fewer bones to read for each vertex drawn."""
    for p in mesh.polys:
        p.skin = heaviest(p.skin)
    return mesh


def _vertex_bones(poly):
    """The heaviest bone of each of a polygon's vertices, as a set."""
    if not callable(poly.skin):
        return {poly.skin or "root"}
    return {max(sorted(w), key=lambda b: w[b]) for w in (poly.skin(v) for v in poly.verts)}


def drop_covered(mesh, gap=0.04):
    """The mesh without the faces that lie just under another face on the same one bone, such as
    a body under its mail shirt or hair under a helmet: in any pose they stay out of sight. A face
    goes when a short ray out along its normal meets such a face from the middle and from near
    each corner."""
    polys = mesh.polys
    bones = [_vertex_bones(p) for p in polys]
    a, b, c, owner = [], [], [], []
    for i, p in enumerate(polys):
        for k in range(1, len(p.verts) - 1):
            a.append(p.verts[0])
            b.append(p.verts[k])
            c.append(p.verts[k + 1])
            owner.append(i)
    if not owner:
        return mesh
    a, b, c, owner = (np.array(x) for x in (a, b, c, owner))
    normals = np.array([p.normal() for p in polys])
    e1, e2 = b - a, c - a
    kept = []
    for i, p in enumerate(polys):
        n = normals[i]
        if len(bones[i]) != 1:
            kept.append(p)
            continue
        # triangles of other faces on the same bone, facing the same way
        same = np.array([j != i and bones[j] == bones[i] for j in owner]) & (normals[owner] @ n > 0.5)
        h = np.cross(n, e2)
        det = np.einsum("ij,ij->i", e1, h)
        ok = same & (np.abs(det) > 1e-12)
        inv = np.where(ok, 1.0 / np.where(ok, det, 1.0), 0.0)
        centre = p.centroid()
        covered = ok.any()
        for point in [centre] + [centre + (v - centre) * 0.7 for v in p.verts] if covered else []:
            s = point + n * 1e-3 - a
            u = np.einsum("ij,ij->i", s, h) * inv
            q = np.cross(s, e1)
            v = (q @ n) * inv
            t = np.einsum("ij,ij->i", e2, q) * inv
            if not (ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 0) & (t < gap)).any():
                covered = False
                break
        if not covered:
            kept.append(p)
    return Mesh(kept)


def bone_of(poly):
    """The bone that carries most of a polygon."""
    if callable(poly.skin):
        w = poly.skin(poly.centroid())
        return max(sorted(w), key=lambda b: w[b])
    return poly.skin or "root"


class _Target:
    """The triangles of the full mesh on a set of bones, ready for rays."""

    def __init__(self, mesh, bones):
        a, b, c, colours = [], [], [], []
        for p in mesh.polys:
            if bone_of(p) not in bones:
                continue
            for i in range(1, len(p.verts) - 1):
                a.append(p.verts[0])
                b.append(p.verts[i])
                c.append(p.verts[i + 1])
                colours.append(p.color)
        self.a, self.b, self.c = (np.array(x).reshape(-1, 3) for x in (a, b, c))
        self.colours = colours
        self.centres = (self.a + self.b + self.c) / 3.0 if colours else np.zeros((0, 3))

    def hit(self, origin, direction):
        """The colour of the nearest triangle along a ray, or None."""
        if not self.colours:
            return None
        e1, e2 = self.b - self.a, self.c - self.a
        h = np.cross(direction, e2)
        det = np.einsum("ij,ij->i", e1, h)
        ok = np.abs(det) > 1e-12
        inv = np.where(ok, 1.0 / np.where(ok, det, 1.0), 0.0)
        s = origin - self.a
        u = np.einsum("ij,ij->i", s, h) * inv
        q = np.cross(s, e1)
        v = (q @ direction) * inv
        t = np.einsum("ij,ij->i", e2, q) * inv
        good = ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 1e-6)
        if not good.any():
            return None
        return self.colours[int(np.argmin(np.where(good, t, np.inf)))]

    def nearest(self, point):
        if not self.colours:
            return None
        return self.colours[int(np.argmin(np.linalg.norm(self.centres - point, axis=1)))]


def paint(piece, full, bones, reach=0.5):
    """Colours each face of a piece with what the full mesh shows there, from its bones only."""
    target = _Target(full, set(bones))
    for p in piece.polys:
        n = p.normal()
        c = p.centroid()
        votes = {}
        for point in [c] + [c + (v - c) * k for v in p.verts for k in (0.3, 0.7)]:
            colour = target.hit(point + n * reach, -n)
            if colour is not None:
                votes[colour] = votes.get(colour, 0) + 1
        if votes:
            p.color = max(sorted(votes), key=lambda k: votes[k])
        else:
            p.color = target.nearest(c) or p.color
    return piece


def extent(full, bones, y0, y1):
    """Half width, half depth and centre depth of the full mesh's vertices on these bones between
    two heights; None where it has none."""
    pts = [v for p in full.polys if bone_of(p) in bones for v in p.verts if y0 <= v[1] <= y1]
    if not pts:
        return None
    pts = np.array(pts)
    lo, hi = pts.min(axis=0), pts.max(axis=0)
    return max(abs(lo[0]), abs(hi[0])), (hi[2] - lo[2]) / 2.0, (hi[2] + lo[2]) / 2.0


def box_ring(hx, hz, y, cz=0.0):
    """Four corners round the y axis: a box's section."""
    return np.array([(-hx, y, cz - hz), (hx, y, cz - hz), (hx, y, cz + hz), (-hx, y, cz + hz)])


def limb(a, b, r0, r1, bone):
    """A three-sided limb without ends, on one bone."""
    return tube([a, b], [r0, r1], 3, caps=False).bone(bone)


HEAD = ("head", "neck")
TRUNK = ("spine", "chest", "carry")
HIPS = ("hips", "thigh.L", "thigh.R", "shin.L", "shin.R")


def person(full, s, hem, joints):
    """A person of about eighty triangles from its full mesh (bind pose, facing +z). `joints` maps
    bone names to their heads; `hem` is the robe's hem height over the figure's scale."""
    J = {k: np.asarray(v, dtype=np.float64) for k, v in joints.items()}
    m = Mesh()

    # the head, up to the top of whatever it wears
    head_pts = np.array([v for p in full.polys if bone_of(p) == "head" for v in p.verts])
    top = head_pts[:, 1].max()
    low = max(head_pts[:, 1].min(), J["neck"][1])
    hx = max(abs(head_pts[:, 0].min()), abs(head_pts[:, 0].max())) * 0.9
    cz = (head_pts[:, 2].min() + head_pts[:, 2].max()) / 2.0
    # the face up to the brow, then whatever the head wears
    brow = min(1.7 * s, top - 0.05 * s)
    rings = [
        box_ring(0, 0, low, cz),
        box_ring(hx * 0.75, hx * 0.75, low + (brow - low) * 0.3, cz),
        box_ring(hx, hx, brow, cz),
        box_ring(hx * 0.9, hx * 0.9, brow + (top - brow) * 0.5, cz),
        box_ring(0, 0, top, cz),
    ]
    m += paint(loft(rings, cap_start=False, cap_end=False).bone("head"), full, HEAD)

    # the body from the hips to the shoulders
    waist, chest, shoulder = 0.95 * s, 1.22 * s, J["neck"][1] - 0.02 * s
    ew = extent(full, TRUNK, waist, waist + 0.25 * s) or (0.16 * s, 0.11 * s, 0.0)
    es = extent(full, TRUNK, chest, shoulder) or (0.2 * s, 0.12 * s, 0.0)
    trunk = loft([box_ring(ew[0], ew[1], waist, ew[2]), box_ring(es[0] * 0.95, es[1], chest, es[2])], cap_start=False, cap_end=False).bone("spine")
    trunk += loft([box_ring(es[0] * 0.95, es[1], chest, es[2]), box_ring(es[0] * 0.9, es[1] * 0.9, shoulder, es[2])], cap_start=False, cap_end=True).bone("chest")
    m += paint(trunk, full, TRUNK)

    # the skirt of the robe or coat, its hem swinging with the thighs
    foot = hem * s
    eh = extent(full, HIPS, foot, foot + 0.2 * s) or (0.22 * s, 0.16 * s, 0.0)
    skirt = loft([box_ring(ew[0] * 1.02, ew[1] * 1.02, waist + 0.02 * s, ew[2]), box_ring(eh[0], eh[1], foot, eh[2])], cap_start=False, cap_end=True)
    skirt.bone(lambda v: {"hips": 1.0} if v[1] > waist - 0.05 * s else {("thigh.L" if v[0] > 0 else "thigh.R"): 1.0})
    m += paint(skirt, full, HIPS)

    for side in ("L", "R"):
        arm = limb(J["upper_arm." + side] + np.array([0, 0.02 * s, 0]), J["forearm." + side], 0.06 * s, 0.05 * s, "upper_arm." + side)
        arm += limb(J["forearm." + side], J["hand." + side] - np.array([0, 0.03 * s, 0]), 0.05 * s, 0.045 * s, "forearm." + side)
        m += paint(arm, full, ("upper_arm." + side, "forearm." + side, "hand." + side))
        if hem > 0.3:
            leg = limb(J["shin." + side] + np.array([0, 0.04 * s, 0]), J["foot." + side] * np.array([1, 0, 1]), 0.065 * s, 0.055 * s, "shin." + side)
            m += paint(leg, full, ("shin." + side, "foot." + side, "thigh." + side))
    return m


def beast(full, b, joints, drop=0.8):
    """A four-legged animal of about ninety triangles from its full mesh (bind pose, facing +z):
    `b` holds its measures (hip height, half length, girth); `drop` is how steeply the head points
    down."""
    J = {k: np.asarray(v, dtype=np.float64) for k, v in joints.items()}
    m = Mesh()
    cy = b.hip + b.girth * 0.3
    body_bones = ("pelvis", "spine", "chest")
    g = b.girth
    rings = []
    for z, rx, ry, bone in ((-1.15, 0.55, 0.7, "pelvis"), (-0.6, 1.05, 1.05, "pelvis"), (0.5, 1.1, 1.1, "chest"), (1.2, 0.6, 0.8, "chest")):
        rings.append((box_ring(g * rx * 0.72, g * ry * 0.8, 0.0), b.half * z, bone))
    # the barrel lies along z: turn each box section to stand across it
    sections = [np.array([(x, cy + zz, z) for x, _, zz in r]) for r, z, _ in rings]
    trunk = loft(sections, cap_start=True, cap_end=True)
    trunk.bone(lambda v: {("pelvis" if v[2] < 0 else "chest"): 1.0})
    m += paint(trunk, full, body_bones)
    neck_top = J["head"]
    neck = tube([J["neck"] - np.array([0, 0.02, 0.06]), neck_top], [g * 0.42, g * 0.3], 4, caps=False)
    m += paint(neck.bone("neck"), full, ("neck",))
    d = np.array([0.0, -drop, 1.0]) / np.linalg.norm([0.0, -drop, 1.0])
    head = tube([neck_top - d * b.head_len * 0.15, neck_top + d * b.head_len], [g * 0.3, g * 0.15], 4, caps=True)
    m += paint(head.bone("head"), full, ("head",))
    for end in ("front", "back"):
        for side in ("L", "R"):
            up, lo, ft = (J[f"{end}_{k}.{side}"] for k in ("upper", "lower", "foot"))
            leg = limb(up + np.array([0, g * 0.3, 0]), lo, b.leg_r * 1.6, b.leg_r * 1.0, f"{end}_upper.{side}")
            leg += limb(lo, ft * np.array([1, 0, 1]), b.leg_r * 1.0, b.leg_r * 0.8, f"{end}_lower.{side}")
            m += paint(leg, full, (f"{end}_upper.{side}", f"{end}_lower.{side}", f"{end}_foot.{side}"))
    tail = J["tail"]
    m += paint(limb(tail, tail + np.array([0, -b.tail * 1.4, -b.tail * 0.5]), g * 0.2, g * 0.12, "tail"), full, ("tail", "pelvis"))
    return m
