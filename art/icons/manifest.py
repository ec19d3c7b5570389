"""Writes MANIFEST.md: every icon id, by kind, with the file the content refers to."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "ui"))
import cities  # noqa: E402
import items  # noqa: E402
import others  # noqa: E402

INTRO = """# Icon manifest

Every icon is a 128x128 PNG at `content/icons/<kind>/<id>.png`, drawn to read at 48 px. The ids are
the definition ids the content uses: an item, building, technology or need definition names its icon
by the same id (`icons/items/wheat.png` for the item `wheat`). This file is written by
`art/icons/manifest.py`; add an id by adding its drawing there and exporting again.

Ids the code itself relies on are all here: items `wood`, `food_herb`, `food_water`, `gold`, `coin`,
`soldier`; buildings `well`, `wall`, `pioneer_flag`, `bazzar`, `barrack`, `library` and one containing
`civilized_landmark`; technologies `tech_folk_literature` and `tech_mathematical_statistic`; groups
`food`, `grain`, `coin`, `wood`, `shop`, `shop_item`, `shop_book`, `tech_basic`, `soldier`,
`melee_soldier`, `remote_soldier`, `soldier_cavalry`, `armor`, `weapon`, `healing`, `resource_gift`.
Each soldier kind's item shares its id with the kind (`icons/soldiers/<id>.png`).
"""

NOTES = {
    "items": "Goods, tools, weapons, armour and mounts. Chains: wheat > flour > bread; olives > olive_oil; "
             "food_herb > medicine; wool > yarn > cloth (+ dye) > carpet; cotton > cloth; iron_ore > iron > "
             "sword, spear, mace, lance, arrows, mail_armor, helmet, tools; reed > paper (+ ink) > book; "
             "clay > brick, pottery; wood > plank, bow; stone > cut_stone; milk > cheese; meat, leather.",
    "buildings": "On a sky-and-sand tile; workshops show their product in the corner disc.",
    "techs": "Basic tree (turquoise ring), advanced tree (lapis star), random offers (gold star).",
    "needs": "Colonist needs, in a disc of the need's colour (also listed in ui/theme.yaml).",
    "soldiers": "Soldier kinds on their division's shield: infantry red, spear green, archers "
                "turquoise, cavalry lapis.",
    "divisions": "The four divisions of the army.",
    "groups": "Item groups and shop tabs; `all` is the unfiltered tab.",
    "tabs": "Bottom bar and build catalogue tabs (transparent, for icon buttons).",
    "feed": "Notice icons of the notification feed: `built` (construction complete), `research` (technology "
            "complete), `need_low` (a need runs low), `dying` (a colonist is dying), `stock_low` (a group's stock "
            "runs low), `diplomacy`, and `message` for every other notice; `quest` and `danger` for quest and "
            "attack notices.",
    "equip_slots": "Faded outlines shown in an empty hero equipment slot, by slot: 0 `hand_main`, 1 `hand_second`, "
                   "2 `bow`, 3 `throw`, 4 `head`, 5 `body`, 6 `leg`, 7 `feet`, 8 `arm`, 9 `cape`, 10 `horse`.",
    "actions": "Colonist and building actions (transparent, for icon buttons).",
    "cities": "World-map city seals: the city's colour ringed in brass, with its skyline; a city's seal "
              "also marks the cities it owns.",
}

TECH_TREES = [("basic tree (16)", others.BASIC_TECHS), ("advanced tree (22)", others.ADVANCED_TECHS),
              ("random offers (12)", others.RANDOM_TECHS)]


def main(path):
    kinds = {"items": list(items.ITEMS), "buildings": list(others.BUILDINGS), "techs": None,
             "needs": list(others.NEEDS), "soldiers": None, "divisions": list(others.DIVISIONS),
             "groups": list(others.GROUPS), "tabs": list(others.TABS), "feed": list(others.FEED),
             "actions": list(others.ACTIONS), "equip_slots": list(others.EQUIP_SLOTS),
             "cities": list(cities.SKYLINES)}
    out = [INTRO]
    for kind, ids in kinds.items():
        count = (sum(len(t) for _, t in TECH_TREES) if kind == "techs"
                 else len(others.SOLDIERS) if kind == "soldiers" else len(ids))
        out.append(f"\n## {kind} ({count})\n\n{NOTES[kind]}\n")
        if kind == "techs":
            for name, table in TECH_TREES:
                out.append(f"\n{name}: " + ", ".join(f"`{k}`" for k in table) + "\n")
        elif kind == "soldiers":
            for div in others.DIVISIONS:
                ks = [k for k, (d, _) in others.SOLDIERS.items() if d == div]
                out.append(f"\n{div}: " + ", ".join(f"`{k}`" for k in ks) + "\n")
        else:
            out.append("\n" + ", ".join(f"`{k}`" for k in ids) + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
