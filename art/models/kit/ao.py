"""Ambient occlusion baked into vertex colours.

Each vertex casts a fixed fan of rays over its face's hemisphere against the
model itself (and the ground, for things that stand on it); the share of rays
that hit within `reach` darkens the vertex.
"""

import math

import numpy as np
from mathutils import Vector
from mathutils.bvhtree import BVHTree

RAYS = 20


def _hemisphere(count):
    dirs = []
    golden = math.pi * (3.0 - math.sqrt(5.0))
    for i in range(count):
        # cosine-weighted spiral: uniform on the disc, lifted to the hemisphere
        r = math.sqrt((i + 0.5) / count)
        a = golden * i
        x, y = r * math.cos(a), r * math.sin(a)
        dirs.append((x, y, math.sqrt(max(0.0, 1.0 - r * r))))
    return np.array(dirs)


_DIRS = _hemisphere(RAYS)


def bake(positions, normals, occ_positions, occ_tris, reach, strength=0.55, ground=True, centres=None):
    """Returns a light factor in [1 - strength, 1] per vertex.

    Rays start a little way in from each corner towards its face's centre, so
    that a large face is not darkened all over by what stands at its corners.
    """
    verts = [Vector(p) for p in occ_positions.tolist()]
    faces = [tuple(t) for t in occ_tris.tolist()]
    if ground:
        base = len(verts)
        extent = 1000.0
        for x, z in ((-extent, -extent), (extent, -extent), (extent, extent), (-extent, extent)):
            verts.append(Vector((x, -0.002, z)))
        faces += [(base, base + 2, base + 1), (base, base + 3, base + 2)]
    tree = BVHTree.FromPolygons(verts, faces, epsilon=0.0)
    light = np.ones(len(positions))
    for i, (p, n) in enumerate(zip(positions, normals)):
        n = np.asarray(n)
        helper = np.array([0.0, 1.0, 0.0]) if abs(n[1]) < 0.9 else np.array([1.0, 0.0, 0.0])
        u = np.cross(helper, n)
        u /= np.linalg.norm(u)
        v = np.cross(n, u)
        start = p
        if centres is not None:
            towards = centres[i] - p
            dist = np.linalg.norm(towards)
            if dist > 1e-6:
                start = p + towards / dist * min(dist * 0.35, reach * 0.6)
        origin = Vector((start + n * (reach * 0.01 + 0.002)).tolist())
        hits = 0
        for dx, dy, dz in _DIRS:
            d = u * dx + v * dy + n * dz
            loc, _, _, _ = tree.ray_cast(origin, Vector(d.tolist()), reach)
            if loc is not None:
                hits += 1
        light[i] = 1.0 - strength * hits / RAYS
    return light
