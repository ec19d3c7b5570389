#!/usr/bin/env python3
"""Writes the sandbox battlefield "Battle_Test", where the player builds a battle by hand: its
ground, the hero, the two spawn anchors, the sides' machinery and the screen that adds soldiers.
Run from the repository root:
    python3 art/scenes/make_sandbox.py

The battle controller and the hero's fate come from the battle scene's own components; the scene
names them only when the game registers them, so that it loads wherever it is built."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "terrain"))
sys.path.insert(0, os.path.dirname(__file__))
import make_terrain as terrain  # noqa: E402
from make_battle import desert_field  # noqa: E402
from make_colonies import Scene, f, sampler, vec  # noqa: E402

REGISTRY = "src/ui/register_types.cpp"

# The kinds drawn for each troop type of the screen, by item id.
KINDS = {
    "infantries": ["militia", "swordsman", "spearman", "pikeman"],
    "archers": ["archer", "javelineer"],
    "cavalries": ["lancer"],
    "harchers": ["horse_archer"],
}


def registered(type_name):
    with open(REGISTRY) as source:
        return f'("{type_name}")' in source.read()


def ground():
    """A wide, even floor of sand for the armies, closed by dunes."""
    far = lambda z: 10 * terrain.SIZE

    def rim(x, z):
        r = math.hypot(x, z * 0.85)
        rise = terrain.smooth(70, 180, r) * (16 + 6 * terrain.noise(x * 1.3, z * 1.3, 12))
        return rise + terrain.smooth(60, 100, r) * 0.6 * terrain.noise(x * 2.2, z * 2.2, 13)

    return terrain.build("sandbox", far, 1, rim, [], 11)


def label(name, x, y, w, text, zh, style="body", colour="ink", align="left", indent=8):
    pad = " " * indent
    return f"""{pad}{name}:
{pad}  components:
{pad}    RectTransform: {{anchor_min: [0, 1], anchor_max: [0, 1], pivot: [0, 1], position: [{x}, {y}], size: [{w}, 34]}}
{pad}    Label: {{style: {style}, colour: {colour}, align: {align}, overflow: best_fit, raycast_target: false}}
{pad}    LocalizedText: {{text: "{text}", optionText: ["{zh}"]}}"""


def button(name, x, y, w, text, zh, call, sprite="button", indent=8, anchor="[0, 1]", pivot="[0, 1]"):
    pad = " " * indent
    return f"""{pad}{name}:
{pad}  components:
{pad}    RectTransform: {{anchor_min: {anchor}, anchor_max: {anchor}, pivot: {pivot}, position: [{x}, {y}], size: [{w}, 56]}}
{pad}    UiImage: {{sprite: {sprite}}}
{pad}    Button:
{pad}      transition: pictures
{call}
{pad}  children:
{pad}    Text:
{pad}      components:
{pad}        RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-16, -8]}}
{pad}        Label: {{style: button, colour: text_light, align: centre, overflow: best_fit, raycast_target: false}}
{pad}        LocalizedText: {{text: "{text}", optionText: ["{zh}"]}}"""


def calls(indent, *entries):
    pad = " " * indent
    if not entries:
        return ""
    return f"{pad}      on_click:\n" + "\n".join(f"{pad}        - {e}" for e in entries)


def dropdown(name, x, y, w, options, options_zh, indent=8):
    pad = " " * indent
    listed = ", ".join(f'"{o}"' for o in options)
    localized = ", ".join(f'{{text: "{o}", optionText: ["{z}"]}}' for o, z in zip(options, options_zh))
    return f"""{pad}{name}:
{pad}  components:
{pad}    RectTransform: {{anchor_min: [0, 1], anchor_max: [0, 1], pivot: [0, 1], position: [{x}, {y}], size: [{w}, 48]}}
{pad}    UiImage: {{sprite: dropdown}}
{pad}    Dropdown: {{options: [{listed}], value: 0}}
{pad}    LocalizedOptions: {{options: [{localized}]}}
{pad}  children:
{pad}    Label:
{pad}      components:
{pad}        RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-40, -8], position: [-10, 0]}}
{pad}        Label: {{style: body, colour: text_light, align: left, overflow: best_fit, raycast_target: false}}"""


def screen(scene):
    kinds = "\n".join(
        f"      {field}: [{', '.join(f'Data_en/items/{k}' for k in ids)}]" for field, ids in KINDS.items())
    sandbox = "../.."
    panel = "\n".join([
        label("Title", 0, -14, 400, "Sandbox battle", "沙盘战斗", style="heading", colour="ink",
              align="centre"),
        label("SideCaption", 24, -66, 150, "Side", "阵营"),
        dropdown("Side", 180, -60, 196, ["Our side", "The enemy"], ["我方", "敌方"]),
        label("TroopsCaption", 24, -126, 150, "Troops", "兵种"),
        dropdown("Troops", 180, -120, 196, ["Infantry", "Archers", "Cavalry", "Horse archers"],
                 ["步兵", "弓兵", "骑兵", "骑射手"]),
        label("NumberCaption", 24, -186, 150, "How many", "数量"),
        f"""        Number:
          components:
            RectTransform: {{anchor_min: [0, 1], anchor_max: [0, 1], pivot: [0, 1], position: [180, -180], size: [196, 48]}}
            UiImage: {{sprite: text_field}}
            TextField: {{content_type: integer, character_limit: 4}}
          children:
            Text:
              components:
                RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-28, 0]}}
                Label: {{style: body, colour: ink, wrap: false, raycast_target: false}}
            Placeholder:
              components:
                RectTransform: {{anchor_min: [0, 0], anchor_max: [1, 1], size: [-28, 0]}}
                Label: {{style: body, colour: text_muted, wrap: false, raycast_target: false}}
                LocalizedText: {{text: "1 to 100", optionText: ["1 至 100"]}}""",
        button("Add", 24, -244, 352, "Add soldiers", "添加士兵",
               calls(8, f"{{target: {sandbox}, call: CustomBattle.OnClickAdd}}")),
        button("Start", 24, -308, 352, "Start the battle", "开始战斗",
               calls(8, f"{{target: {sandbox}, call: CustomBattle.ReStartAIBrains}}"),
               sprite="button_primary"),
        button("Exit", 24, -372, 352, "Leave", "离开",
               calls(8, f"{{target: {sandbox}, call: CustomBattle.OnClickExit}}")),
        label("Hint", 24, -436, 352, "Add soldiers to either side, then start them. Tab frees the pointer.",
              "为双方添加士兵，然后开始战斗。Tab 键释放鼠标。", style="small", colour="text_muted"),
    ])
    scene.raw(f"""# The sandbox's screen: pick a side and a troop type, type a number, add, repeat, start.
- name: SandboxCanvas
  components:
    RectTransform: {{}}
    Canvas: {{sort_order: 3}}
    CustomBattle:
      inputField: ./Panel/Number
      troopType: ./Panel/Troops
      teamSelected: ./Panel/Side
      AddWarning: ./AddWarning
{kinds}
      onceAddMax: 100
      maxBattlefieldScale: 100
  children:
    Panel:
      components:
        RectTransform: {{anchor_min: [1, 1], anchor_max: [1, 1], pivot: [1, 1], position: [-14, -14], size: [400, 480]}}
        UiImage: {{sprite: panel_parchment}}
      children:
{panel}
    # The popup that asks before the field grows past its scale; "Conform" adds all the same.
    AddWarning:
      active: false
      components:
        RectTransform: {{size: [560, 260]}}
        UiImage: {{sprite: panel}}
      children:
{label("Message", 40, -40, 480, "More than 100 soldiers on the field may slow the battle down. Add them all the same?", "战场上超过 100 名士兵可能使战斗变慢。仍然添加吗？", indent=8)}
{button("Conform", -130, 30, 220, "Add them", "仍然添加", "", sprite="button_primary", indent=8, anchor="[0.5, 0]", pivot="[0.5, 0]")}
{button("Cancel", 130, 30, 220, "Cancel", "取消", calls(8, "{target: ../.., call: CustomBattle.CancelAdd}"), indent=8, anchor="[0.5, 0]", pivot="[0.5, 0]")}""")


def battle_machinery(scene, y):
    controller = ""
    death = ""
    if registered("BattleManager"):
        death = """
    Player001:
      components:
        AnimalController:
          onDeath:
            - {target: /Battle, call: PlayerState.PlayerDead}"""
        controller = """    PlayerState: {}
    BattleManager:
      enemySpawnPos: /EnemySpawn
      playerSpawnPos: /PlayerSpawn"""
        if registered("BattleCrowd"):
            controller = "    BattleCrowd: {}\n" + controller
    scene.raw(f"""# The sandbox battlefield, where the player sets two armies against each other. Written by
# art/scenes/make_sandbox.py. It has no army manager: nothing marches here and nothing returns.
- name: Backend
  components:
    ApiClient: {{}}
- name: Rewarded Videos
  components:
    RewardADManager: {{}}
# The sides and their formations come first: the fighters join them as they wake.
- name: Battle
  components:
    TeamAI: {{}}
    FormationAI: {{}}
{controller}
# Each add stands in a row along the anchor's local x; later adds stand 5 units further back.
- name: PlayerSpawn
  position: {vec(-14, y, -18)}
- name: EnemySpawn
  position: {vec(14, y, 22)}
  rotation: [0, 180, 0]
- template: battle/BattleHero
  name: Hero
  position: {vec(0, y, -30)}
  children:
    HeroCamera:
      components:
        ThirdPersonCamera: {{lockPointer: false, pitch: 20}}{death}""")


def land(scene, rng):
    desert_field(scene, rng, "sandbox", sun_rotation=(40, -30, 0),
                 colours=[(0.86, 0.76, 0.56), (0.77, 0.58, 0.35), (0.50, 0.36, 0.24)],
                 tents=[(-26, -44, 15), (-10, -48, -5), (24, 46, 195), (38, 40, 165)],
                 # Low scrub and pebbles in the middle too, where the player's armies meet.
                 scatter=[("scenery/bush_dry", 22, 10, 40, (0.5, 0.9)),
                          ("scenery/rock_small", 16, 12, 40, (0.4, 0.8)),
                          ("scenery/bush_dry", 36, 45, 150, (0.8, 1.3)),
                          ("scenery/rock_small", 26, 50, 150, (0.8, 1.5)),
                          ("scenery/rock_large", 12, 85, 170, (1.2, 2.2)),
                          ("scenery/cliff", 8, 130, 190, (1.6, 2.6))],
                 cliffs_north=False)


def sandbox():
    ground_at = sampler(ground())
    scene = Scene(ground_at)
    rng = random.Random(11)
    battle_machinery(scene, ground_at(0, 0))
    land(scene, rng)
    screen(scene)
    scene.write("content/scenes/Battle_Test.yaml")


if __name__ == "__main__":
    sandbox()
