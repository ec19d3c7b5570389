"""A model: mesh nodes, an optional skeleton with clips, attach points; written as one .glb."""

import math

import numpy as np

from . import ao
from .glb import GltfBuilder
from .palette import linear


def quat_from_euler(rx, ry, rz):
    """Quaternion (x, y, z, w) of the rotation about x, then y, then z, in degrees."""
    hx, hy, hz = (math.radians(a) / 2 for a in (rx, ry, rz))
    qx = np.array([math.sin(hx), 0, 0, math.cos(hx)])
    qy = np.array([0, math.sin(hy), 0, math.cos(hy)])
    qz = np.array([0, 0, math.sin(hz), math.cos(hz)])
    return quat_mul(qz, quat_mul(qy, qx))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return np.array(
        [
            aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz,
        ]
    )


class Skeleton:
    """Bones whose rest pose is a pure translation, so a bone's axes are the model's axes.

    Rotating any bone about +x swings it the way a knee bends; about +z, it
    lifts a left arm outwards. Clips are written in those terms.
    """

    def __init__(self):
        self.names = []
        self.parents = []
        self.heads = []

    def add(self, name, parent, head):
        self.names.append(name)
        self.parents.append(None if parent is None else self.names.index(parent))
        self.heads.append(np.asarray(head, dtype=np.float64))
        return self

    def index(self, name):
        return self.names.index(name)

    def local(self, i):
        p = self.parents[i]
        return self.heads[i] - (self.heads[p] if p is not None else 0.0)

    def head(self, name):
        return self.heads[self.index(name)]


class Clip:
    """A clip sampled from a pose function of normalised time t in [0, 1].

    The pose maps bone names to Euler angles in degrees, and "<bone>@" to a
    translation offset from rest in metres.
    """

    def __init__(self, name, duration, pose, loop=True, fps=12, events=None):
        self.name = name
        self.duration = duration
        self.pose = pose
        self.loop = loop
        self.fps = fps
        self.events = events or {}


def _polys_to_arrays(mesh, skeleton, reach, ground, strength, occluders=None):
    positions, normals, colors, joints, weights, indices, centres = [], [], [], [], [], [], []
    tris = []
    base = 0
    for p in mesh.polys:
        n = p.normal()
        k = len(p.verts)
        c = p.centroid()
        for v in p.verts:
            centres.append(c)
            positions.append(v)
            normals.append(n)
            colors.append(linear(p.color))
            if skeleton is not None:
                if callable(p.skin):
                    w = p.skin(v)
                else:
                    w = {p.skin or "root": 1.0}
                items = sorted(w.items(), key=lambda kv: (-kv[1], kv[0]))[:4]
                total = sum(x for _, x in items)
                j = [skeleton.index(b) for b, _ in items] + [0] * (4 - len(items))
                ww = [x / total for _, x in items] + [0.0] * (4 - len(items))
                joints.append(j)
                weights.append(ww)
        for i in range(1, k - 1):
            indices += [base, base + i, base + i + 1]
            tris.append((base, base + i, base + i + 1))
        base += k
    positions = np.array(positions)
    normals = np.array(normals)
    colors = np.array(colors)
    occ_pos, occ_tris = positions, np.array(tris)
    if occluders is not None and occluders.polys:
        extra = _polys_to_arrays(occluders, None, reach, False, 0.0)
        occ_tris = np.concatenate([occ_tris, np.array(extra["indices"]).reshape(-1, 3) + len(positions)])
        occ_pos = np.concatenate([positions, extra["positions"]])
    if strength > 0:
        light = ao.bake(positions, normals, occ_pos, occ_tris, reach, strength, ground, np.array(centres))
        colors = colors * light[:, None]
    out = {"positions": positions, "normals": normals, "colors": colors, "indices": np.array(indices)}
    if skeleton is not None:
        out["joints"] = np.array(joints)
        out["weights"] = _normalised(np.array(weights))
    return out


def _normalised(weights):
    """Weights rounded to four places whose float32 sum is exactly one: the first takes the rest."""
    w = np.round(weights, 4).astype(np.float32)
    w[:, 0] = np.float32(1.0) - (w[:, 1] + w[:, 2] + w[:, 3])
    return w


def quat_matrix(q):
    x, y, z, w = q
    return np.array(
        [
            [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)],
        ]
    )


def posed(mesh, skeleton, pose):
    """A still copy of a skinned mesh in one pose of a clip, for props such as a carcass."""
    count = len(skeleton.names)
    world = [None] * count
    for i in range(count):
        local = np.eye(4)
        local[:3, :3] = quat_matrix(quat_from_euler(*pose.get(skeleton.names[i], (0, 0, 0))))
        local[:3, 3] = skeleton.local(i) + np.asarray(pose.get(skeleton.names[i] + "@", (0, 0, 0)))
        parent = skeleton.parents[i]
        world[i] = local if parent is None else world[parent] @ local
    skin = []
    for i in range(count):
        inverse = np.eye(4)
        inverse[:3, 3] = -skeleton.heads[i]
        skin.append(world[i] @ inverse)
    out = mesh.copy()
    for p, src in zip(out.polys, mesh.polys):
        verts = []
        for v in src.verts:
            w = src.skin(v) if callable(src.skin) else {src.skin or "root": 1.0}
            total = sum(w.values())
            acc = np.zeros(3)
            for bone, weight in w.items():
                acc += weight / total * (skin[skeleton.index(bone)] @ np.append(v, 1.0))[:3]
            verts.append(acc)
        p.verts = np.array(verts)
        p.skin = None
    return out


def _track(node, path, times, values):
    """Keeps only the end keys of a channel that never changes."""
    if np.abs(values - values[0]).max() < 1e-5:
        return (node, path, times[[0, -1]], values[[0, -1]])
    return (node, path, times, values)


class Model:
    def __init__(self, name, reach=0.5, ground=True, ao_strength=0.55):
        self.name = name
        self.reach = reach
        self.ground = ground
        self.ao_strength = ao_strength
        self.parts = []  # (node name, mesh, parent name or None, translation, occluders)
        self.points = []  # (name, parent name or None, translation)
        self.skeleton = None
        self.clips = []
        self.extras = {}

    def part(self, name, mesh, parent=None, at=(0, 0, 0), occluders=None):
        self.parts.append((name, mesh, parent, at, occluders))
        return self

    def point(self, name, at, parent=None):
        self.points.append((name, parent, at))
        return self

    def tri_count(self):
        return sum(m.tri_count() for _, m, _, _, _ in self.parts)

    def stats(self):
        return {p[0]: p[1].tri_count() for p in self.parts}

    def to_bytes(self):
        g = GltfBuilder()
        top = []
        bone_nodes = {}
        skin = None
        if self.skeleton is not None:
            sk = self.skeleton
            for i, name in enumerate(sk.names):
                bone_nodes[i] = g.add_node(name, translation=sk.local(i))
            for i in range(len(sk.names)):
                kids = [bone_nodes[j] for j in range(len(sk.names)) if sk.parents[j] == i]
                g.set_children(bone_nodes[i], kids)
            inverse = []
            for i in range(len(sk.names)):
                m = np.eye(4)
                m[:3, 3] = -sk.heads[i]
                inverse.append(m.T.reshape(16))  # column-major
            skin = g.add_skin(self.name, [bone_nodes[i] for i in range(len(sk.names))], inverse, bone_nodes[0])
        named = {}
        children = {}
        for name, mesh, parent, at, occ in self.parts:
            arrays = _polys_to_arrays(mesh, self.skeleton, self.reach, self.ground, self.ao_strength, occ)
            mi = g.add_mesh(name, arrays)
            ni = g.add_node(name, translation=at, mesh=mi, skin=skin)
            named[name] = ni
            children.setdefault(parent, []).append(ni)
        for name, parent, at in self.points:
            if self.skeleton is not None and parent in self.skeleton.names:
                # a point under a bone is stored relative to the bone's head
                local = np.asarray(at) - self.skeleton.head(parent)
                ni = g.add_node(name, translation=local)
                bi = bone_nodes[self.skeleton.index(parent)]
                kids = g.nodes[bi].get("children", []) + [ni]
                g.set_children(bi, kids)
            else:
                ni = g.add_node(name, translation=at)
                children.setdefault(parent, []).append(ni)
            named[name] = ni
        for parent, kids in children.items():
            if parent is None:
                continue
            pi = named[parent]
            g.set_children(pi, g.nodes[pi].get("children", []) + kids)
        rootless = children.get(None, [])
        if self.skeleton is not None:
            rootless = [bone_nodes[0]] + rootless
        holder = g.add_node(self.name, children=rootless)
        if self.extras:
            g.nodes[holder]["extras"] = self.extras
        g.scene_nodes = [holder]
        for clip in self.clips:
            self._write_clip(g, clip, bone_nodes)
        return g.to_bytes()

    def _write_clip(self, g, clip, bone_nodes):
        sk = self.skeleton
        frames = max(2, int(round(clip.duration * clip.fps)) + 1)
        times = np.linspace(0.0, clip.duration, frames)
        poses = [clip.pose(i / (frames - 1)) for i in range(frames)]
        tracks = []
        for i, name in enumerate(sk.names):
            if any(name in p for p in poses):
                quats = []
                for p in poses:
                    q = quat_from_euler(*p.get(name, (0, 0, 0)))
                    if quats and np.dot(q, quats[-1]) < 0:
                        q = -q
                    quats.append(q)
                tracks.append(_track(bone_nodes[i], "rotation", times, np.array(quats)))
            key = name + "@"
            if any(key in p for p in poses):
                base = sk.local(i)
                tr = [base + np.asarray(p.get(key, (0, 0, 0))) for p in poses]
                tracks.append(_track(bone_nodes[i], "translation", times, np.array(tr)))
        g.add_animation(clip.name, tracks)
        extras = {"loop": clip.loop}
        if clip.events:
            extras["events"] = {k: round(v * clip.duration, 3) for k, v in clip.events.items()}
        g.animations[-1]["extras"] = extras
