#!/usr/bin/env python3
"""Writes the colony grounds: a height picture (grey) and a weight picture (ochre, soil, grass,
rock in red, green, blue and alpha over sand) for each home city. Run from the repository root:
    python3 art/terrain/make_terrain.py
Needs only Python itself."""

import math
import struct
import zlib

N = 161            # samples a side
SIZE = 480.0       # metres a side, as the scenes' Terrain has it
HEIGHT = 32.0      # metres for white
FLAT = 3.0         # height of the open plain
BED = 0.6          # height of a river bed


def png(path, width, height, channels, rows):
    kind = {1: 0, 3: 2, 4: 6}[channels]
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def noise(x, z, seed):
    """Smooth value noise from a few sines: enough for rolling sand."""
    v = 0.0
    for i, (f, a) in enumerate(((0.021, 1.0), (0.047, 0.5), (0.11, 0.22))):
        p = seed * 1.7 + i * 2.3
        v += a * math.sin(x * f + p) * math.cos(z * f * 1.3 - p * 0.7)
    return v


def smooth(a, b, t):
    t = max(0.0, min(1.0, (t - a) / (b - a)))
    return t * t * (3 - 2 * t)


def build(name, river, river_width, rim, fields, seed):
    """river(z) gives the river's x at z; rim(x, z) the extra height of the hills closing the view;
    fields are rectangles (x0, z0, x1, z1) of tilled soil."""
    heights = [[0.0] * N for _ in range(N)]
    weights = [[(0, 0, 0, 0)] * N for _ in range(N)]
    for row in range(N):
        for col in range(N):
            x = -SIZE / 2 + col * SIZE / (N - 1)
            z = -SIZE / 2 + row * SIZE / (N - 1)
            d = abs(x - river(z))
            h = FLAT + 0.7 * noise(x, z, seed)
            # The banks fall into the bed; near the water the ground is low and even.
            bank = smooth(river_width * 0.5, river_width * 0.5 + 10, d)
            h = BED + (h - BED) * bank
            h += rim(x, z)
            heights[row][col] = h
    for row in range(N):
        for col in range(N):
            x = -SIZE / 2 + col * SIZE / (N - 1)
            z = -SIZE / 2 + row * SIZE / (N - 1)
            h = heights[row][col]
            hx = heights[row][min(col + 1, N - 1)] - heights[row][max(col - 1, 0)]
            hz = heights[min(row + 1, N - 1)][col] - heights[max(row - 1, 0)][col]
            slope = math.hypot(hx, hz) / (2 * SIZE / (N - 1))
            d = abs(x - river(z))
            grass = 1 - smooth(river_width * 0.5 + 4, river_width * 0.5 + 22 + 6 * noise(z, x, seed), d)
            ochre = smooth(0.12, 0.35, slope) * 0.8 + smooth(FLAT + 2, FLAT + 6, h) * 0.5
            rock = smooth(0.45, 0.8, slope)
            soil = 0.0
            for x0, z0, x1, z1 in fields:
                if x0 <= x <= x1 and z0 <= z <= z1:
                    soil = 0.9
            soil = max(soil, 1 - smooth(river_width * 0.5 - 1, river_width * 0.5 + 3, d))
            grass *= 1 - soil
            ochre = min(ochre, 1.0) * (1 - grass) * (1 - soil)
            rock *= 1 - soil
            total = ochre + soil + grass + rock
            if total > 1:
                ochre, soil, grass, rock = (v / total for v in (ochre, soil, grass, rock))
            weights[row][col] = tuple(int(round(v * 255)) for v in (ochre, soil, grass, rock))
    # Pictures read as a map from above: north (+z) on the top row.
    grey = []
    splat = []
    for row in reversed(range(N)):
        grey.append([max(0, min(255, int(round(heights[row][c] / HEIGHT * 255)))) for c in range(N)])
        line = []
        for c in range(N):
            line.extend(weights[row][c])
        splat.append(line)
    png(f"content/terrain/{name}_height.png", N, N, 1, grey)
    png(f"content/terrain/{name}_splat.png", N, N, 4, splat)
    return [[g[c] / 255 * HEIGHT for c in range(N)] for g in reversed(grey)]


def bagdad():
    river = lambda z: 46 + 9 * math.sin(z * 0.018) + 4 * math.sin(z * 0.05 + 1)
    def rim(x, z):
        r = max(abs(x) * 0.9, abs(z))
        # Dunes in the west and south, low bluffs beyond the river in the east.
        dunes = smooth(70, 200, r) * (20 + 6 * noise(x * 1.5, z * 1.5, 3))
        return max(dunes, 0)
    # The land is unbroken: its fields are the colony's to sow.
    return build("bagdad", river, 16, rim, [], 1), river


def damascus():
    river = lambda z: -38 + 7 * math.sin(z * 0.025 + 2)
    def rim(x, z):
        # The mountain in the north-west, and rolling rises round the oasis.
        mountain = smooth(60, 170, z - 0.4 * x) * (26 + 4 * noise(x * 2, z * 2, 5))
        r = max(abs(x), abs(z))
        rises = smooth(85, 200, r) * (16 + 5 * noise(x * 1.5, z * 1.5, 4))
        return max(mountain, rises)
    return build("damascus", river, 9, rim, [], 2), river


def desert03():
    """The desert battlefield: an even floor of sand where the armies meet, dunes and low mesas
    rising round it. No river runs here."""
    far = lambda z: 10 * SIZE
    def rim(x, z):
        r = math.hypot(x * 0.8, z)
        rise = smooth(75, 190, r) * (18 + 7 * noise(x * 1.4, z * 1.4, 8))
        # The floor of the fight stays flat, so the fighters stand on it wherever they go.
        ripple = smooth(70, 110, r) * 0.7 * noise(x * 2.5, z * 2.5, 9)
        return rise + ripple - 0.7 * noise(x, z, 7) * (1 - smooth(70, 110, r))
    return build("desert03", far, 1, rim, [], 7), far


if __name__ == "__main__":
    bagdad()
    damascus()
    desert03()
