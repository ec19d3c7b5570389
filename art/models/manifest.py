"""Writes MANIFEST.md: what each exported model holds, read back from the .glb files themselves."""

import json
import os
import struct

from kit import humanoid

HEADER = """# Models

Every file in `content/models/` is written by `art/models/export.py` (run `art/export`); do not edit
them by hand. This list is written by the same run.

## Conventions
- glTF 2.0 binary, metres, y up, the model's front towards +z, its left towards +x. The origin is the
  base centre on the ground; things that stand on the ground sink a few centimetres into it.
- One material, `vertex_colour` (white, rough, not metallic). Colour comes from `COLOR_0` (float RGB,
  linear, as glTF defines it), taken from one palette (`art/models/kit/palette.py`) with ambient
  occlusion baked in. A renderer that lights in display space must encode it on loading
  (`c <= 0.0031308 ? 12.92 c : 1.055 c^(1/2.4) - 0.055`), or the models come out dark and too
  saturated. Faces are flat: each polygon has its own vertices and normal. No textures.
- The root node of each file is named after the file. Its `extras.shown` lists the child nodes that
  start visible; every other mesh node starts hidden (construction stages, armour pieces, barding).
- Skins: rest poses are pure translations, so every bone's axes are the model's axes. Clips animate
  rotations, and translations only on `hips` (people) or `pelvis` (animals). There is no root motion:
  the game moves the object. Each clip's `extras` holds `loop` and, where a blow lands or a shot
  leaves, `events: {"hit": seconds}` for the clip event "hit".

## The shared skeleton (every person)
{bones}

Attach points are bones: `hand.R` (tools, weapons), `hand.L` (bow, shield), `carry` (loads on the
back). For the soldier item definitions' bone names: root bone `hips`, left hand `hand.L`, right hand
`hand.R`, neck `neck`, head `head`, spine `spine`, chest `chest`.

Held things (`tool_*`, `weapon_*`) have their grip at the origin and point along +z, edge or face
towards -y: parented to a hand bone with no offset they sit in the fist. The round shield faces +x
(out from the left arm). Loads (`load_*`) have their origin at `carry` and rest against the back.
Projectiles fly along +z from their centre. The figures that fight already hold their weapons as
separate nodes (`spear`, `shield`, ...) skinned to the hands; hide those nodes to equip others.

Far versions: every person but the hero also has `body_far`, the same figure and skin with fewer sides
(about 60% of the triangles), `body_far2`, plainer still and without the small details (eyes, hands,
sashes, helmet rims: about 30%), and `body_far3`, a token of a few dozen triangles in the colours the
figure shows from each side; what a figure holds has two, `spear_far`, `spear_far2` and so on. The
horse has `body_far`, `body_far2` and `body_far3` too. In `body_far2` and `body_far3` every vertex
follows one bone, and the far versions leave out the faces that others on the same bone cover (a
body under its mail, hair under a helmet). They start hidden, and the renderer draws them in place of their nodes by itself
where a figure is small on the picture, and the farthest in shadows; all share the skeleton and
clips. Nodes that come in far versions are named `name`, `name_far`, `name_far2`, `name_far3`.

## Clips of the shared skeleton
| clip | seconds | loops | hit at | used for |
|---|---|---|---|---|
{clips}

A harvest node names its clip in `harvest_anim`; the figures' animator has a parameter of the
same name for each of `chop`, `mine`, `reap`, `pick`, `draw_water` and `gather`.

A rider's root goes on the horse's `mount` bone and plays `ride`; the seat is on that point.

## Hero pieces
The hero's body is bare; the armour slots show one node each. Name the armour items by these nodes
(the equipment shows the child named by the item id), and use the defaults as `DefaultArmors`:

| slot | default | others |
|---|---|---|
| head | `hero_turban` | `hero_helmet` |
| body | `hero_robe` | `hero_mail` |
| leg | `hero_trousers` | `hero_greaves` |
| feet | `hero_sandals` | `hero_boots` |
| arm | `hero_wraps` | `hero_bracers` |
| cape | (none: leave empty) | `hero_cloak` |
| horse (on `horse.glb`) | (none) | `barding_cloth`, `barding_mail` |

## Animals

Wolf, gazelle and horse have their own skeleton: `root`, `pelvis`, `spine`, `chest`, `neck`, `head`,
`tail`, and per leg (`front`/`back`, `.L`/`.R`) `_upper`, `_lower`, `_foot`; the horse adds `mount`.
Clips: `idle`, `walk`, `run`, `damaged`, `death`; wolf and gazelle `attack` (hit in `extras`); the
horse `neigh` (rears).

`wolf_carcass` and `gazelle_carcass` are the fallen animals as still props (the last pose of `death`)
for the carcass nodes that hunters butcher.

## Land and props
Trees, reeds, bushes, rocks, cliffs, ore and the spring are single nodes, named after the file;
where it saves enough a prop also has `name_far` and `name_far2` (palms, olives, reeds, bushes, the
spring), drawn in its place further off like the figures' far versions. `wheat_field` is a 4 m plot
with `stage_1` (sown), `stage_2` (growing) and `stage_3` (ripe). `horizon_cliffs` (about 60 m of
mesas) and `horizon_dune` close the view. `tent` and `chest` dress camps and the battlefield.
`ring` is a flat white ring of radius 1 m with no baked shading, for selection circles, zones and
ranges: scale it, and tint it through the material.

## Buildings
Each building has the nodes `stage_1`, `stage_2`, `stage_3` (scaffolded, rising) and `final`, and
most have far versions of `final`: `final_far` with fewer sides round domes, jars and posts, and
`final_far2` also without beam ends, frames, valances and finials, its openings plain (about half the
triangles). A version is left out where it would save less than a tenth.
`wall` is one straight run 7 m long along z, 1.2 m thick; `wall_post` stands at every joint and corner
of a run, so runs meet at any angle; `gate` is as long as a run, its arch opening along x.
`house_large` is the upgraded house.

## The ground the renderer draws
The terrain is the renderer's height grid; these palette colours match the models: sand `#d9bf8c`
(open ground), ochre `#c29055` (slopes and dry rises), soil `#7e5a3a` (tilled and wet earth), grass
along water `#8f9a52` blending to reed green `#9aa85a`, water `#3f8fa8`, rock `#a88a66` on steep faces.

## Files
| file | KiB | nodes (triangles) | bones | clips |
|---|---|---|---|---|
{files}
"""

USES = {
    "idle": "standing; default state",
    "walk": 'parameter "move"',
    "run": 'parameter "run"; fleeing, charging',
    "carry": 'parameter "carry": walking with a load',
    "chop": "harvest trees, stumps and the woodcutter's timber (axe)",
    "mine": "harvest rock and ore, the quarry and the mine (pickaxe)",
    "reap": "harvest fields and reeds (sickle)",
    "pick": "harvest date palms and olive trees (overhead)",
    "draw_water": "harvest the spring (a jar dipped and lifted)",
    "build": 'parameter "build" (hammer)',
    "gather": 'harvest bushes and carcasses; trigger "take"',
    "work": 'parameter "work": labour at a bench in a workshop',
    "eat": "use action: eat",
    "drink": "use action: drink",
    "sleep": "sleep state (lying)",
    "strike": 'trigger "attack": sword, axe, dagger',
    "stab": 'trigger "attack": spear, lance',
    "shoot": 'trigger "attack": bow',
    "throw": 'trigger "attack": javelin',
    "ride": "seated on a horse",
    "jump": "a jump",
    "death": 'trigger "death"; ends lying',
    "damaged": 'trigger "damaged": flinch',
}


def read(path):
    data = open(path, "rb").read()
    length = struct.unpack("<I", data[12:16])[0]
    return json.loads(data[20 : 20 + length]), len(data)


def describe(path):
    doc, size = read(path)
    nodes = doc["nodes"]
    meshes = doc.get("meshes", [])
    accessors = doc["accessors"]
    parts = []
    for n in nodes:
        if "mesh" in n:
            prim = meshes[n["mesh"]]["primitives"][0]
            parts.append(f"`{n['name']}` ({accessors[prim['indices']]['count'] // 3})")
    bones = ""
    if doc.get("skins"):
        joints = doc["skins"][0]["joints"]
        names = [nodes[j]["name"] for j in joints]
        bones = f"{len(names)}" + (" (shared)" if names == [b[0] for b in humanoid.BONES] else "")
        if "mount" in names:
            bones += ", `mount`"
    clips = ", ".join(a["name"] for a in doc.get("animations", []))
    if doc.get("animations") and [a["name"] for a in doc["animations"]] == [c.name for c in humanoid.clips()]:
        clips = f"all {len(doc['animations'])}"
    return size, parts, bones, clips


def write(model_dir, out_path):
    bones = "| bone | parent |\n|---|---|\n" + "\n".join(f"| `{n}` | {('`' + p + '`') if p else ''} |" for n, p, _ in humanoid.BONES)
    rows = []
    for c in humanoid.clips():
        hit = f"{c.events['hit'] * c.duration:.2f}" if "hit" in c.events else ""
        rows.append(f"| `{c.name}` | {c.duration:.2f} | {'yes' if c.loop else 'no'} | {hit} | {USES[c.name]} |")
    files = []
    for f in sorted(os.listdir(model_dir)):
        if not f.endswith(".glb"):
            continue
        size, parts, b, clips = describe(os.path.join(model_dir, f))
        files.append(f"| `{f}` | {size / 1024:.0f} | {', '.join(parts)} | {b} | {clips} |")
    text = HEADER.replace("{bones}", bones).replace("{clips}", "\n".join(rows)).replace("{files}", "\n".join(files))
    with open(out_path, "w") as fh:
        fh.write(text)
