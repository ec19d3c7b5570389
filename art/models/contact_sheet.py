"""Renders a contact sheet of exported models, for looking them over.

    blender -b --factory-startup --python art/models/contact_sheet.py -- OUT.png MODEL_DIR [name ...]
          [--clip NAME --time SECONDS] [--top] [--size PX] [--cols N]

Models stand in a grid, seen from the three-quarter view a player has; a clip
can pose every skinned model at a given time.
"""

import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# Debian's importer still uses an alias that numpy 1.24 removed
if not hasattr(numpy, "bool"):
    numpy.bool = bool


def args():
    a = sys.argv[sys.argv.index("--") + 1 :]
    opts = {"clip": None, "time": 0.0, "top": False, "size": 1600, "cols": 0, "show": None}
    rest = []
    i = 0
    while i < len(a):
        if a[i] == "--clip":
            opts["clip"] = a[i + 1]
            i += 2
        elif a[i] == "--time":
            opts["time"] = float(a[i + 1])
            i += 2
        elif a[i] == "--size":
            opts["size"] = int(a[i + 1])
            i += 2
        elif a[i] == "--cols":
            opts["cols"] = int(a[i + 1])
            i += 2
        elif a[i] == "--show":
            opts["show"] = a[i + 1]
            i += 2
        elif a[i] == "--top":
            opts["top"] = True
            i += 1
        else:
            rest.append(a[i])
            i += 1
    return rest[0], rest[1], rest[2:], opts


def load(path):
    before = set(bpy.data.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    return [o for o in bpy.data.objects if o not in before]


def pose(objs, clip, t):
    for o in objs:
        if o.type != "ARMATURE":
            continue
        action = bpy.data.actions.get(clip) or next((a for a in bpy.data.actions if a.name.startswith(clip + "_") or a.name.startswith(clip)), None)
        for a in bpy.data.actions:
            if a.name.split("_")[0] == clip or a.name == clip:
                action = a
        if action is None:
            continue
        o.animation_data_create()
        o.animation_data.action = action
    return t


def hide_alternates(groups, show=None):
    """Shows only the default pieces of a model whose pieces are swapped at run time."""
    for name, objs in groups:
        holder = next((o for o in objs if "shown" in o.keys()), None)
        if holder is None:
            continue
        keep = {show} if show else set(holder["shown"])
        for o in objs:
            if o.type == "MESH" and o.name.split(".")[0] not in keep:
                o.hide_render = True


def main():
    out, folder, names, opts = args()
    bpy.ops.wm.read_factory_settings(use_empty=True)
    files = sorted(f for f in os.listdir(folder) if f.endswith(".glb"))
    if names:
        files = [f for f in files if any(f[:-4] == n or f.startswith(n) for n in names)]
    groups = []
    for f in files:
        objs = load(os.path.join(folder, f))
        groups.append((f[:-4], objs))
    scene = bpy.context.scene
    hide_alternates(groups, opts["show"])
    if opts["clip"]:
        for name, objs in groups:
            for o in objs:
                if o.type == "ARMATURE" and o.animation_data:
                    for track in o.animation_data.nla_tracks:
                        track.mute = True
                    for a in bpy.data.actions:
                        if a.name.startswith(opts["clip"]) and any(fc.data_path.startswith("pose.bones") for fc in a.fcurves):
                            # the importer names actions "<clip>_<armature>" or "<clip>"
                            if a.name == opts["clip"] or a.name.endswith(o.name) or a.name.startswith(opts["clip"] + "_"):
                                o.animation_data.action = a
        scene.frame_set(int(round(opts["time"] * scene.render.fps)))
    # size each model and lay the grid
    boxes = []
    for name, objs in groups:
        lo = Vector((1e9, 1e9, 1e9))
        hi = Vector((-1e9, -1e9, -1e9))
        for o in objs:
            if o.type == "MESH":
                for c in o.bound_box:
                    w = o.matrix_world @ Vector(c)
                    lo = Vector(map(min, lo, w))
                    hi = Vector(map(max, hi, w))
        boxes.append((lo, hi))
    # things that hang from a hand or a back reach below the ground: stand them on it to look at
    for (name, objs), (lo, hi) in zip(groups, boxes):
        if lo.z < -0.2:
            for o in objs:
                if o.parent is None:
                    o.location.z -= lo.z
    cell = max(max(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z) for lo, hi in boxes) * 1.15
    cols = opts["cols"] or math.ceil(math.sqrt(len(groups)))
    for i, (name, objs) in enumerate(groups):
        r, c = divmod(i, cols)
        for o in objs:
            if o.parent is None:
                # turn each model a little so the grid, seen square on, shows three-quarter views
                o.rotation_mode = "XYZ"
                o.rotation_euler.z += math.radians(-35)
                o.location.x += c * cell
                o.location.y -= r * cell
    rows = math.ceil(len(groups) / cols)
    # ground and camera (Blender is z up; glTF's +z front is Blender's -y)
    bpy.ops.mesh.primitive_plane_add(size=1, location=((cols - 1) * cell / 2, -(rows - 1) * cell / 2, 0))
    ground = bpy.context.active_object
    ground.scale = (cols * cell + cell * 3, rows * cell + cell * 3, 1)
    mat = bpy.data.materials.new("ground")
    mat.diffuse_color = (0.55, 0.45, 0.32, 1)
    ground.data.materials.append(mat)
    cam_data = bpy.data.cameras.new("cam")
    cam_data.type = "ORTHO"
    cam_data.clip_end = 100000.0
    cam = bpy.data.objects.new("cam", cam_data)
    scene.collection.objects.link(cam)
    centre = Vector(((cols - 1) * cell / 2, -(rows - 1) * cell / 2, cell * 0.3))
    if opts["top"]:
        direction = Vector((0.0, 0.6, 1.0)).normalized()
    else:
        direction = Vector((0.0, 1.0, 0.85)).normalized()
    direction = Vector((direction.x, -direction.y, direction.z))
    cam.location = centre + direction * cell * (cols + rows) * 2
    cam.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam
    bpy.context.view_layer.update()
    # frame what is there: fit the camera to the models' corners as it sees them
    to_cam = cam.matrix_world.inverted()
    xs, ys = [], []
    for _, objs in groups:
        for o in objs:
            if o.type == "MESH" and not o.hide_render:
                for c in o.bound_box:
                    p = to_cam @ (o.matrix_world @ Vector(c))
                    xs.append(p.x)
                    ys.append(p.y)
    w, h = max(xs) - min(xs), max(ys) - min(ys)
    mid = cam.matrix_world @ Vector(((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2, 0))
    cam.location = mid
    cam_data.ortho_scale = max(w, h) * 1.08
    aspect = max(0.3, min(3.0, w / max(h, 1e-6)))
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "VERTEX"
    scene.display.shading.show_shadows = True
    scene.display.shading.show_cavity = False
    # as the game draws: inverted faces show up as holes
    scene.display.shading.show_backface_culling = True
    scene.display.shading.background_type = "VIEWPORT"
    scene.display.shading.background_color = (0.75, 0.8, 0.85)
    if aspect >= 1:
        scene.render.resolution_x = opts["size"]
        scene.render.resolution_y = int(opts["size"] / aspect)
    else:
        scene.render.resolution_y = opts["size"]
        scene.render.resolution_x = int(opts["size"] * aspect)
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)
    # the ground colour in vertex mode would be white; keep it readable by letting the plane show its material
    print("wrote", out, [n for n, _ in groups])


main()
