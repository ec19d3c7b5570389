"""The music: plucked strings, reed flute and hand drums in a maqam, composed from a seed.

Each piece is a loop. Its reverb tail is folded back onto its start, so the last sample runs on
into the first and the loop has no seam.
"""

import numpy as np

from synth import (SR, doum, drone, finish, frame_drum, hz, ney, place, pluck, reverb, secs, tek,
                   write_ogg)

# Scales as cents above the tonic, over an octave and a half, with quarter tones where the maqam has them.
MAQAMAT = {
    "rast": [0, 200, 350, 500, 700, 900, 1050, 1200, 1400, 1550, 1700, 1900],
    "bayati": [0, 150, 300, 500, 700, 800, 1000, 1200, 1350, 1500, 1700, 1900],
    "hijaz": [0, 100, 400, 500, 700, 800, 1000, 1200, 1300, 1600, 1700, 1900],
    "kurd": [0, 100, 300, 500, 700, 800, 1000, 1200, 1300, 1500, 1700, 1900],
    "saba": [0, 150, 300, 400, 700, 800, 1000, 1200, 1350, 1500, 1600, 1900],
    "nahawand": [0, 200, 300, 500, 700, 800, 1100, 1200, 1400, 1500, 1700, 1900],
}

# Drum patterns over one 4/4 bar of sixteen steps: D = doum, T = tek, k = soft tek, F = frame drum.
RHYTHMS = {
    "maqsum": "D.T...T.D...T...",
    "saidi": "D.T...D.D...T...",
    "baladi": "D.D...T.D...T...",
    "malfuf": "D..T..T.D..T..T.",
    "wahda": "D.......k...T...",
    "march": "F...F...F.F.F...",
    "none": "................",
}

BAR_RHYTHMS = [  # melody rhythms in eighths, each filling a bar
    [2, 1, 1, 2, 2], [1, 1, 1, 1, 2, 2], [3, 1, 2, 2], [2, 2, 4], [1, 1, 2, 1, 1, 2],
    [2, 1, 1, 1, 1, 2], [4, 2, 2], [1, 1, 1, 1, 4],
]


class Piece:
    def __init__(self, name, maqam, tonic, bpm, bars, rhythm, seed, melody="oud", ney_part=False,
                 drone_on=True, density=1.0, drum_gain=1.0, fill_rhythm=None, register=0, bass=True,
                 second_rhythm=None, mood_rest=0.15, loop=True):
        self.__dict__.update(locals())
        del self.__dict__["self"]
        self.rng = np.random.default_rng(seed)
        self.scale = MAQAMAT[maqam]
        self.eighth = 60 / bpm / 2
        self.length = bars * 8 * self.eighth
        self.tail = 3.0
        self.buf = np.zeros((secs(self.length + self.tail), 2))

    def at(self, eighths):
        return secs(eighths * self.eighth)

    # -- melody ---------------------------------------------------------------------------------
    def phrase(self, bars, start, end):
        """A walk over the scale from one degree towards another, in bar-long rhythms."""
        rng = self.rng
        notes = []
        deg = start
        total = bars * 8
        pos = 0
        for b in range(bars):
            rhythm = BAR_RHYTHMS[rng.integers(len(BAR_RHYTHMS))]
            if self.density < 1 and rng.random() > self.density:
                rhythm = [4, 4] if rng.random() < 0.5 else [2, 2, 4]
            for d in rhythm:
                remaining = total - pos
                if remaining <= 8:
                    step = int(np.sign(end - deg)) if deg != end else 0
                else:
                    step = int(rng.choice([-2, -1, -1, 0, 1, 1, 2]))
                deg = int(np.clip(deg + step, 0, len(self.scale) - 1))
                rest = rng.random() < self.mood_rest and d <= 1
                notes.append((pos, d, None if rest else deg))
                pos += d
        if notes:
            p, d, _ = notes[-1]
            notes[-1] = (p, d, end)
        return notes

    def vary(self, notes, amount=0.3):
        out = []
        for p, d, deg in notes:
            if deg is not None and self.rng.random() < amount:
                deg = int(np.clip(deg + self.rng.choice([-1, 1]), 0, len(self.scale) - 1))
            out.append((p, d, deg))
        return out

    def play_melody(self, notes, bar0, instrument, octave=0, vel=0.8, pan=0.0):
        base = bar0 * 8
        for p, d, deg in notes:
            if deg is None:
                continue
            f = hz(self.tonic * 2 ** (octave + self.register), self.scale[deg])
            start = self.at(base + p)
            dur = d * self.eighth
            if instrument == "oud":
                if d >= 4 and self.rng.random() < 0.5:
                    # tremolo on long notes, as the player would
                    k = 0
                    while k < d * 2:
                        place(self.buf, pluck(f, 0.35, vel * (0.75 if k else 1), 0.35, 3.5, self.rng),
                              start + secs(k * self.eighth / 2), pan)
                        k += 1
                else:
                    if d >= 2 and self.rng.random() < 0.2 and deg > 0:
                        grace = hz(self.tonic * 2 ** (octave + self.register), self.scale[deg - 1])
                        place(self.buf, pluck(grace, 0.12, vel * 0.5, 0.4, 6, self.rng), start - secs(0.06), pan)
                    place(self.buf, pluck(f, dur + 0.9, vel, 0.35, 2.0, self.rng), start, pan)
            elif instrument == "qanun":
                place(self.buf, pluck(f, dur + 1.2, vel * 0.8, 0.85, 1.6, self.rng, 18, 0.11), start, pan)
                if d >= 2:
                    place(self.buf, pluck(f * 2, dur + 0.8, vel * 0.3, 0.9, 2.0, self.rng, 12, 0.11),
                          start + secs(self.eighth), pan)
            elif instrument == "ney":
                place(self.buf, ney(f, dur * 0.98, vel, self.rng), start, pan)

    # -- accompaniment --------------------------------------------------------------------------
    def drums(self, bar, pattern):
        step = self.eighth / 2
        base = bar * 8 * self.eighth
        for i, c in enumerate(pattern):
            t = secs(base + i * step + self.rng.normal(0, 0.004))
            v = self.drum_gain * (0.92 + 0.16 * self.rng.random())
            if c == "D":
                place(self.buf, doum(v, self.rng), t, -0.1)
            elif c == "T":
                place(self.buf, tek(v * 0.8, self.rng), t, 0.25)
            elif c == "k":
                place(self.buf, tek(v * 0.5, self.rng, soft=True), t, 0.3)
            elif c == "F":
                place(self.buf, frame_drum(v, self.rng), t, 0.0)
        # soft ornaments between the strokes
        for i, c in enumerate(pattern):
            if c == "." and i % 2 == 1 and self.rng.random() < 0.35:
                t = secs(base + i * step)
                place(self.buf, tek(self.drum_gain * 0.3, self.rng, soft=True), t, 0.35)

    def bass_line(self, bar, pattern, degree=0):
        if not self.bass:
            return
        step = self.eighth / 2
        base = bar * 8 * self.eighth
        f = self.tonic * 2 ** (self.register - 1)
        for i, c in enumerate(pattern):
            if c in "DF":
                deg_c = self.scale[degree] if i < 8 else self.scale[(degree + 4) % 7]
                place(self.buf, pluck(hz(f, deg_c), 0.9, 0.55, 0.2, 3.0, self.rng, 10, 0.3), secs(base + i * step), -0.3)

    def render(self, form):
        """form: list of (section bars, start degree, end degree, instrument, octave)."""
        bar = 0
        motifs = {}
        for key, bars, start, end, inst, octave in form:
            motif = key.rstrip("'")
            if motif not in motifs:
                motifs[motif] = self.phrase(bars, start, end)
                notes = motifs[motif]
            else:
                notes = self.vary(motifs[motif])
            self.play_melody(notes, bar, inst, octave, pan=0.15 if inst != "ney" else -0.2)
            if self.ney_part and inst == "oud" and key.endswith("'"):
                self.play_melody(notes, bar, "ney", octave + 1, 0.45, -0.3)
            for b in range(bars):
                pattern = RHYTHMS[self.rhythm]
                if self.fill_rhythm and (bar + b) % 4 == 3:
                    pattern = RHYTHMS[self.fill_rhythm]
                self.drums(bar + b, pattern)
                self.bass_line(bar + b, pattern, 0 if (bar + b) % 4 != 2 else 3)
            bar += bars
        assert bar == self.bars, (self.name, bar, self.bars)
        if self.drone_on:
            place(self.buf, drone(self.tonic * 2 ** (self.register - 1), self.length + self.tail - 0.1), 0, 0)
        return self.folded() if self.loop else self.ending()

    def ending(self):
        """A piece played once: its reverb rings out after the last bar and fades to silence."""
        wet = reverb(self.buf, 2.0, 0.22, seed=self.seed)
        n = len(wet)
        fade = secs(self.tail * 0.6)
        wet[n - fade:] *= np.linspace(1, 0, fade)[:, None] ** 2
        return wet

    def folded(self):
        """A seamless loop: the reverb tail after the last bar is laid over the first."""
        wet = reverb(self.buf, 2.0, 0.22, seed=self.seed)
        n = secs(self.length)
        out = wet[:n].copy()
        tail = wet[n:]
        out[: len(tail)] += tail
        return out


def build_all(out_dir):
    pieces = []
    A, B, C = "A", "B", "C"

    p = Piece("menu", "hijaz", 146.8, 84, 16, "maqsum", seed=101, ney_part=True, density=0.8,
              drum_gain=0.7, fill_rhythm="baladi")
    pieces.append((p, [(A, 2, 4, 0, "oud", 0), (A + "'", 2, 4, 0, "oud", 0), (B, 2, 7, 4, "qanun", 0),
                       (A + "'", 2, 4, 0, "oud", 0), (C, 2, 4, 7, "ney", 0), (C + "'", 2, 7, 4, "ney", 0),
                       (B + "'", 2, 7, 4, "qanun", 0), (A + "'", 2, 4, 0, "oud", 0)]))

    p = Piece("colony_a", "rast", 130.8, 96, 24, "maqsum", seed=202, density=0.9, drum_gain=0.6,
              fill_rhythm="baladi", ney_part=True)
    pieces.append((p, [(A, 4, 2, 0, "oud", 0), (A + "'", 4, 2, 0, "oud", 0), (B, 4, 4, 7, "qanun", 0),
                       (B + "'", 4, 7, 4, "qanun", 0), (C, 4, 4, 2, "ney", 0), (A + "'", 4, 2, 0, "oud", 0)]))

    p = Piece("colony_b", "bayati", 146.8, 88, 22, "saidi", seed=303, density=0.85, drum_gain=0.6,
              fill_rhythm="maqsum", ney_part=True)
    pieces.append((p, [(A, 4, 4, 0, "oud", 0), (A + "'", 4, 4, 0, "oud", 0), (B, 4, 3, 5, "ney", 0),
                       (C, 2, 5, 7, "qanun", 0), (B + "'", 4, 5, 3, "qanun", 0), (A + "'", 4, 4, 0, "oud", 0)]))

    p = Piece("battle_approach", "kurd", 110.0, 100, 16, "march", seed=404, density=0.6, drum_gain=0.9,
              fill_rhythm="wahda", mood_rest=0.3)
    pieces.append((p, [(A, 4, 0, 0, "oud", 0), (A + "'", 4, 0, 4, "oud", 0), (B, 4, 4, 3, "ney", 0),
                       (A + "'", 4, 3, 0, "oud", 0)]))

    p = Piece("battle_fight", "hijaz", 146.8, 132, 28, "malfuf", seed=505, density=1.0, drum_gain=1.0,
              fill_rhythm="march", drone_on=False)
    pieces.append((p, [(A, 4, 4, 0, "oud", 0), (A + "'", 4, 4, 0, "qanun", 0), (B, 4, 7, 4, "qanun", 0),
                       (B + "'", 4, 7, 4, "oud", 0), (C, 4, 4, 7, "qanun", 0), (C + "'", 4, 7, 4, "qanun", 0),
                       (A + "'", 4, 4, 0, "oud", 0)]))

    p = Piece("battle_conquest", "nahawand", 110.0, 96, 16, "march", seed=454, density=0.7, drum_gain=1.0,
              fill_rhythm="maqsum", ney_part=True, mood_rest=0.2)
    pieces.append((p, [(A, 4, 4, 0, "qanun", 0), (A + "'", 4, 4, 0, "oud", 0), (B, 4, 4, 7, "ney", 0),
                       (A + "'", 4, 7, 0, "qanun", 0)]))

    p = Piece("battle_winning", "rast", 130.8, 128, 20, "malfuf", seed=555, density=1.0, drum_gain=0.95,
              fill_rhythm="baladi", drone_on=False)
    pieces.append((p, [(A, 4, 4, 7, "qanun", 0), (A + "'", 4, 7, 4, "oud", 0), (B, 4, 4, 7, "qanun", 0),
                       (B + "'", 4, 7, 4, "qanun", 0), (A + "'", 4, 4, 0, "oud", 0)]))

    p = Piece("battle_losing", "saba", 130.8, 116, 18, "saidi", seed=565, density=0.8, drum_gain=0.9,
              fill_rhythm="march", mood_rest=0.25)
    pieces.append((p, [(A, 4, 3, 0, "oud", 0), (A + "'", 4, 3, 0, "oud", 0), (B, 4, 2, 3, "ney", 0),
                       (C, 2, 3, 1, "oud", 0), (A + "'", 4, 3, 0, "oud", 0)]))

    p = Piece("battle_victory", "rast", 130.8, 112, 14, "baladi", seed=606, density=1.0, drum_gain=0.85,
              fill_rhythm="maqsum", ney_part=True, loop=False)
    pieces.append((p, [(A, 2, 4, 7, "qanun", 0), (A + "'", 2, 7, 4, "oud", 0), (B, 2, 4, 7, "qanun", 0),
                       (B + "'", 2, 7, 4, "qanun", 0), (A + "'", 2, 4, 7, "oud", 0), (C, 2, 7, 4, "ney", 0),
                       (A + "'", 2, 4, 0, "oud", 0)]))

    p = Piece("battle_defeat", "saba", 130.8, 60, 8, "wahda", seed=707, density=0.5, drum_gain=0.55,
              mood_rest=0.25, bass=True, loop=False)
    pieces.append((p, [(A, 2, 3, 0, "ney", 0), (B, 2, 2, 3, "oud", 0), (A + "'", 2, 3, 1, "ney", 0),
                       (B + "'", 2, 3, 0, "oud", 0)]))

    report = []
    for k, (piece, form) in enumerate(pieces):
        # a loop joins its end to its start as it is; a piece played once opens on a short ramp
        audio = finish(piece.render(form), -1.5, fade=0 if piece.loop else 0.004)
        write_ogg(audio, f"{out_dir}/{piece.name}.ogg", quality=2, serial=100 + k)
        report.append((piece.name, len(audio) / SR))
    return report
