"""Writes glTF 2.0 binary files, byte for byte the same on every run.

Floats are rounded before they are packed, the JSON keeps a fixed key order and
nothing records a time, a path or a tool version.
"""

import json
import struct

import numpy as np

ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963
FLOAT = 5126
UNSIGNED_BYTE = 5121
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125

_TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}


class GltfBuilder:
    def __init__(self):
        self.buffer = bytearray()
        self.views = []
        self.accessors = []
        self.meshes = []
        self.nodes = []
        self.skins = []
        self.animations = []
        self.materials = [
            {
                "name": "vertex_colour",
                "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0.0, "roughnessFactor": 1.0},
            }
        ]
        self.scene_nodes = []

    # --- raw data ---------------------------------------------------------------
    def _view(self, data, target=None):
        while len(self.buffer) % 4:
            self.buffer.append(0)
        view = {"buffer": 0, "byteOffset": len(self.buffer), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.buffer.extend(data)
        self.views.append(view)
        return len(self.views) - 1

    def accessor(self, array, component, target=None, minmax=False, normalized=False, decimals=5):
        array = np.asarray(array)
        width = 1 if array.ndim == 1 else array.shape[1]
        if component == FLOAT:
            if decimals is not None:
                array = np.round(array.astype(np.float64), decimals)
            array = array.astype("<f4")
            # -0.0 and 0.0 differ in bytes; keep one
            array[array == 0] = 0
        elif component == UNSIGNED_BYTE:
            array = array.astype("<u1")
        elif component == UNSIGNED_SHORT:
            array = array.astype("<u2")
        else:
            array = array.astype("<u4")
        acc = {
            "bufferView": self._view(array.tobytes(), target),
            "componentType": component,
            "count": int(array.shape[0]),
            "type": _TYPES[width],
        }
        if normalized:
            acc["normalized"] = True
        if minmax:
            flat = array.reshape(array.shape[0], -1)
            acc["min"] = [float(round(float(x), 6)) for x in flat.min(axis=0)]
            acc["max"] = [float(round(float(x), 6)) for x in flat.max(axis=0)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    # --- scene parts --------------------------------------------------------------
    def add_mesh(self, name, arrays):
        """arrays: positions, normals, colors, indices, and for skins joints and weights."""
        attrs = {
            "POSITION": self.accessor(arrays["positions"], FLOAT, ARRAY_BUFFER, minmax=True, decimals=4),
            "NORMAL": self.accessor(arrays["normals"], FLOAT, ARRAY_BUFFER, decimals=4),
            "COLOR_0": self.accessor(arrays["colors"], FLOAT, ARRAY_BUFFER, decimals=4),
        }
        if "joints" in arrays:
            attrs["JOINTS_0"] = self.accessor(arrays["joints"], UNSIGNED_BYTE, ARRAY_BUFFER)
            attrs["WEIGHTS_0"] = self.accessor(arrays["weights"], FLOAT, ARRAY_BUFFER, decimals=None)
        index_type = UNSIGNED_SHORT if len(arrays["positions"]) < 65536 else UNSIGNED_INT
        indices = self.accessor(arrays["indices"], index_type, ELEMENT_ARRAY_BUFFER)
        self.meshes.append({"name": name, "primitives": [{"attributes": attrs, "indices": indices, "material": 0}]})
        return len(self.meshes) - 1

    def add_node(self, name, translation=None, rotation=None, scale=None, mesh=None, skin=None, children=None):
        node = {"name": name}
        if children:
            node["children"] = list(children)
        if mesh is not None:
            node["mesh"] = mesh
        if skin is not None:
            node["skin"] = skin
        if translation is not None and any(abs(t) > 1e-9 for t in translation):
            node["translation"] = [round(float(t), 5) + 0.0 for t in translation]
        if rotation is not None and abs(rotation[3] - 1.0) > 1e-9:
            node["rotation"] = [round(float(t), 6) + 0.0 for t in rotation]
        if scale is not None and any(abs(s - 1.0) > 1e-9 for s in scale):
            node["scale"] = [round(float(t), 5) for t in scale]
        self.nodes.append(node)
        return len(self.nodes) - 1

    def set_children(self, node, children):
        if children:
            self.nodes[node]["children"] = list(children)

    def add_skin(self, name, joints, inverse_binds, skeleton):
        acc = self.accessor(np.asarray(inverse_binds).reshape(len(joints), 16), FLOAT, decimals=5)
        self.skins.append({"name": name, "inverseBindMatrices": acc, "joints": list(joints), "skeleton": skeleton})
        return len(self.skins) - 1

    def add_animation(self, name, tracks):
        """tracks: list of (node, path, times, values)."""
        samplers, channels = [], []
        time_cache = {}
        for node, path, times, values in tracks:
            key = tuple(np.round(times, 4))
            if key not in time_cache:
                time_cache[key] = self.accessor(np.asarray(times), FLOAT, minmax=True, decimals=4)
            out = self.accessor(np.asarray(values), FLOAT, decimals=5)
            samplers.append({"input": time_cache[key], "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.animations.append({"name": name, "channels": channels, "samplers": samplers})

    # --- output -------------------------------------------------------------------
    def to_bytes(self):
        doc = {"asset": {"version": "2.0", "generator": "Vessaro art kit"}, "scene": 0, "scenes": [{"nodes": self.scene_nodes}]}
        doc["nodes"] = self.nodes
        if self.meshes:
            doc["meshes"] = self.meshes
        doc["materials"] = self.materials
        if self.skins:
            doc["skins"] = self.skins
        if self.animations:
            doc["animations"] = self.animations
        doc["accessors"] = self.accessors
        doc["bufferViews"] = self.views
        while len(self.buffer) % 4:
            self.buffer.append(0)
        doc["buffers"] = [{"byteLength": len(self.buffer)}]
        text = json.dumps(doc, separators=(",", ":"), ensure_ascii=True).encode("ascii")
        text += b" " * ((4 - len(text) % 4) % 4)
        total = 12 + 8 + len(text) + 8 + len(self.buffer)
        out = struct.pack("<III", 0x46546C67, 2, total)
        out += struct.pack("<II", len(text), 0x4E4F534A) + text
        out += struct.pack("<II", len(self.buffer), 0x004E4942) + bytes(self.buffer)
        return out
