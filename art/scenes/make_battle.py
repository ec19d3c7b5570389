#!/usr/bin/env python3
"""Writes the desert battlefield: the battle fighters of every soldier kind (their templates, the
battle part of their item definitions), the garrisons of the cities, and the scene with its land,
its spawn anchors, its managers and its screen. Run from the repository root after the terrain
script:
    python3 art/scenes/make_battle.py

Parts made by other hands are used by their template names when those files exist (the hero, the
end screens, the chest, the music and the holster picture); otherwise the scene places plain
stand-ins at the same paths."""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "terrain"))
sys.path.insert(0, os.path.dirname(__file__))
import make_terrain as terrain  # noqa: E402
from make_colonies import Scene, f, sampler, vec  # noqa: E402

TEMPLATES = "content/templates"
ITEMS = "content/data/Data_en/items"
CITIES = "content/data/Data_en/cities"

# Weapons: holster, damage, seconds between uses, reach of a missile (0 for a blade), the clip a
# use plays, when in the clip the blow lands or the missile leaves, the clip's length, and for
# missiles the ammunition and the projectile.
WEAPONS = {
    "war_axe": dict(holster=1, damage=7, cooldown=1.5, clip="strike", hit=0.45, use=0.9),
    "sword": dict(holster=1, damage=18, cooldown=1.2, clip="strike", hit=0.45, use=0.9),
    "dagger": dict(holster=1, damage=8, cooldown=1.0, clip="strike", hit=0.45, use=0.9),
    "spear": dict(holster=2, damage=14, cooldown=1.3, clip="stab", hit=0.45, use=0.9, spear=True),
    "pike": dict(holster=2, damage=18, cooldown=1.6, clip="stab", hit=0.45, use=0.9, spear=True),
    "lance": dict(holster=2, damage=26, cooldown=1.8, clip="stab", hit=0.45, use=0.9, spear=True,
                  rider_hit=0.4),
    "bow": dict(holster=3, damage=12, cooldown=2.4, range=18, clip="shoot", hit=0.99, use=1.4,
                ammo=30, projectile="battle/arrow", speed=30, left=True),
    "horse_bow": dict(holster=3, damage=10, cooldown=2.0, range=16, clip="shoot", hit=0.99,
                      use=1.4, ammo=24, projectile="battle/arrow", speed=30, left=True),
    "javelin": dict(holster=4, damage=22, cooldown=2.2, range=12, clip="throw", hit=0.61, use=1.1,
                    ammo=6, projectile="battle/javelin", speed=20),
}

# Soldier kinds: the model, health, pace, and weapons by slot; a mount makes a rider of it.
KINDS = {
    "militia": dict(model="soldier_axeman", health=45, speed=3.4, ShortWeapon="war_axe"),
    "swordsman": dict(model="soldier_swordsman", health=120, speed=3.6, ShortWeapon="sword"),
    "spearman": dict(model="soldier_spearman", health=100, speed=3.6, LongWeapon="spear"),
    "pikeman": dict(model="soldier_spearman", health=100, speed=3.2, LongWeapon="pike"),
    "archer": dict(model="soldier_archer", health=60, speed=3.6, ShortWeapon="dagger",
                   RangeWeapon="bow"),
    "javelineer": dict(model="soldier_javelineer", health=70, speed=3.8, ShortWeapon="dagger",
                       ThrowWeapon="javelin"),
    "lancer": dict(model="soldier_cavalry", health=140, speed=7.5, LongWeapon="lance",
                   mount=True),
    "horse_archer": dict(model="soldier_horse_archer", health=90, speed=8.0, ShortWeapon="dagger",
                         RangeWeapon="horse_bow", mount=True),
}

# The bones of the shared skeleton that the builder wires, nested as they are in the skeleton.
BONES = {"hips": {"spine": {"chest": {"neck": {"head": {}}, "hand.L": {}, "hand.R": {}}}}}
BONE_FIELDS = dict(RootBone="hips", LeftHandBone="hand.L", RightHandBone="hand.R",
                   NeckBone="neck", HeadBone="head", SpineBone="spine", ChestBone="chest")

# The defenders of each city, row by row: weak towns hold levies, capitals hold veterans.
GARRISONS = {
    "hama": ["militia", "militia", "militia"],
    "homs": ["militia", "spearman", "archer"],
    "kufa": ["militia", "militia", "javelineer"],
    "edessa": ["militia", "spearman", "archer"],
    "acre": ["spearman", "militia", "archer"],
    "basra": ["spearman", "militia", "archer"],
    "tripoli": ["spearman", "swordsman", "archer"],
    "aleppo": ["swordsman", "spearman", "archer"],
    "mosul": ["swordsman", "pikeman", "horse_archer"],
    "antioch": ["swordsman", "lancer", "archer"],
    "jerusalem": ["swordsman", "lancer", "archer"],
    "cairo": ["swordsman", "lancer", "horse_archer"],
    "bagdad": ["swordsman", "lancer", "archer"],
    "damascus": ["swordsman", "lancer", "archer"],
}

FIGURE_CONTROLLER = """  Animator:
    controller:
      parameters:
        - {name: move, type: 0}
        - {name: run, type: 0}
        - {name: ride, type: 0}
        - {name: strike, type: 1}
        - {name: stab, type: 1}
        - {name: shoot, type: 1}
        - {name: throw, type: 1}
        - {name: jump, type: 1}
        - {name: death, type: 1}
      layers:
        - name: base
          default_state: idle
          states:
            - {name: idle, clip: idle}
            - {name: walk, clip: walk}
            - {name: run, clip: run}
            - {name: ride, clip: ride}
            - {name: strike, clip: strike, loop: false}
            - {name: stab, clip: stab, loop: false}
            - {name: shoot, clip: shoot, loop: false}
            - {name: throw, clip: throw, loop: false}
            - {name: jump, clip: jump, loop: false}
            - {name: death, clip: death, loop: false}
          transitions:
            - {to: death, conditions: [{parameter: death}]}
            - {to: strike, conditions: [{parameter: strike}]}
            - {to: stab, conditions: [{parameter: stab}]}
            - {to: shoot, conditions: [{parameter: shoot}]}
            - {to: throw, conditions: [{parameter: throw}]}
            - {to: jump, conditions: [{parameter: jump}]}
            - {from: idle, to: ride, conditions: [{parameter: ride}]}
            - {from: walk, to: ride, conditions: [{parameter: ride}]}
            - {from: ride, to: idle, conditions: [{parameter: ride, when: false}]}
            - {from: idle, to: run, conditions: [{parameter: move}, {parameter: run}]}
            - {from: walk, to: run, conditions: [{parameter: run}]}
            - {from: run, to: walk, conditions: [{parameter: run, when: false}, {parameter: move}]}
            - {from: run, to: idle, conditions: [{parameter: move, when: false}]}
            - {from: idle, to: walk, conditions: [{parameter: move}]}
            - {from: walk, to: idle, conditions: [{parameter: move, when: false}]}
            - {from: strike, to: idle, exit_time: 0.95}
            - {from: stab, to: idle, exit_time: 0.95}
            - {from: shoot, to: idle, exit_time: 0.95}
            - {from: throw, to: idle, exit_time: 0.95}
            - {from: jump, to: idle, exit_time: 0.95}
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text.rstrip("\n") + "\n")


def bones_yaml(tree, indent):
    lines = []
    pad = " " * indent
    for name, below in tree.items():
        lines.append(f"{pad}{name}:" + ("" if below or name.startswith("hand") else " {}"))
        # Only the hands carry anything; the other bones are where the builder finds them.
        if name.startswith("hand"):
            lines.append(f"{pad}  components:")
            lines.append(f"{pad}    BoneAttachment: {{bone: {name}}}")
        if below:
            lines.append(f"{pad}  children:")
            lines.extend(bones_yaml(below, indent + 4))
    return lines


def fighter_templates():
    write(f"{TEMPLATES}/battle/figure.yaml", "# A figure of the shared skeleton in battle: it stands, walks, runs, rides, strikes,\n"
          "# stabs, shoots, throws, jumps and falls. Written by art/scenes/make_battle.py.\n"
          "components:\n  SkinnedMeshRenderer: {model: models/soldier_swordsman.glb}\n"
          + FIGURE_CONTROLLER)
    write(f"{TEMPLATES}/battle/soldier.yaml", """# A battle fighter before its kind is built into it: its controller, legs, brain, weapons,
# saddle, gaze and fate. Brain and agent wake only once the builder has wired armour, side, mount and
# weapons. Written by art/scenes/make_battle.py.
active: false
tag: Soldier
layer: 20
components:
  AnimalController:
    onDeath:
      - {call: SoldierState.OnDeathState}
  FighterCombat: {}
  Rigidbody: {}
  ActorAnimator: {}
  SoldierMovement: {speed: 3.6, stoppingDistance: 0.9, slowingDistance: 2, slowFloor: 0.3}
  SoldierBrain: {enabled: false}
  WeaponManager: {}
  Rider: {}
  FighterAnimation: {}
  # Neck and head turn towards the enemy; the builder hands it the bones and wakes it.
  LookAt: {enabled: false}
  CapsuleCollider: {center: [0, 0.9, 0], radius: 0.35, height: 1.8}
  Stats: {health: {value: 100, maxValue: 100}}
  BattleDamageReceiver: {}
  SoldierAgent: {enabled: false}
  SoldierState: {}
children:
  # Above the player's own fighters: the pennant flies while their division heeds orders.
  Banner:
    position: [0, 2.45, 0]
    components: {BannerIcon: {}}
    children:
      Listening: {active: false, components: {WorldSprite: {texture: ui/banner_marker.png, size: [0.6, 0.6]}}}""")
    write(f"{TEMPLATES}/battle/horse.yaml", """# A battle horse: it carries its rider at the saddle and fights for the rider's side.
# Written by art/scenes/make_battle.py.
layer: 20
components:
  SkinnedMeshRenderer: {model: models/horse.glb}
  Animator:
    controller:
      parameters:
        - {name: move, type: 0}
        - {name: run, type: 0}
        - {name: death, type: 1}
      layers:
        - name: base
          default_state: idle
          states:
            - {name: idle, clip: idle}
            - {name: walk, clip: walk}
            - {name: run, clip: run}
            - {name: Neigh, clip: neigh, loop: false}
            - {name: death, clip: death, loop: false}
          transitions:
            - {to: death, conditions: [{parameter: death}]}
            - {from: idle, to: run, conditions: [{parameter: move}, {parameter: run}]}
            - {from: walk, to: run, conditions: [{parameter: run}]}
            - {from: run, to: idle, conditions: [{parameter: move, when: false}]}
            - {from: idle, to: walk, conditions: [{parameter: move}]}
            - {from: walk, to: idle, conditions: [{parameter: move, when: false}]}
            - {from: Neigh, to: idle, exit_time: 0.95}
  AnimalController: {}
  ActorAnimator: {}
  ActorInput: {}
  BattleMount: {mountPoint: ./Saddle}
  Rigidbody: {}
  CapsuleCollider: {center: [0, 1.1, 0], radius: 0.6, height: 2.2}
  Stats: {health: {value: 150, maxValue: 150}}
  BattleDamageReceiver: {}
  SoldierMovement: {}
  SoldierAgent: {isHumanoid: false}
  FighterAnimation: {runSpeed: 4.5}
children:
  Saddle: {position: [0, 1.45, -0.1]}""")
    for name, model in (("arrow", "projectile_arrow"), ("javelin", "projectile_javelin")):
        write(f"{TEMPLATES}/battle/{name}.yaml", f"""# A {name} in flight. Written by art/scenes/make_battle.py.
layer: 30
components:
  MeshRenderer: {{model: models/{model}.glb}}
  BattleProjectile: {{}}""")
    for name, w in WEAPONS.items():
        kind = "ShootableWeapon" if "ammo" in w else "Weapon"
        fields = [f"holster: {w['holster']}"]
        if w.get("left"):
            fields.append("leftHanded: true")
        if "ammo" in w:
            fields.append(f"totalAmmo: {w['ammo']}")
        use = [f"damage: {w['damage']}", f"cooldown: {w['cooldown']}", f"clip: {w['clip']}",
               f"hitTime: {w['hit']}", f"useTime: {w['use']}"]
        if "range" in w:
            use += [f"range: {w['range']}", f"projectile: {w['projectile']}",
                    f"projectileSpeed: {w['speed']}"]
        if w.get("spear"):
            use.append("modeClip: H_Spear_Attack_Stab")
        write(f"{TEMPLATES}/battle/weapons/{name}.yaml", f"""# The {name.replace('_', ' ')} of a battle fighter. Written by art/scenes/make_battle.py.
layer: 30
components:
  {kind}: {{{', '.join(fields)}}}
  BattleWeapon: {{{', '.join(use)}}}
  BattleDamageDealer: {{damage: {w['damage']}}}""")
    for kind, k in KINDS.items():
        article = "an" if kind[0] in "aeiou" else "a"
        lines = [f"# The body and armour of {article} {kind.replace('_', ' ')}, with the bones its weapons and saddle",
                 "# follow. Written by art/scenes/make_battle.py.",
                 "extends: battle/figure",
                 "components:",
                 f"  SkinnedMeshRenderer: {{model: models/{k['model']}.glb}}",
                 "children:"]
        lines += bones_yaml(BONES, 2)
        write(f"{TEMPLATES}/battle/armour/{kind}.yaml", "\n".join(lines))
        write(f"{TEMPLATES}/battle/soldiers/{kind}.yaml", f"""# A battle {kind.replace('_', ' ')}: its health and pace. Written by art/scenes/make_battle.py.
extends: battle/soldier
components:
  Stats: {{health: {{value: {k['health']}, maxValue: {k['health']}}}}}
  SoldierMovement: {{speed: {k['speed']}, stoppingDistance: {1.4 if k.get('mount') else 0.9}}}""")


def replace_block(path, key, block):
    """Writes `block` (top-level YAML starting with `key:`) into the file, in place of an earlier
    one."""
    with open(path) as source:
        text = source.read()
    lines = text.rstrip("\n").split("\n")
    out, skipping = [], False
    for line in lines:
        if line.startswith(key + ":") or line.startswith("# In battle"):
            skipping = True
            continue
        if skipping and (line.startswith(" ") or line.startswith("-")):
            continue
        skipping = False
        out.append(line)
    write(path, "\n".join(out) + "\n" + block)


def definitions():
    for kind, k in KINDS.items():
        lines = ["# In battle: the fighter's template, armour, bones, weapons and mount."]
        lines.append(f"template: battle/soldiers/{kind}")
        lines.append(f"ArmorsPrefab: battle/armour/{kind}")
        for field, bone in BONE_FIELDS.items():
            lines.append(f"{field}: {bone}")
        for slot in ("ShortWeapon", "LongWeapon", "RangeWeapon", "ThrowWeapon"):
            if slot in k:
                lines.append(f"{slot}: battle/weapons/{k[slot]}")
        if k.get("mount"):
            lines.append("MountPrefab: battle/horse")
        path = f"{ITEMS}/{kind}.yaml"
        with open(path) as source:
            text = source.read()
        kept = [line for line in text.rstrip("\n").split("\n")
                if not re.match(r"^(# In battle|template|ArmorsPrefab|MountPrefab|[A-Za-z]+Bone|"
                                r"(Short|Long|Range|Throw)Weapon):", line)]
        write(path, "\n".join(kept) + "\n" + "\n".join(lines))
    for city, rows in GARRISONS.items():
        block = "defenceWarriors:\n" + "\n".join(
            f"  - {{warriors: Data_en/items/{kind}, quantity: 1}}" for kind in rows)
        replace_block(f"{CITIES}/{city}.yaml", "defenceWarriors", block)


def exists(template):
    return os.path.exists(f"{TEMPLATES}/{template}.yaml")


def screen(name, template, title, zh, buttons):
    """An end screen: its authored template when there is one, else a plain panel."""
    if exists(template):
        # The template's buttons stand under its panel; the scene binds them to its controller.
        out = [f"""  {name}:
    extends: {template}
    name: {name}
    active: false
    children:
      Panel:
        children:"""]
        for child, _text, _text_zh, call in buttons:
            out.append(f"""          {child}:
            components:
              Button:
                on_click:
                  - {{target: /Battle, call: BattleManager.{call}}}""")
        return "\n".join(out)
    out = [f"""  {name}:
    active: false
    components:
      RectTransform: {{size: [520, 260]}}
      UiImage: {{sprite: panel}}
    children:
      Title:
        components:
          RectTransform: {{anchor_min: [0, 1], anchor_max: [1, 1], pivot: [0.5, 1], position: [0, -30], size: [-60, 60]}}
          Label: {{style: heading, align: centre, colour: ink, raycast_target: false}}
          LocalizedText: {{text: "{title}", optionText: ["{zh}"]}}"""]
    for i, (child, text, text_zh, call) in enumerate(buttons):
        x = (i - (len(buttons) - 1) / 2) * 200
        out.append(f"""      {child}:
        components:
          RectTransform: {{anchor_min: [0.5, 0], anchor_max: [0.5, 0], pivot: [0.5, 0], position: [{f(x)}, 34], size: [180, 60]}}
          UiImage: {{sprite: button}}
          Button:
            on_click:
              - {{target: /Battle, call: BattleManager.{call}}}
        children:
          Text:
            components:
              RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-16, -8]}}
              Label: {{style: button, align: centre, colour: text_light, raycast_target: false}}
              LocalizedText: {{text: "{text}", optionText: ["{text_zh}"]}}""")
    return "\n".join(out)


def feed(name, component, fields, rows, rect, row_size, rich, sprites=""):
    """A list of message rows that fade in and out, the newest at the first row's place."""
    width, height = row_size
    label = (f"Label: {{style: small, align: left, colour: text_light, rich: {'true' if rich else 'false'}, "
             f"wrap: false, overflow: best_fit, raycast_target: false{sprites}}}")
    lines = [f"    {name}:",
             "      components:",
             f"        RectTransform: {{{rect}}}",
             f"        {component}: {{{fields}}}",
             "      children:"]
    for i in range(rows):
        lines += [f"        Row{i}:",
                  "          components:",
                  f"            RectTransform: {{anchor_min: [0, 0], anchor_max: [0, 0], pivot: [0, 0], size: [{width}, {height}]}}",
                  "            CanvasGroup: {alpha: 0}",
                  "            FadeInOut: {fadeInTime: 0.15, holdTime: 4, fadeOutTime: 0.8}",
                  "            UiImage: {sprite: ui/feed_entry.png, colour: [1, 1, 1, 0.75], raycast_target: false}",
                  "          children:",
                  "            Text:",
                  "              components:",
                  "                RectTransform: {anchor_min: [0, 0], anchor_max: [1, 1], position: [8, 0], size: [-32, 0]}",
                  f"                {label}"]
    return "\n".join(lines)


# The pictures of the feeds' <sprite=N> tags: 1 a blade, 3 a horse's kill, 4 a horse's blow, 5
# another death, 7 the hero's kill.
INLINE_SPRITES = ", sprites: [" + ", ".join(f"ui/inline_sprite_{i}.png" for i in range(8)) + "]"


def canvas(scene):
    # The three message lists: orders, the hero's hurts and relative speeds at the bottom left;
    # who fell under the retreat button; the hero's own blows and kills at the right.
    orders = feed("Orders", "LeftBottomMessages", "UIDirEnum: 0", 6,
                  "anchor_min: [0, 0], anchor_max: [0, 0], pivot: [0, 0], position: [16, 150], size: [460, 200]",
                  (460, 30), False)
    kills = feed("Kills", "KillMessagesUI",
                 "UIDirEnum: 1, allyBeKilledBackground: ui/kill_feed_ally.png, "
                 "enemyBeKilledBackground: ui/kill_feed_enemy.png", 5,
                 "anchor_min: [1, 1], anchor_max: [1, 1], pivot: [1, 1], position: [-16, -84], size: [420, 180]",
                 (420, 32), True, INLINE_SPRITES)
    blows = feed("Blows", "PlayerKillDmageUI", "UIDirEnum: 1", 4,
                 "anchor_min: [1, 0.5], anchor_max: [1, 0.5], pivot: [1, 1], position: [-16, 40], size: [260, 140]",
                 (260, 30), True, INLINE_SPRITES)
    victory = screen("Victory", "battle/BattleVictory", "Victory!", "胜利！",
                     [("Confirm", "Collect", "收取", "OnBattleVictory")])
    defeat = screen("Defeat", "battle/BattleDefeat", "Defeat", "战败",
                    [("Return", "Return", "返回", "OnBattleDefeat"),
                     ("Retry", "Retry", "重试", "OnClickViewAD")])
    retreat = screen("Retreat", "battle/BattleRetreat", "Sound the retreat?", "撤退吗？",
                     [("Confirm", "Retreat", "撤退", "OnButtonRetreat"),
                      ("Cancel", "Fight on", "继续战斗", "CancelRetreatUI")])
    holster = "  HolsterUI: {extends: battle/HolsterUI}" if exists("battle/HolsterUI") else ""
    # The screens are children of the canvas.
    victory, defeat, retreat, holster = (
        "\n".join("  " + line if line else line for line in part.split("\n"))
        for part in (victory, defeat, retreat, holster))
    # Above the hero's own canvas (its aim, keys and touch controls): an end screen ends the
    # fighting and stands in front of everything.
    scene.raw(f"""# The battle screen: the strength of both sides, the retreat, the warning banner and the
# three end screens.
- name: BattleCanvas
  components:
    RectTransform: {{}}
    Canvas: {{sort_order: 3}}
  children:
    Stats:
      components:
        RectTransform: {{anchor_min: [0.5, 1], anchor_max: [0.5, 1], pivot: [0.5, 1], position: [0, -10], size: [460, 64]}}
        UiImage: {{sprite: panel_wood}}
        SoldiersStatsUI: {{companionsText: ./Companions, enemiesText: ./Enemies, soldierStats: .}}
      children:
        Companions:
          components:
            RectTransform: {{anchor_min: [0, 0.5], anchor_max: [0, 0.5], pivot: [0, 0.5], position: [16, 0], size: [80, 44]}}
            Label: {{style: heading, align: centre, colour: brass_light, raycast_target: false}}
        Bar:
          components:
            RectTransform: {{anchor_min: [0, 0.5], anchor_max: [1, 0.5], size: [-200, 24]}}
            UiImage: {{sprite: slider_track}}
            Slider: {{value: 0.5, interactable: false, transition: none}}
          children:
            Fill:
              components:
                RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [0, 0]}}
                UiImage: {{sprite: slider_fill, raycast_target: false}}
        Enemies:
          components:
            RectTransform: {{anchor_min: [1, 0.5], anchor_max: [1, 0.5], pivot: [1, 0.5], position: [-16, 0], size: [80, 44]}}
            Label: {{style: heading, align: centre, colour: text_light, raycast_target: false}}
    RetreatButton:
      components:
        RectTransform: {{anchor_min: [1, 1], anchor_max: [1, 1], pivot: [1, 1], position: [-16, -14], size: [150, 56]}}
        UiImage: {{sprite: button}}
        Button:
          on_click:
            - {{target: /Battle, call: BattleManager.ShowRetreatUI}}
      children:
        Text:
          components:
            RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-12, -8]}}
            Label: {{style: button, align: centre, colour: text_light, raycast_target: false}}
            LocalizedText: {{text: Retreat, optionText: ["撤退"]}}
    Warning:
      components:
        RectTransform: {{anchor_min: [0.5, 0.5], anchor_max: [0.5, 0.5], position: [0, 160], size: [640, 60]}}
        CanvasGroup: {{alpha: 0}}
        FadeInOut: {{}}
      children:
        Text:
          components:
            RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [0, 0]}}
            Label: {{style: heading, align: centre, colour: warning, raycast_target: false}}
{orders}
{kills}
{blows}
{holster}
{victory}
{defeat}
{retreat}""")


def hero(scene, x, y, z):
    """The hero: its authored template when there is one, else a fighter that leads the
    army from behind its lines."""
    if exists("battle/BattleHero"):
        scene.raw(f"""- template: battle/BattleHero
  name: Hero
  position: {vec(x, y, z)}
  children:
    Player001:
      components:
        AnimalController:
          onDeath:
            - {{target: /Battle, call: PlayerState.PlayerDead}}""")
        return
    scene.raw(f"""# The hero of the battle: the army's leader, who holds it back until it charges.
- name: Hero
  position: {vec(x, y, z)}
  children:
    Player001:
      tag: Player
      layer: 10
      components:
        AnimalController:
          isPlayer: true
          onDeath:
            - {{target: /Battle, call: PlayerState.PlayerDead}}
        ActorAnimator: {{}}
        Rigidbody: {{}}
        CapsuleCollider: {{center: [0, 0.9, 0], radius: 0.35, height: 1.8}}
        Stats: {{health: {{value: 300, maxValue: 300}}}}
        BattleDamageReceiver: {{}}
        WeaponManager: {{}}
        FighterAnimation: {{}}
        SoldierAgent: {{isLeader: true, TeamEnum: 1}}
      children:
        Body:
          extends: battle/figure
          components:
            SkinnedMeshRenderer: {{model: models/hero.glb}}""")


def desert_field(scene, rng, land, sun_rotation, colours, tents, scatter, cliffs_north):
    """The sky, sun and ground of a desert field with its two camps, the scrub and stones in rings
    round the middle (template, count, nearest and farthest distance, scale range), and dunes with
    cliffs on the northern or the southern side of the horizon."""
    sand = "\n".join(f"        - [{r:.2f}, {g:.2f}, {b:.2f}, 1]" for r, g, b in colours)
    scene.raw(f"""- name: Sky
  components:
    Light: {{type: 1, colour: [0.42, 0.46, 0.58], ground_colour: [0.46, 0.36, 0.24], intensity: 1}}
    Atmosphere:
      zenith: [0.30, 0.50, 0.82]
      horizon: [0.95, 0.86, 0.72]
      below: [0.82, 0.70, 0.52]
      fog_colour: [0.93, 0.84, 0.70]
      fog_start: 80
      fog_end: 340
      fog_density: 0.8
- name: Sun
  rotation: {vec(*sun_rotation)}
  components:
    Light: {{type: 0, colour: [0.86, 0.76, 0.58], intensity: 1.05, shadows: true, shadow_strength: 0.9}}
- name: Ground
  layer: 9
  components:
    Terrain:
      heightmap: terrain/{land}_height.png
      splatmap: terrain/{land}_splat.png
      size: [{f(terrain.SIZE)}, {f(terrain.SIZE)}]
      height: {f(terrain.HEIGHT)}
      colours:
{sand}
        - [0.56, 0.60, 0.32, 1]
        - [0.66, 0.54, 0.40, 1]
    TerrainCollider: {{}}
- name: Walkable
  components:
    NavMeshSurface: {{floor_layers: 512, agent_max_slope: 35}}""")
    for x, z, yaw in tents:
        scene.place("scenery/tent", x, z, yaw)
    for template, count, lo, hi, scale in scatter:
        placed = 0
        while placed < count:
            x, z = rng.uniform(-190, 190), rng.uniform(-190, 190)
            if not lo < math.hypot(x, z) < hi:
                continue
            scene.place(template, x, z, rng.uniform(0, 360), rng.uniform(*scale))
            placed += 1
    for i in range(22):
        a = i / 22 * 2 * math.pi + rng.uniform(-0.1, 0.1)
        r = 215 + rng.uniform(-8, 12)
        x, z = math.sin(a) * r, math.cos(a) * r
        north = math.cos(a) > 0.2 if cliffs_north else math.cos(a) < -0.2
        model = "scenery/horizon_cliffs" if north else "scenery/horizon_dune"
        scale = rng.uniform(1.1, 1.5) if "cliffs" in model else rng.uniform(1.6, 2.2)
        scene.lines.append(f"- {{template: {model}, position: {vec(x, scene.ground(x, z) - 1, z)}, "
                           f"rotation: {vec(0, math.degrees(a) + 180, 0)}, scale: {f(scale)}}}")


def battle():
    heights, _ = terrain.desert03()
    ground = sampler(heights)
    scene = Scene(ground)
    rng = random.Random(3)
    y = ground(0, 0)
    scene.raw(f"""# The desert battlefield, where the army meets a city's defenders. Written by
# art/scenes/make_battle.py.
- name: Backend
  components:
    ApiClient: {{}}
- name: Rewarded Videos
  components:
    RewardADManager: {{}}
- name: Map
  components:
    MapManager: {{}}
# The sides and their formations come first: the fighters join them as they wake.
- name: Battle
  components:
    TeamAI: {{}}
    FormationAI: {{}}
    PlayerState: {{}}
    BattleCrowd: {{}}
    BattleManager:
      enemySpawnPos: /EnemySpawn
      playerSpawnPos: /PlayerSpawn
      victoryUI: /BattleCanvas/Victory
      defeatUI: /BattleCanvas/Defeat
      retreatUI: /BattleCanvas/Retreat
      warning: /BattleCanvas/Warning
      warning_text: /BattleCanvas/Warning/Text
      OnSoliderNumChanged:
        - {{target: /BattleCanvas/Stats, call: SoldiersStatsUI.UpdateStatUI}}
- name: Army
  components:
    ArmyManager: {{playerComponents: /Hero}}
# Rows run along each anchor's local x, one unit apart, and further rows stand behind.
- name: PlayerSpawn
  position: {vec(-12, y, -24)}
- name: EnemySpawn
  position: {vec(12, y, 24)}
  rotation: [0, 180, 0]""")
    if exists("battle/BattleMusicPlayer"):
        scene.raw("- {template: battle/BattleMusicPlayer, name: Music}")
    if exists("battle/BattleChest"):
        scene.raw(f"- {{template: battle/BattleChest, name: Chest, position: {vec(-20, y, -34)}}}")
    hero(scene, -2, y, -32)
    if not exists("battle/BattleHero"):
        scene.raw(f"""- name: Main Camera
  tag: MainCamera
  position: {vec(-2, y + 13, -50)}
  rotation: [17, 0, 0]
  components:
    Camera: {{field_of_view: 50, near_plane: 0.5, far_plane: 600}}
    AudioListener: {{}}""")
    desert_field(scene, rng, "desert03", sun_rotation=(42, -35, 0),
                 colours=[(0.85, 0.75, 0.55), (0.76, 0.56, 0.33), (0.49, 0.35, 0.23)],
                 tents=[(-30, -48, 20), (-18, -52, -10), (26, 50, 190), (40, 44, 160)],
                 # Low scrub and pebbles within the fighting ring, which nothing stands on,
                 # so that the sand near the camera is not bare.
                 scatter=[("scenery/bush_dry", 26, 10, 40, (0.5, 0.9)),
                          ("scenery/rock_small", 18, 12, 40, (0.4, 0.8)),
                          ("scenery/bush_dry", 40, 40, 150, (0.8, 1.3)),
                          ("scenery/rock_small", 30, 45, 150, (0.8, 1.5)),
                          ("scenery/rock_large", 14, 80, 170, (1.2, 2.2)),
                          ("scenery/cliff", 8, 130, 190, (1.6, 2.6))],
                 cliffs_north=True)
    canvas(scene)
    scene.write("content/scenes/Battle_Desert03Mobile.yaml")


if __name__ == "__main__":
    fighter_templates()
    definitions()
    battle()
