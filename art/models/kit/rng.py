"""A small seeded random source whose stream never changes between library versions."""

import math


class Rng:
    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1

    def random(self):
        # xorshift32: tiny, fast and the same everywhere
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def choice(self, seq):
        return seq[int(self.random() * len(seq)) % len(seq)]

    def angle(self):
        return self.uniform(0.0, 2.0 * math.pi)
