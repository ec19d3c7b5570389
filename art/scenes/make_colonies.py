#!/usr/bin/env python3
"""Writes the two home-city colony scenes and the menu backdrop: the scene's machinery, the
ground with its river, the buildings of a young colony, its people, and scattered groves, reeds
and rocks set on the ground's heights. Run from the repository root after the terrain script:
    python3 art/scenes/make_colonies.py"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "terrain"))
import make_terrain as terrain  # noqa: E402

N, SIZE = terrain.N, terrain.SIZE
WATER = 1.7


def sampler(heights):
    def at(x, z):
        fx = (x + SIZE / 2) / SIZE * (N - 1)
        fz = (z + SIZE / 2) / SIZE * (N - 1)
        fx = max(0, min(N - 1.001, fx))
        fz = max(0, min(N - 1.001, fz))
        c, r = int(fx), int(fz)
        tx, tz = fx - c, fz - r
        h0 = heights[r][c] * (1 - tx) + heights[r][c + 1] * tx
        h1 = heights[r + 1][c] * (1 - tx) + heights[r + 1][c + 1] * tx
        return h0 * (1 - tz) + h1 * tz
    return at


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if abs(v - round(v)) > 1e-3 else str(int(round(v)))


def vec(*v):
    return "[" + ", ".join(f(x) for x in v) + "]"


class Scene:
    def __init__(self, ground):
        self.lines = []
        self.ground = ground

    def raw(self, text):
        self.lines.append(text.rstrip("\n"))

    def place(self, template, x, z, yaw=0.0, scale=1.0, name=None, sink=0.05, uid=None):
        """An object of a template; one the game may change (a building that can fall, say) needs
        a `uid` for the save to remember it by."""
        y = self.ground(x, z) - sink
        line = f"- {{template: {template}"
        if name:
            line += f", name: {name}"
        line += f", position: {vec(x, y, z)}, rotation: {vec(0, yaw, 0)}"
        if abs(scale - 1) > 1e-3:
            line += f", scale: {f(scale)}"
        # A resource node keeps a fixed id, so that its harvest and its removal are saved.
        if uid:
            line += f", components: {{UniqueID: {{uid: {uid}}}}}"
        self.lines.append(line + "}")

    def building(self, model, x, z, yaw, name):
        y = self.ground(x, z) - 0.05
        self.raw(f"""- name: {name}
  tag: Building
  position: {vec(x, y, z)}
  rotation: {vec(0, yaw, 0)}
  components:
    MeshRenderer: {{model: models/{model}.glb, shown: [final]}}""")

    # The colonists a colony begins with, by their look; anyone else is a figure of the scenery.
    COLONISTS = {"colonist_man": "man", "colonist_man_b": "man_b", "colonist_woman": "woman",
                 "colonist_woman_b": "woman_b", "colonist_elder": "elder",
                 "colonist_child": "boy", "colonist_child_b": "girl"}

    def figure(self, model, clip, x, z, yaw, name):
        y = self.ground(x, z) - 0.02
        kind = self.COLONISTS.get(model)
        if kind:
            self.raw(f"""- template: units/colonists/{kind}
  name: {name}
  position: {vec(x, y + 0.02, z)}
  rotation: {vec(0, yaw, 0)}
  components:
    UniqueID: {{uid: {name.lower()}}}""")
            return
        template = "scenery/figure" if clip == "idle" else f"scenery/figure_{clip}"
        self.raw(f"""- template: {template}
  name: {name}
  position: {vec(x, y, z)}
  rotation: {vec(0, yaw, 0)}
  components:
    SkinnedMeshRenderer: {{model: models/{model}.glb}}""")

    def write(self, path):
        with open(path, "w") as out:
            out.write("\n".join(self.lines) + "\n")


def machinery(scene, city, title, camera_pos, camera_rot, sun_rot):
    scene.raw(f"""# The colony of {title}. Written by art/scenes/make_colonies.py.
- name: Backend
  components:
    ApiClient: {{}}
- name: Rewarded Videos
  components:
    RewardADManager: {{}}
- name: Game
  components:
    TheGame: {{}}
- name: Data
  components:
    TheData: {{data: Data_en/settings/game, assets: Data_en/settings/assets}}
- name: Controls
  components:
    TheControls: {{}}
    TheControlsMobile: {{}}
- name: Patterns
  components:
    PatternManager:
      attributes: [Data_en/needs/health, Data_en/needs/energy, Data_en/needs/happiness,
                   Data_en/needs/hunger, Data_en/needs/thirst]
      factorys: [buildings/apothecary, buildings/bakery, buildings/carpet_workshop,
                 buildings/kiln, buildings/mill, buildings/papermaker, buildings/smithy,
                 buildings/tannery, buildings/weaver]
- name: Research
  components:
    TechManager: {{}}
- name: Stock
  components:
    Inventory:
      starting_items:
        - {{item: Data_en/items/wood, quantity: 40}}
        - {{item: Data_en/items/stone, quantity: 30}}
        - {{item: Data_en/items/coin, quantity: 150}}
        - {{item: Data_en/items/gold, quantity: 20}}
        - {{item: Data_en/items/food_water, quantity: 300}}
        - {{item: Data_en/items/bread, quantity: 30}}
        - {{item: Data_en/items/dates, quantity: 20}}
        - {{item: Data_en/items/wheat, quantity: 20}}
        - {{item: Data_en/items/incense, quantity: 3}}
        # The caravan guards' spears, for a first few recruits at the barracks.
        - {{item: Data_en/items/spear, quantity: 6}}
      event_groups_low_threshold:
        - {{group: Data_en/tags/food, quantity: 20}}
        - {{group: Data_en/tags/wood, quantity: 10}}
- name: Colonists
  components:
    ColonistManager: {{}}
- name: World Map
  components:
    MapManager: {{}}
    MapCityAi: {{}}
- name: Army
  components:
    ArmyManager: {{}}
# The spoils the army brings back, offered on its return above the colony's interface.
- name: Loot Canvas
  components:
    RectTransform: {{}}
    Canvas: {{sort_order: 5}}
  children:
    LootPanel: {{extends: ui/army/loot_panel}}
- name: Main Camera
  tag: MainCamera
  position: {vec(*camera_pos)}
  rotation: {vec(*camera_rot)}
  components:
    Camera: {{field_of_view: 45, near_plane: 0.5, far_plane: 600}}
    AudioListener: {{}}
    TheCamera: {{}}
- name: Sky
  components:
    Light: {{type: 1, colour: [0.38, 0.45, 0.60], ground_colour: [0.40, 0.32, 0.22], intensity: 1}}
    Atmosphere:
      zenith: [0.28, 0.50, 0.84]
      horizon: [0.92, 0.88, 0.80]
      below: [0.80, 0.70, 0.54]
      fog_colour: [0.90, 0.85, 0.75]
      night_tint: [0.34, 0.44, 0.92]
      fog_start: 70
      fog_end: 330
      fog_density: 0.8
      follow_light: true
- name: Sun
  rotation: {vec(*sun_rot)}
  components:
    Light: {{type: 0, colour: [0.80, 0.72, 0.58], intensity: 1, shadows: true, shadow_strength: 1}}
    LightControl: {{light: .}}
    LightFX:
      color_day: [0.80, 0.72, 0.58, 1]
      color_night: [0.30, 0.40, 0.80, 1]
- name: Ground
  layer: 9
  components:
    Terrain:
      heightmap: terrain/{city}_height.png
      splatmap: terrain/{city}_splat.png
      size: [{f(SIZE)}, {f(SIZE)}]
      height: {f(terrain.HEIGHT)}
      colours:
        - [0.85, 0.75, 0.55, 1]
        - [0.76, 0.56, 0.33, 1]
        - [0.49, 0.35, 0.23, 1]
        - [0.56, 0.60, 0.32, 1]
        - [0.66, 0.54, 0.40, 1]
    TerrainCollider: {{}}
- name: Walkable
  components:
    NavMeshSurface: {{floor_layers: 512, agent_max_slope: 35}}""")


def hero(scene, x, z):
    y = scene.ground(x, z)
    scene.raw(f"""# The hero: active here, so the colony view opens and V switches to the hero.
- name: Hero
  position: {vec(x, y, z)}
  components:
    HeroEquipment:
      playerModel: ./Player001
      base_nodes: [body]
      DefaultArmors: [turban, robe, trousers, sandals, wraps, ""]
      armorList:
        - {{name: turban, node: hero_turban}}
        - {{name: helmet, node: hero_helmet}}
        - {{name: robe, node: hero_robe}}
        - {{name: mail_armor, node: hero_mail}}
        - {{name: trousers, node: hero_trousers}}
        - {{name: leg_guards, node: hero_greaves}}
        - {{name: sandals, node: hero_sandals}}
        - {{name: boots, node: hero_boots}}
        - {{name: wraps, node: hero_wraps}}
        - {{name: bracers, node: hero_bracers}}
        - {{name: gloves, node: hero_wraps}}
        - {{name: cloak, node: hero_cloak}}
  children:
    # The hero walks where the keys point, seen from behind; Tab lets the mouse turn the view.
    Player001:
      components:
        SkinnedMeshRenderer: {{model: models/hero.glb}}
        Animator:
          controller:
            layers:
              - name: base
                default_state: idle
                states:
                  - {{name: idle, clip: idle}}
                  - {{name: walk, clip: walk}}
                  - {{name: run, clip: run}}
                  - {{name: strike, clip: strike, loop: false}}
                  - {{name: jump, clip: jump, loop: false}}
        AnimFX: {{}}
        AnimalController: {{isPlayer: true}}
        ActorInput: {{}}
        PlayerKeys: {{}}
        Rider: {{}}
        HeroController: {{view: ../HeroCamera}}
    HeroCamera:
      position: [0, 3.2, -6.5]
      rotation: [16, 0, 0]
      components:
        Camera: {{field_of_view: 55, near_plane: 0.3, far_plane: 600}}
        AudioListener: {{}}
        ThirdPersonCamera: {{target: ../Player001, lockPointer: false, pitch: 16}}
    # On a touch screen a thumb stick walks the hero, and a button goes back to the colony.
    HeroCanvas:
      components:
        RectTransform: {{}}
        Canvas: {{sort_order: 2}}
        DeviceVisibility: {{desktop: false}}
      children:
        Stick:
          components:
            RectTransform: {{anchor_min: [0, 0], anchor_max: [0, 0], pivot: [0.5, 0.5], position: [170, 150], size: [200, 200]}}
            UiImage: {{sprite: ui/listen_ring.png, colour: [1, 1, 1, 0.6]}}
            TouchStick: {{knob: ./Knob, radius: 70, keys: ../../Player001}}
          children:
            Knob:
              components:
                RectTransform: {{size: [90, 90]}}
                UiImage: {{sprite: ui/slot_normal.png, colour: [1, 1, 1, 0.8], raycast_target: false}}
        Colony:
          components:
            RectTransform: {{anchor_min: [0, 1], anchor_max: [0, 1], pivot: [0, 1], position: [16, -16], size: [150, 56]}}
            UiImage: {{sprite: button}}
            Button:
              transition: pictures
              on_click:
                - {{target: /View, call: ViewModeChange.ChangeViewMode}}
          children:
            Text:
              components:
                RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-16, 0]}}
                Label: {{style: small, colour: text_light, align: centre, overflow: best_fit, min_size: 10, raycast_target: false}}
                LocalizedText: {{text: Colony, optionText: ["殖民地"]}}
- name: View
  components:
    ViewModeChange: {{player: /Hero}}""")


def scatter(scene, rng, template, count, area, accept, scale=(0.85, 1.2), tries=4000, uids=None):
    """Places up to `count` copies inside `area` where `accept` holds, at least 3 units apart.
    With `uids`, each copy is a resource node with the id `uids` followed by its number."""
    placed = 0
    spots = []
    for _ in range(tries):
        if placed >= count:
            break
        x = rng.uniform(area[0], area[2])
        z = rng.uniform(area[1], area[3])
        if not accept(x, z):
            continue
        if any((x - a) ** 2 + (z - b) ** 2 < 9 for a, b in spots):
            continue
        spots.append((x, z))
        uid = f"{uids}_{placed + 1}" if uids else None
        scene.place(template, x, z, rng.uniform(0, 360), rng.uniform(*scale), uid=uid)
        placed += 1


def horizon(scene, rng, radius, count, cliffs):
    for i in range(count):
        a = i / count * 2 * math.pi + rng.uniform(-0.1, 0.1)
        r = radius + rng.uniform(-8, 12)
        x, z = math.sin(a) * r, math.cos(a) * r
        yaw = math.degrees(a) + 180
        model = "scenery/horizon_cliffs" if cliffs(a) else "scenery/horizon_dune"
        scale = rng.uniform(1.1, 1.5) if "cliffs" in model else rng.uniform(1.6, 2.2)
        y = scene.ground(x, z) - 1
        scene.lines.append(f"- {{template: {model}, position: {vec(x, y, z)}, "
                           f"rotation: {vec(0, yaw, 0)}, scale: {f(scale)}}}")


def landscape(scene, biome, zone_pos, zone_size):
    scene.raw(f"""# The land beyond the town, scattered anew from the world seed of each game.
- name: Landscape
  components:
    BiomeGenerator: {{data: Data_en/biomes/{biome}, mode: 10, zone: ./Zone, floor_layer: 512}}
  children:
    Zone:
      position: {vec(*zone_pos)}
      components:
        BoxCollider: {{size: {vec(*zone_size)}, is_trigger: true}}""")


def army(scene, barracks=None, soldiers=()):
    """The colony's soldiers: the manager, the army stock (on an object of its own, so that it
    outlives every building), the barracks and the soldiers standing in front of it. The stock
    starts with one unit for each soldier placed here. A colony without a barracks of its own
    still has the manager and the stock, so that one the player builds can recruit."""
    counts = {}
    for kind, _x, _z in soldiers:
        counts[kind] = counts.get(kind, 0) + 1
    stock = "".join(f"\n          - {{item: Data_en/items/{kind}, quantity: {n}}}"
                    for kind, n in counts.items())
    scene.raw(f"""# The army: who fights for the colony, and the stock that counts them.
- name: Army
  components:
    SoldierManager: {{}}
    BarrackInventory:
        global: true
        starting_items:{stock or " []"}""")
    if barracks is None:
        return
    name, x, z, yaw = barracks
    scene.raw(f"""- template: buildings/barrack
  name: {name}
  position: {vec(x, scene.ground(x, z) - 0.05, z)}
  rotation: {vec(0, yaw, 0)}
  components:
    UniqueID: {{uid: {name.lower()}}}""")
    for i, (kind, sx, sz) in enumerate(soldiers):
        scene.raw(f"""- template: units/soldiers/{kind}
  name: Soldier{i + 1}
  active: true
  position: {vec(sx, scene.ground(sx, sz), sz)}
  rotation: {vec(0, yaw, 0)}
  components:
    UniqueID: {{uid: soldier_{i + 1}}}
    Soldier: {{skin: Data_en/soldier_skins/{kind}}}
  children:
    Look: {{extends: units/soldiers/look_{kind}}}""")


def wilds(scene, bands):
    """Who lives beyond the town: raiders in their camp, bandits, wolves in the hills and
    gazelles by the water, each with an id of its own so that the dead stay dead."""
    for template, prefix, cx, cz, count, spread in bands:
        for i in range(count):
            a = 2 * math.pi * i / count
            x, z = cx + spread * math.cos(a), cz + spread * math.sin(a)
            scene.raw(f"""- template: units/enemies/{template}
  name: {prefix}{i + 1}
  position: {vec(x, scene.ground(x, z), z)}
  rotation: {vec(0, (i * 77) % 360, 0)}
  components:
    UniqueID: {{uid: {prefix.lower()}_{i + 1}}}""")

def regions(scene, camp_x):
    """The places the story names: where the people gather, and where raiders appear."""
    scene.raw(f"""# The places the story names: where the people gather, and where raiders appear.
- name: Regions
  children:
    TownSquare:
      position: [0, 3.5, -8]
      components:
        BoxCollider: {{size: [16, 4, 16], is_trigger: true}}
        Region: {{region_id: town_square}}
    RaiderCamp:
      position: [{camp_x}, 3.5, -10]
      components:
        BoxCollider: {{size: [14, 4, 14], is_trigger: true}}
        Region: {{region_id: raider_camp}}""")


def camp(scene, tents):
    """The caravan's camp around the square where the colony begins: its tents and the goods it
    unloaded. The town itself is the player's to build."""
    for i, (x, z, yaw) in enumerate(tents):
        scene.place("scenery/tent", x, z, yaw, name=f"Tent{i + 1}")


def bagdad():
    heights, river = terrain.bagdad()
    ground = sampler(heights)
    scene = Scene(ground)
    rng = random.Random(11)
    machinery(scene, "bagdad", "Baghdad on the Tigris", (-10, 36, -58), (35, 18, 0), (48, -40, 0))
    scene.raw(f"""- name: Tigris
  position: [46, {f(WATER)}, 0]
  components:
    Water: {{size: [70, {f(SIZE)}], colour: [0.25, 0.56, 0.66, 0.85], wave_height: 0.06}}""")
    hero(scene, -6, -8)
    camp(scene, [(-13, -5, 80), (-14, 6, 100), (-4, 14, 170), (8, 14, 200), (14, 2, 260)])
    scene.place("buildings/bazzar", -20, 22, 120, name="Bazzar", uid="bazzar")
    people = [
        ("colonist_man", "work", 4, -4, 200), ("colonist_woman", "idle", 6, -9.5, 30),
        ("colonist_man_b", "gather", 8, -24, 160), ("colonist_woman_b", "gather", 15, -30, 300),
        ("colonist_elder", "idle", -8, 3, 100), ("colonist_child", "idle", -6, 5, 250),
        ("colonist_man", "build", 22, -16, 80), ("colonist_woman", "work", 17, 4, 240),
        ("trader", "idle", -17, 18, 150), ("colonist_man_b", "chop", 30, 34, 60),
        ("colonist_child_b", "idle", 2, 8, 10),
    ]
    for i, (model, clip, x, z, yaw) in enumerate(people):
        scene.figure(model, clip, x, z, yaw, f"Colonist{i + 1}")
    for model, x, z, yaw in [("load_sack", 12, -10, 10), ("load_jar", 12.8, -9.5, 0),
                             ("load_jar", 16.5, 0.5, 40), ("load_sack", -13, -19, 70),
                             ("chest", -15.5, -17, 30)]:
        scene.place(f"scenery/{model}", x, z, yaw, 1.0)
    bank = lambda x, z, lo, hi: lo < river(z) - x - 8 < hi or lo < x - river(z) - 8 < hi
    # The groves and reeds along the river are the colony's first harvest: a zone drawn over
    # them finds dates, timber and reed.
    scatter(scene, rng, "resources/date_palm", 30, (-110, -110, 110, 110),
            lambda x, z: bank(x, z, 1, 22) and abs(x) + abs(z) > 30, uids="bagdad_palm")
    scatter(scene, rng, "resources/date_palm_b", 24, (-110, -110, 110, 110),
            lambda x, z: bank(x, z, 2, 28) and abs(x) + abs(z) > 30, uids="bagdad_palm_b")
    scatter(scene, rng, "resources/reeds", 26, (-110, -100, 110, 100),
            lambda x, z: abs(abs(x - river(z)) - 9.5) < 1.5, (0.9, 1.4), uids="bagdad_reeds")
    scatter(scene, rng, "scenery/olive", 8, (-60, -60, 10, 60),
            lambda x, z: 30 < math.hypot(x, z) < 60 and x < 0)
    scatter(scene, rng, "resources/bush_dry", 20, (-100, -100, 100, 100),
            lambda x, z: 40 < math.hypot(x, z) < 95 and x < river(z) - 20, uids="bagdad_brush")
    scatter(scene, rng, "scenery/bush", 12, (-100, -100, 100, 100),
            lambda x, z: bank(x, z, 0, 25) and math.hypot(x, z) > 25)
    scatter(scene, rng, "scenery/rock_large", 10, (-115, -115, 115, 115),
            lambda x, z: math.hypot(x, z) > 70, (1.2, 2.2))
    scatter(scene, rng, "resources/rock_small", 14, (-90, -90, 90, 90),
            lambda x, z: 35 < math.hypot(x, z) and x < river(z) - 18, uids="bagdad_stone")
    for i, (x, z, yaw) in enumerate([(-52, -44, 20), (-58, -50, 140), (-47, -53, 260)]):
        scene.place("resources/ore_iron", x, z, yaw, 1.0, uid=f"bagdad_iron_{i + 1}")
    for i, z in enumerate([2, 60]):
        scene.place("resources/spring", river(z) - 18, z, 0, 1.0, uid=f"bagdad_spring_{i + 1}")
    scatter(scene, rng, "scenery/cliff", 6, (-120, -120, 120, 120),
            lambda x, z: math.hypot(x, z) > 95 and x < 20, (1.5, 2.5))
    horizon(scene, rng, 215, 22, lambda a: math.sin(a) > 0.35)
    landscape(scene, "bagdad", (-95, 0, 10), (100, 60, 200))
    # A small garrison: every soldier eats 60 of the stock's food a day (80 and grain for a
    # rider), and the caravan's stores must carry it through the first nights.
    army(scene, ("Barracks", -28, -4, 90),
         [("archer", -21, -1), ("lancer", -21, 3)])
    wilds(scene, [("raider", "Raider", -112, 58, 4, 3), ("bandit", "Bandit", -60, 105, 2, 2),
                  ("wolf", "Wolf", -95, -90, 3, 2.5), ("gazelle", "Gazelle", 22, -62, 4, 3)])
    scene.raw(f"""- template: units/trader
  name: Trader
  position: {vec(-24, ground(-24, 17), 17)}
  components:
    UniqueID: {{uid: trader}}""")

    regions(scene, -60)
    scene.write("content/scenes/Bagdad.yaml")


def damascus():
    heights, river = terrain.damascus()
    ground = sampler(heights)
    scene = Scene(ground)
    rng = random.Random(23)
    machinery(scene, "damascus", "Damascus on the Barada", (6, 36, -58), (35, -12, 0), (50, 30, 0))
    scene.raw(f"""- name: Barada
  position: [-38, {f(WATER)}, 0]
  components:
    Water: {{size: [40, {f(SIZE)}], colour: [0.25, 0.56, 0.66, 0.85], wave_height: 0.05}}""")
    hero(scene, 2, -10)
    camp(scene, [(13, -4, 270), (13, 8, 260), (2, 14, 180), (-10, 12, 100)])
    people = [
        ("colonist_man", "work", 4, -5, 180), ("colonist_woman_b", "idle", -5, -12, 40),
        ("colonist_man_b", "gather", -20, -40, 120), ("colonist_elder", "idle", 9, 3, 270),
        ("colonist_child", "idle", 7, 4, 100), ("colonist_woman", "work", -7, 9, 90),
        ("colonist_man", "mine", 26, -18, 300), ("trader", "idle", 16, 16, 200),
    ]
    for i, (model, clip, x, z, yaw) in enumerate(people):
        scene.figure(model, clip, x, z, yaw, f"Colonist{i + 1}")
    scene.place("resources/ore_stone", 28, -22, 30, 1.2, uid="damascus_stone_vein")
    for i, (x, z, yaw) in enumerate([(34, -27, 80), (31, -33, 200), (38, -21, 310)]):
        scene.place("resources/ore_iron", x, z, yaw, 1.0, uid=f"damascus_iron_{i + 1}")
    for i, z in enumerate([-14, 46]):
        scene.place("resources/spring", river(z) + 14, z, 0, 1.0, uid=f"damascus_spring_{i + 1}")
    orchard = lambda x, z: 8 < abs(x - river(z)) < 40 and math.hypot(x, z) > 20
    scatter(scene, rng, "resources/olive_tree", 26, (-100, -100, 60, 100), orchard,
            uids="damascus_olive")
    scatter(scene, rng, "resources/olive_tree_b", 20, (-100, -100, 60, 100), orchard,
            uids="damascus_olive_b")
    scatter(scene, rng, "resources/cypress", 16, (-60, -70, 60, 70),
            lambda x, z: 22 < math.hypot(x, z) < 55, (0.9, 1.3), uids="damascus_cypress")
    scatter(scene, rng, "resources/date_palm", 8, (-70, -100, 0, 100),
            lambda x, z: abs(x - river(z)) < 14 and abs(x - river(z)) > 6, uids="damascus_palm")
    scatter(scene, rng, "resources/reeds", 18, (-70, -100, 0, 100),
            lambda x, z: abs(abs(x - river(z)) - 5.5) < 1.2, uids="damascus_reeds")
    scatter(scene, rng, "resources/rock_large", 14, (-120, -120, 120, 120),
            lambda x, z: z - 0.4 * x > 55, (1.2, 2.4), uids="damascus_rock")
    scatter(scene, rng, "scenery/cliff", 8, (-120, -120, 120, 120),
            lambda x, z: z - 0.4 * x > 75, (1.8, 2.8))
    scatter(scene, rng, "resources/bush_dry", 16, (-100, -100, 100, 100),
            lambda x, z: 40 < math.hypot(x, z) < 95 and x > 10, uids="damascus_brush")
    horizon(scene, rng, 215, 22, lambda a: math.cos(a) - 0.4 * math.sin(a) > -0.2)
    # No garrison yet: the army stock waits for the barracks the player builds.
    army(scene)
    # Raiders east beyond the camp, bandits on the road south, wolves among the northern rocks and
    # gazelles grazing by the Barada.
    wilds(scene, [("raider", "Raider", 104, -30, 4, 3), ("bandit", "Bandit", 70, -96, 2, 2),
                  ("wolf", "Wolf", 30, 96, 3, 2.5), ("gazelle", "Gazelle",
                                                      river(-60) + 16, -60, 4, 3)])
    regions(scene, 60)
    scene.write("content/scenes/Damascus.yaml")


def backdrop():
    """The start menu's backdrop: the Tigris at golden hour, seen from a bluff, with no colony
    machinery, so that the menu scene can lay it behind its panels."""
    heights, river = terrain.bagdad()
    ground = sampler(heights)
    scene = Scene(ground)
    rng = random.Random(5)
    scene.raw("""# The view behind the start menu. Written by art/scenes/make_colonies.py.
- name: Main Camera
  tag: MainCamera
  position: [10, 9, -52]
  rotation: [9, 24, 0]
  components:
    Camera: {field_of_view: 45, near_plane: 0.5, far_plane: 600}
- name: Sky
  components:
    Light: {type: 1, colour: [0.70, 0.66, 0.74], ground_colour: [0.60, 0.44, 0.30], intensity: 0.8}
    Atmosphere:
      zenith: [0.32, 0.46, 0.74]
      horizon: [0.96, 0.76, 0.52]
      below: [0.72, 0.56, 0.40]
      fog_colour: [0.94, 0.76, 0.56]
      fog_start: 50
      fog_end: 260
      fog_density: 0.85
- name: Sun
  rotation: [18, -70, 0]
  components:
    Light: {type: 0, colour: [1, 0.78, 0.52], intensity: 1.05, shadows: true, shadow_strength: 0.8}""")
    scene.raw(f"""- name: Ground
  components:
    Terrain:
      heightmap: terrain/bagdad_height.png
      splatmap: terrain/bagdad_splat.png
      size: [{f(SIZE)}, {f(SIZE)}]
      height: {f(terrain.HEIGHT)}
      colours:
        - [0.85, 0.75, 0.55, 1]
        - [0.76, 0.56, 0.33, 1]
        - [0.49, 0.35, 0.23, 1]
        - [0.56, 0.60, 0.32, 1]
        - [0.66, 0.54, 0.40, 1]
- name: Tigris
  position: [46, {f(WATER)}, 0]
  components:
    Water: {{size: [70, {f(SIZE)}], colour: [0.25, 0.50, 0.62, 0.85], wave_height: 0.05}}""")
    for name, model, x, z, yaw in [("Headquarters", "headquarters", 0, 0, 200),
                                   ("House1", "house", -12, -4, 110), ("Mill", "mill", 28, -14, 250),
                                   ("Bazzar", "bazzar", 10, 12, 160)]:
        scene.building(model, x, z, yaw, name)
    scene.figure("trader", "idle", 14, -30, 200, "Trader")
    bank = lambda x, z, lo, hi: lo < abs(x - river(z)) - 8 < hi
    scatter(scene, rng, "scenery/date_palm", 36, (-40, -60, 110, 110), lambda x, z: bank(x, z, 1, 26))
    scatter(scene, rng, "scenery/date_palm_b", 20, (-40, -60, 110, 110), lambda x, z: bank(x, z, 1, 30))
    scatter(scene, rng, "scenery/reeds", 20, (-40, -60, 110, 110),
            lambda x, z: abs(abs(x - river(z)) - 9.5) < 1.5)
    horizon(scene, rng, 215, 22, lambda a: math.sin(a) > 0.35)
    scene.write("content/scenes/MenuBackdrop.yaml")


if __name__ == "__main__":
    bagdad()
    damascus()
    backdrop()
