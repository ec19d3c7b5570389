"""Item glyphs: every good, tool, weapon and piece of gear in the colony's stock."""

from glyphs import (INK, NO, P, arrow_shape, blade, bolt_cloth, book, bottle, bowl, circle, coin,
                    coin_face, crate, drop, ell, flame, g, helmet_shape, hl, horse_head, ingot, jar,
                    leaf, line, log, path, plank, pts, rect, rock, round_shield, sack, sheaf, star_points,
                    tool, grain_head)


def wheat():
    return sheaf()


def barley():
    return sheaf(P["sand"], P["sand_dark"])


def flour():
    return sack(P["parchment_light"]) + grain_head(64, 92, 0, 0.55, P["gold"])


def bread():
    b = ell(64, 72, 46, 30, P["mud"])
    b += path("M30,70 Q64,36 98,70", "none", f'stroke="{P["mud_dark"]}" stroke-width="4"')
    for x in (46, 64, 82):
        b += line(x - 6, 56, x + 6, 68, f'stroke="{P["mud_dark"]}" stroke-width="5"')
    b += hl("M28,66 Q40,46 64,44 Q44,52 36,70 Z", 0.4)
    return b


def dates():
    b = path("M64,14 Q62,30 50,44 M64,14 Q70,34 84,42 M64,14 Q64,34 66,50", "none", f'stroke="{P["wood_light"]}" stroke-width="5"')
    for cx, cy in ((40, 58), (58, 54), (76, 56), (92, 62), (48, 76), (66, 74), (84, 78), (56, 94), (74, 94), (64, 110)):
        b += ell(cx, cy, 9, 13, P["mud_dark"], 'stroke-width="3"')
        b += ell(cx - 3, cy - 4, 3, 5, "#ffffff", 'fill-opacity="0.35" stroke="none"')
    return b


def olives():
    b = path("M16,40 Q64,20 112,44", "none", f'stroke="{P["wood_light"]}" stroke-width="6"')
    for x, y, a in ((30, 36, -120), (56, 30, -60), (84, 32, -110), (100, 40, -40)):
        b += leaf(x, y, a, 1.2, P["green_dark"])
    for cx, cy in ((40, 66), (70, 60), (90, 76), (56, 92)):
        b += ell(cx, cy, 14, 18, P["green_light"])
        b += ell(cx - 4, cy - 6, 4, 6, "#ffffff", 'fill-opacity="0.4" stroke="none"')
    return b


def olive_oil():
    return bottle(P["gold_light"], liquid=P["gold"]) + leaf(78, 30, -30, 1.0, P["green_dark"])


def food_water():
    return jar(P["mud_light"], band=P["water"]) + drop(P["water"], 92, 92, 0.45)


def food_herb():
    b = ""
    for x, y, a in ((64, 112, -90), (64, 84, -140), (64, 84, -40), (64, 60, -130), (64, 60, -50), (64, 38, -90)):
        b += leaf(x, y - 6, a, 1.5, P["green"])
    b += line(64, 116, 64, 34, f'stroke="{P["green_dark"]}" stroke-width="5"')
    b += circle(88, 40, 7, P["purple"], 'stroke-width="3"') + circle(40, 48, 6, P["purple"], 'stroke-width="3"')
    return b


def medicine():
    b = bottle(P["turquoise_light"], liquid=P["red"])
    b += rect(44, 76, 40, 22, P["parchment_light"], 3, 'stroke-width="3"')
    b += path("M64,80 L64,94 M57,87 L71,87", "none", f'stroke="{P["red"]}" stroke-width="4"')
    return b


def meat():
    b = path("M30,86 Q18,50 46,34 Q80,18 98,44 Q112,68 88,84 Q64,96 52,92 Z", P["red"])
    b += path("M46,50 Q68,36 88,50 Q70,46 50,60 Z", "#f0b0a0", NO)
    b += path("M34,86 L20,104", "none", 'stroke-width="14"') + path("M34,86 L20,104", "none", f'stroke="{P["white"]}" stroke-width="7"')
    b += circle(17, 107, 8, P["white"], 'stroke-width="3.5"') + circle(24, 111, 7, P["white"], 'stroke-width="3.5"')
    return b


def fish():
    b = path("M18,64 Q50,30 90,60 L112,40 L108,64 L112,88 L90,68 Q50,98 18,64 Z", P["iron_light"])
    b += path("M40,62 Q56,46 76,58", "none", f'stroke="{P["iron"]}" stroke-width="3"')
    b += circle(32, 60, 4, INK, NO)
    b += hl("M26,60 Q50,40 80,56 Q50,48 30,64 Z", 0.5)
    return b


def milk():
    b = path("M40,30 L88,30 L86,44 Q100,60 96,100 Q94,112 82,112 L46,112 Q34,112 32,100 Q28,60 42,44 Z", P["stone_light"])
    b += path("M88,40 Q112,46 104,72 Q100,84 94,86", "none", 'stroke-width="6"')
    b += ell(64, 34, 22, 6, P["white"], 'stroke-width="3"')
    b += path("M32,70 Q64,80 96,70", "none", f'stroke="{P["lapis"]}" stroke-width="5"')
    return b


def cheese():
    b = path("M16,74 L96,42 L112,62 L112,92 L16,104 Z", P["gold_light"])
    b += path("M16,74 L112,62", "none", 'stroke-width="3.5"')
    b += path("M16,74 L96,42 L112,62 Z", P["gold"], 'stroke-width="3.5"')
    for cx, cy, r in ((40, 88, 6), (70, 82, 8), (94, 90, 5), (60, 64, 4)):
        b += circle(cx, cy, r, P["gold_dark"], 'stroke-width="2"')
    return b


def wool():
    b = ""
    for cx, cy, r in ((40, 70, 22), (62, 56, 24), (86, 68, 22), (50, 88, 20), (76, 88, 22), (64, 74, 18)):
        b += circle(cx, cy, r, P["white"])
    for cx, cy in ((44, 66), (66, 52), (84, 70), (62, 86)):
        b += path(f"M{cx-8},{cy} q4,-8 8,0 q4,8 8,0", "none", f'stroke="{P["stone"]}" stroke-width="3"')
    return b


def yarn():
    b = circle(60, 70, 38, P["parchment"])
    for i in range(5):
        b += path(f"M{30+i*4},{44+i*10} Q60,{30+i*18} {92-i*2},{60+i*8}", "none", f'stroke="{P["parchment_shade"]}" stroke-width="3.5"')
    b += path("M96,84 Q112,100 100,112 Q92,118 84,112", "none", 'stroke-width="5"')
    return b


def cotton():
    b = path("M64,116 L64,84", "none", f'stroke="{P["wood"]}" stroke-width="7"')
    for a in (-50, 50, 180):
        b += leaf(64, 86, a + 90, 1.1, P["green_dark"])
    for cx, cy, r in ((46, 56, 20), (82, 56, 20), (64, 40, 22), (64, 68, 18)):
        b += circle(cx, cy, r, P["white"])
    return b


def cloth():
    return bolt_cloth(P["parchment_light"], P["parchment_shade"])


def silk():
    return bolt_cloth(P["turquoise_light"], P["gold"])


def dye():
    b = path("M24,56 L104,56 L96,108 Q94,114 88,114 L40,114 Q34,114 32,108 Z", P["mud"])
    b += ell(64, 56, 40, 12, P["lapis"])
    b += ell(56, 54, 14, 4, "#ffffff", 'fill-opacity="0.4" stroke="none"')
    b += path("M80,50 L104,14", "none", 'stroke-width="8"') + path("M80,50 L104,14", "none", f'stroke="{P["wood_light"]}" stroke-width="4"')
    b += path("M30,78 Q64,88 98,78", "none", f'stroke="{P["brass"]}" stroke-width="5"')
    return b


def carpet():
    b = rect(18, 26, 92, 76, P["red"], 3)
    b += rect(26, 34, 76, 60, P["lapis_dark"], 2, 'stroke-width="3"')
    b += f'<polygon points="{star_points(64, 64, 22, 14, 8)}" fill="{P["gold"]}" stroke-width="3"/>'
    b += circle(64, 64, 6, P["red"], 'stroke-width="2.5"')
    for x, y in ((34, 42), (94, 42), (34, 86), (94, 86)):
        b += pts([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)], P["turquoise"], 'stroke-width="2"')
    for x in range(24, 108, 8):
        b += line(x, 102, x, 112, f'stroke="{P["parchment"]}" stroke-width="3"')
        b += line(x, 16, x, 26, f'stroke="{P["parchment"]}" stroke-width="3"')
    return b


def leather():
    d = "M30,22 Q64,32 98,22 Q96,40 108,50 Q98,64 106,84 Q92,92 96,108 Q64,98 32,108 Q36,92 22,84 Q30,64 20,50 Q32,40 30,22 Z"
    return path(d, P["mud_dark"]) + path("M40,40 Q64,48 88,40 L86,92 Q64,86 42,92 Z", "none", f'stroke="{P["mud_light"]}" stroke-width="3" stroke-dasharray="6 5"')


def wood():
    return log(18, 84, 84, 16, -6) + log(26, 52, 80, 15, -10)


def plank_():
    return plank(14, 34, 100, 20) + plank(20, 58, 96, 20, P["wood_hi"]) + plank(10, 82, 100, 20)


def stone():
    return rock(P["stone"], 64, 72)


def cut_stone():
    b = pts([(20, 60), (70, 48), (108, 60), (58, 74)], P["stone_light"])
    b += pts([(20, 60), (58, 74), (58, 108), (20, 94)], P["stone"])
    b += pts([(58, 74), (108, 60), (108, 94), (58, 108)], P["stone_dark"])
    return b


def clay():
    b = path("M18,96 Q20,66 44,58 Q56,40 78,48 Q104,52 110,80 Q112,100 92,104 L30,106 Q18,106 18,96 Z", P["mud"])
    b += hl("M30,84 Q34,68 48,64 Q40,74 40,88 Z", 0.35)
    b += path("M56,70 q8,-6 16,0 M70,86 q8,-6 16,0", "none", f'stroke="{P["mud_dark"]}" stroke-width="3"')
    return b


def brick():
    b = ""
    for x, y in ((14, 70), (62, 70), (38, 40)):
        b += pts([(x, y), (x + 44, y), (x + 52, y - 10), (x + 8, y - 10)], P["mud_light"], 'stroke-width="3.5"')
        b += rect(x, y, 44, 24, P["red"], 0, 'stroke-width="3.5"')
        b += pts([(x + 44, y), (x + 52, y - 10), (x + 52, y + 14), (x + 44, y + 24)], P["red_dark"], 'stroke-width="3.5"')
    return b


def reed():
    b = ""
    for x, a, h in ((40, -8, 80), (56, -3, 92), (72, 4, 86), (88, 10, 74)):
        b += g(path(f"M0,0 L0,{-h}", "none", 'stroke-width="8"') + path(f"M0,0 L0,{-h}", "none", f'stroke="{P["green_light"]}" stroke-width="4"')
               + ell(0, -h + 8, 6, 14, P["mud_dark"], 'stroke-width="3"'), f"translate({x},114) rotate({a})")
    return b


def paper():
    b = rect(30, 24, 64, 84, P["parchment_dark"], 3, 'transform="rotate(8 62 66)"')
    b += rect(26, 20, 64, 84, P["parchment_light"], 3)
    for i in range(5):
        b += line(36, 36 + i * 12, 80 - (i == 4) * 20, 36 + i * 12, f'stroke="{P["parchment_shade"]}" stroke-width="4"')
    return b


def ink():
    b = path("M34,70 L94,70 L98,112 L30,112 Z", P["lapis_dark"])
    b += rect(46, 58, 36, 14, P["iron_dark"], 3)
    b += path("M70,62 L100,12 Q110,16 104,28 Z", P["white"], 'stroke-width="3.5"')
    b += path("M70,62 L96,22", "none", f'stroke="{P["stone"]}" stroke-width="2"')
    return b


def book_():
    return book()


def iron_ore():
    return rock(P["stone_dark"], 64, 72, 1.0, P["red"])


def copper_ore():
    return rock(P["stone_dark"], 64, 72, 1.0, P["turquoise"])


def gold_ore():
    return rock(P["stone"], 64, 72, 1.0, P["gold"])


def iron():
    return ingot(P["iron"], 64, 82, 1.0, P["iron_light"]) + ingot(P["iron"], 56, 58, 0.9, P["iron_light"])


def copper():
    return ingot("#b86a36", 64, 82, 1.0, "#e39a62") + ingot("#b86a36", 56, 58, 0.9, "#e39a62")


def gold():
    b = coin(44, 96, 26) + coin(84, 92, 26) + coin(64, 80, 26) + coin(50, 64, 24) + coin(76, 52, 24)
    return b


def coin_():
    return coin_face(64, 64, 44)


def glass():
    b = path("M44,20 L84,20 L78,44 Q104,60 98,88 Q92,112 64,112 Q36,112 30,88 Q24,60 50,44 Z", P["turquoise_light"], 'fill-opacity="0.85"')
    b += hl("M40,92 Q36,66 54,54 Q46,72 50,96 Z", 0.6)
    b += path("M32,76 Q64,88 96,76", "none", f'stroke="{P["lapis"]}" stroke-width="4"')
    return b


def pottery():
    return jar(P["mud"], band=P["lapis"])


def spices():
    b = ""
    for cx, col in ((38, P["orange"]), (90, P["red"]), (64, P["gold"])):
        b += path(f"M{cx-24},86 Q{cx},42 {cx+24},86 Z", col)
    b += path("M10,84 L118,84 Q112,114 64,114 Q16,114 10,84 Z", P["wood_light"])
    b += path("M16,96 Q64,104 112,96", "none", f'stroke="{P["wood_dark"]}" stroke-width="3"')
    return b


def salt():
    b = path("M20,100 Q40,40 64,34 Q88,40 108,100 Z", P["white"])
    for x, y in ((52, 60), (72, 70), (60, 84), (84, 88), (44, 86)):
        b += pts([(x, y - 4), (x + 4, y), (x, y + 4), (x - 4, y)], P["stone_light"], 'stroke-width="1.5"')
    b += path("M12,100 L116,100 L108,112 L20,112 Z", P["wood"])
    return b


def incense():
    b = path("M34,78 L94,78 Q92,104 64,104 Q36,104 34,78 Z", P["brass"])
    b += rect(50, 102, 28, 10, P["brass_dark"], 2, 'stroke-width="3"')
    b += path("M30,78 L98,78", "none", 'stroke-width="5"')
    for x, ph in ((52, 0), (70, 1)):
        b += path(f"M{x},72 q-10,-12 0,-24 q10,-12 0,-24 q-8,-10 2,-18", "none", f'stroke="{P["stone_light"]}" stroke-width="6" stroke-opacity="0.9"')
    return b


def jewel():
    b = pts([(34, 44), (94, 44), (112, 62), (64, 112), (16, 62)], P["lapis_light"])
    b += pts([(34, 44), (50, 62), (78, 62), (94, 44)], P["turquoise_light"], 'stroke-width="3"')
    b += path("M16,62 L112,62 M50,62 L64,112 L78,62", "none", 'stroke-width="3"')
    b += hl("M38,50 L48,60 L24,60 Z", 0.6)
    return b


def sword():
    return g(blade(88, curve=True), "translate(58,96) rotate(35)")


def spear():
    b = rect(-4, -40, 8, 110, P["wood_light"], 3)
    b += path("M0,-74 L12,-46 L0,-38 L-12,-46 Z", P["iron_light"])
    b += rect(-7, -42, 14, 8, P["brass"], 2, 'stroke-width="3"')
    return g(b, "translate(62,70) rotate(35) scale(0.92)")


def mace():
    b = rect(-5, -20, 10, 80, P["wood_light"], 3)
    b += circle(0, -34, 20, P["iron"])
    for a in range(0, 360, 60):
        b += g(pts([(-6, -18), (6, -18), (0, -30)], P["iron_light"], 'stroke-width="3"'), f"translate(0,-34) rotate({a})")
    return g(b, "translate(62,70) rotate(35)")


def lance():
    b = rect(-4, -50, 8, 116, P["wood_light"], 3)
    b += path("M0,-80 L8,-50 L-8,-50 Z", P["iron_light"])
    b += path("M-4,-40 L-22,-30 L-4,-22 Z", P["red"], 'stroke-width="3"')
    b += rect(-8, 24, 16, 12, P["brass"], 2, 'stroke-width="3"')
    return g(b, "translate(64,66) rotate(40)")


def bow():
    b = path("M40,14 Q110,64 40,114", "none", 'stroke-width="12"')
    b += path("M40,14 Q110,64 40,114", "none", f'stroke="{P["wood_light"]}" stroke-width="7"')
    b += path("M40,14 Q28,10 30,22 M40,114 Q28,118 30,106", "none", 'stroke-width="6"')
    b += line(40, 16, 40, 112, f'stroke="{P["parchment_light"]}" stroke-width="2.5"')
    b += rect(64, 54, 12, 20, P["red"], 3, 'stroke-width="3"')
    return b


def arrows():
    return (arrow_shape(26, 108, 104, 24) + arrow_shape(38, 112, 110, 38, P["lapis_light"])
            + arrow_shape(20, 96, 96, 18, P["gold"]))


def shield():
    return round_shield(64, 64, 48, P["red"])


def helmet():
    return helmet_shape(64, 66, 1.0)


def mail_armor():
    b = path("M34,22 L52,16 Q64,26 76,16 L94,22 L114,52 L98,60 L92,46 L94,112 L34,112 L36,46 L30,60 L14,52 Z", P["iron"])
    for y in range(34, 112, 10):
        for x in range(38 + (y // 10 % 2) * 5, 92, 10):
            b += circle(x, y, 3.5, "none", f'stroke="{P["iron_light"]}" stroke-width="2"')
    b += path("M34,96 L94,96", "none", f'stroke="{P["brass"]}" stroke-width="6"')
    return b


def robe():
    b = path("M40,18 L56,14 Q64,24 72,14 L88,18 L112,60 L96,66 L90,52 L100,114 L28,114 L38,52 L32,66 L16,60 Z", P["lapis"])
    b += path("M56,14 L64,114 M72,14 L64,114", "none", f'stroke="{P["gold"]}" stroke-width="4"')
    b += path("M30,100 L98,100", "none", f'stroke="{P["turquoise"]}" stroke-width="6"')
    return b


def turban():
    b = ell(64, 76, 46, 30, P["white"])
    for i in range(4):
        b += path(f"M{22+i*6},{70+i*4} Q64,{40+i*10} {106-i*6},{70+i*4}", "none", f'stroke="{P["stone_light"]}" stroke-width="3.5"')
    b += ell(64, 56, 24, 18, P["red"])
    b += circle(64, 82, 8, P["turquoise"], 'stroke-width="3"')
    return b


def boots():
    b = path("M24,20 L52,20 L54,84 L84,88 Q100,92 100,106 L100,112 L22,112 L24,84 Z", P["mud_dark"])
    b += path("M22,100 L100,100", "none", 'stroke-width="3"')
    b += rect(22, 20, 32, 12, P["mud"], 2, 'stroke-width="3.5"')
    return b


def gloves():
    b = path("M36,112 L34,70 L26,44 Q24,36 32,36 L40,56 L40,24 Q40,18 46,18 Q52,18 52,24 L54,52 L56,18 Q58,12 64,12 Q70,12 70,18 L70,52 L74,24 Q76,18 82,20 Q88,22 86,28 L84,60 L96,44 Q102,40 106,46 L88,84 L86,112 Z", P["mud"])
    b += rect(32, 96, 58, 16, P["mud_dark"], 2, 'stroke-width="3.5"')
    return b


def cloak():
    b = path("M48,16 L80,16 Q90,40 104,110 Q64,120 24,110 Q38,40 48,16 Z", P["red"])
    b += path("M48,16 Q64,40 80,16", P["red_dark"], 'stroke-width="3.5"')
    b += circle(64, 26, 7, P["gold"], 'stroke-width="3"')
    b += path("M46,60 Q44,90 40,112 M82,60 Q84,90 88,112", "none", f'stroke="{P["red_dark"]}" stroke-width="3"')
    return b


def horse():
    return horse_head(60, 64, 1.05)


def horse_armor():
    b = horse_head(60, 64, 1.0, P["stone_light"], P["wood_dark"])
    b += path("M46,50 Q60,30 84,40 L92,56 Q70,50 52,66 Z", P["iron"], 'stroke-width="3.5"')
    b += path("M40,76 L88,90 L84,112 L44,110 Z", P["red"], 'stroke-width="3.5"')
    b += path("M42,100 L86,104", "none", f'stroke="{P["gold"]}" stroke-width="4"')
    return b


def saddle():
    b = path("M16,62 Q30,44 46,56 Q64,66 82,56 Q100,40 112,50 Q114,72 96,80 L92,104 L72,96 L56,96 L36,104 L32,80 Q14,76 16,62 Z", P["mud_dark"])
    b += path("M34,64 Q64,82 94,62", "none", f'stroke="{P["gold"]}" stroke-width="4"')
    b += rect(58, 94, 12, 16, P["iron"], 3, 'stroke-width="3"')
    return b


def axe():
    return tool("axe", 64, 66, 30)


def pickaxe():
    return tool("pick", 64, 70, 30)


def hammer():
    return tool("hammer", 64, 70, 30)


def sickle():
    return tool("sickle", 62, 64, 20)


def tools():
    return tool("hammer", 58, 70, -30) + tool("axe", 70, 70, 30)


def soldier():
    b = g(spear(), "translate(14,-6) scale(0.95)")
    b += path("M26,118 Q26,78 64,72 Q102,78 102,118 Z", P["red"])
    b += circle(64, 58, 17, P["skin2"])
    b += circle(56, 62, 3.5, INK, NO) + circle(72, 62, 3.5, INK, NO)
    b += path("M44,50 Q44,22 64,16 Q84,22 84,50 Z", P["iron"])
    b += rect(41, 44, 46, 8, P["brass"], 3, 'stroke-width="3"') + rect(61, 48, 6, 14, P["iron_light"], 2, 'stroke-width="2.5"')
    b += round_shield(86, 96, 22, P["lapis"])
    return b


def gift_box():
    b = crate(64, 74, 1.0)
    b += path("M64,44 L64,106", "none", f'stroke="{P["red"]}" stroke-width="8"')
    b += path("M64,44 Q40,20 44,40 Q48,46 64,44 Q88,20 84,40 Q80,46 64,44 Z", P["red"], 'stroke-width="3.5"')
    return b


def water_skin():
    b = path("M40,34 Q20,60 28,92 Q36,114 64,114 Q92,114 100,92 Q108,60 88,34 Z", P["mud_dark"])
    b += rect(54, 16, 20, 20, P["wood_light"], 3)
    b += drop(P["water"], 64, 78, 0.4)
    return b


def javelin():
    b = ""
    for dx, a in ((-14, 28), (0, 35), (14, 42)):
        shaft = rect(-3, -30, 6, 84, P["wood_light"], 3, 'stroke-width="3.5"')
        head = path("M0,-52 L8,-30 L-8,-30 Z", P["iron_light"], 'stroke-width="3.5"')
        b += g(shaft + head, f"translate({64+dx},{70}) rotate({a})")
    return b


def leg_guards():
    b = ""
    for x in (42, 86):
        b += path(f"M{x-16},22 L{x+16},22 L{x+14},98 Q{x},108 {x-14},98 Z", P["iron"])
        b += rect(x - 18, 20, 36, 10, P["brass"], 3, 'stroke-width="3"')
        b += path(f"M{x},32 L{x},96", "none", f'stroke="{P["iron_light"]}" stroke-width="4"')
        b += circle(x, 62, 6, P["brass"], 'stroke-width="3"')
    return b


def bracers():
    b = ""
    for x, a in ((44, -12), (84, 12)):
        body = path("M-16,-40 L16,-40 L20,40 L-20,40 Z", P["mud_dark"])
        body += rect(-20, -40, 40, 10, P["brass"], 3, 'stroke-width="3"') + rect(-22, 30, 44, 10, P["brass"], 3, 'stroke-width="3"')
        body += path("M-12,-20 L12,-20 M-14,0 L14,0 M-16,20 L16,20", "none", f'stroke="{P["mud"]}" stroke-width="3"')
        b += g(body, f"translate({x},66) rotate({a})")
    return b


ITEMS = {
    # food and farming
    "wheat": wheat, "barley": barley, "flour": flour, "bread": bread, "dates": dates,
    "olives": olives, "olive_oil": olive_oil, "food_water": food_water, "food_herb": food_herb,
    "medicine": medicine, "meat": meat, "fish": fish, "milk": milk, "cheese": cheese,
    "spices": spices, "salt": salt,
    # fibre and cloth
    "wool": wool, "yarn": yarn, "cotton": cotton, "cloth": cloth, "silk": silk, "dye": dye,
    "carpet": carpet, "leather": leather,
    # building materials
    "wood": wood, "plank": plank_, "stone": stone, "cut_stone": cut_stone, "clay": clay,
    "brick": brick, "reed": reed,
    # learning
    "paper": paper, "ink": ink, "book": book_,
    # metals and money
    "iron_ore": iron_ore, "iron": iron, "copper_ore": copper_ore, "copper": copper,
    "gold_ore": gold_ore, "gold": gold, "coin": coin_,
    # crafts and luxuries
    "glass": glass, "pottery": pottery, "incense": incense, "jewel": jewel, "gift_box": gift_box,
    "water_skin": water_skin,
    # tools
    "axe": axe, "pickaxe": pickaxe, "hammer": hammer, "sickle": sickle, "tools": tools,
    # weapons and armour
    "sword": sword, "spear": spear, "mace": mace, "lance": lance, "javelin": javelin, "bow": bow,
    "arrows": arrows, "leg_guards": leg_guards, "bracers": bracers,
    "shield": shield, "helmet": helmet, "mail_armor": mail_armor, "robe": robe, "turban": turban,
    "boots": boots, "gloves": gloves, "cloak": cloak,
    # mounts and the army's total line
    "horse": horse, "horse_armor": horse_armor, "saddle": saddle, "soldier": soldier,
}
