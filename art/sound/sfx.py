"""Short effects, one or more for each sound channel, mono."""

import numpy as np

from synth import SR, band_noise, doum, env_ar, finish, frame_drum, hz, lowpass, pluck, secs, tek, write_ogg


def buf(seconds):
    return np.zeros(secs(seconds))


def add(dst, src, at):
    i = secs(at)
    n = min(len(src), len(dst) - i)
    dst[i:i + n] += src[:n]


def tone(f, dur, decay, vel=1.0, harmonics=((1, 1),)):
    n = secs(dur)
    t = np.arange(n) / SR
    x = sum(a * np.sin(2 * np.pi * f * m * t) for m, a in harmonics)
    return x * np.exp(-t * decay) * env_ar(n, 0.001, 0.01) * vel


def knock(rng, f=380, dur=0.12, vel=1.0, noise=0.5):
    """Wood struck with wood."""
    n = secs(dur)
    t = np.arange(n) / SR
    x = np.sin(2 * np.pi * f * t) * np.exp(-t * 40) + 0.5 * np.sin(2 * np.pi * f * 2.3 * t) * np.exp(-t * 60)
    x += band_noise(n, 400, 4000, rng) * np.exp(-t * 80) * noise
    return x * env_ar(n, 0.0005, 0.01) * vel


def metal(rng, f=1800, dur=0.6, vel=1.0, decay=6.0):
    """A ringing metal strike with inharmonic partials."""
    n = secs(dur)
    t = np.arange(n) / SR
    x = np.zeros(n)
    for ratio, a, dk in ((1, 1, 1), (2.76, 0.6, 1.6), (5.4, 0.35, 2.4), (8.9, 0.2, 3.2), (1.51, 0.4, 1.2)):
        x += a * np.sin(2 * np.pi * f * ratio * t + ratio) * np.exp(-t * decay * dk)
    x += band_noise(n, 2000, 12000, rng) * np.exp(-t * 50) * 0.8
    return x * env_ar(n, 0.0005, 0.03) * vel


def whoosh(rng, dur=0.35, lo=300, hi=3000, vel=1.0):
    n = secs(dur)
    t = np.arange(n) / SR
    shape = np.sin(np.pi * np.clip(t / dur, 0, 1)) ** 2
    return band_noise(n, lo, hi, rng) * shape * vel


def effects(rng):
    e = {}
    # interface
    x = knock(rng, 1400, 0.06, 1.0, 0.2) + tone(2600, 0.06, 70, 0.3)
    e["ui_click"] = x
    x = buf(0.5)
    add(x, whoosh(rng, 0.3, 600, 5000, 0.5), 0)
    add(x, pluck(hz(587.3, 0), 0.4, 0.8, 0.8, 5, rng, 12, 0.12), 0.12)
    e["ui_open"] = x
    x = buf(0.4)
    add(x, whoosh(rng, 0.22, 400, 3000, 0.5), 0)
    add(x, knock(rng, 700, 0.1, 0.8, 0.3), 0.16)
    e["ui_close"] = x
    x = buf(0.5)
    add(x, pluck(880, 0.45, 0.8, 0.9, 4, rng, 14, 0.1), 0)
    add(x, pluck(1318.5, 0.35, 0.6, 0.9, 5, rng, 14, 0.1), 0.07)
    e["ui_confirm"] = x
    x = buf(0.45)
    add(x, pluck(440, 0.4, 0.8, 0.6, 5, rng), 0)
    add(x, pluck(415.3, 0.35, 0.7, 0.6, 6, rng), 0.09)
    e["ui_deny"] = x
    # orders and selection
    x = buf(0.3)
    add(x, knock(rng, 520, 0.1, 1.0), 0)
    add(x, knock(rng, 660, 0.1, 0.8), 0.08)
    e["order"] = x
    e["select_unit"] = pluck(hz(220, 500), 0.45, 0.9, 0.45, 4, rng)
    # trade: coins falling into a pile
    x = buf(0.9)
    for k in range(9):
        at = 0.02 + k * 0.06 + rng.uniform(0, 0.04)
        add(x, metal(rng, rng.uniform(3200, 5200), 0.25, 0.5 - k * 0.03, 14), at)
    e["shop_coins"] = x
    x = buf(0.5)
    add(x, metal(rng, 4200, 0.4, 0.6, 9), 0)
    add(x, metal(rng, 3900, 0.35, 0.4, 10), 0.08)
    e["shop_coin"] = x
    # dialogue: a soft voiced blip, two formants over a buzzy source
    n = secs(0.14)
    t = np.arange(n) / SR
    f0 = 180 * (1 + 0.15 * np.exp(-t * 20))
    ph = 2 * np.pi * np.cumsum(f0) / SR
    src = sum(np.sin(k * ph) / k for k in range(1, 30) if 180 * k < 9000)
    spectrum = np.fft.rfft(src)
    f = np.fft.rfftfreq(n, 1 / SR)
    form = np.exp(-((f - 700) / 160) ** 2) + 0.6 * np.exp(-((f - 1200) / 220) ** 2) + 0.25 * np.exp(-((f - 2600) / 300) ** 2)
    v = np.fft.irfft(spectrum * form, n)
    e["dialogue_blip"] = v / np.max(np.abs(v)) * env_ar(n, 0.01, 0.06) * 0.8
    # building
    x = buf(1.6)
    for k, c in enumerate((0, 400, 700, 1200)):
        add(x, pluck(hz(293.7, c), 1.2, 0.8, 0.8, 2, rng, 16, 0.12), k * 0.09)
    add(x, doum(0.6, rng), 0)
    e["build_complete"] = x
    x = buf(1.2)
    add(x, knock(rng, 180, 0.3, 1.0, 1.0), 0)
    add(x, lowpass(band_noise(secs(0.9), 60, 2500, rng), 1200) * np.exp(-np.arange(secs(0.9)) / SR * 5) * 0.6, 0.03)
    e["build_place"] = x
    # harvest
    x = buf(0.6)
    add(x, knock(rng, 210, 0.25, 1.0, 1.2), 0)
    add(x, band_noise(secs(0.2), 800, 6000, rng) * np.exp(-np.arange(secs(0.2)) / SR * 30) * 0.5, 0.005)
    e["harvest_axe"] = x
    x = buf(0.6)
    add(x, metal(rng, 2900, 0.45, 0.8, 10), 0)
    add(x, band_noise(secs(0.25), 1000, 9000, rng) * np.exp(-np.arange(secs(0.25)) / SR * 25) * 0.6, 0.01)
    e["harvest_pick"] = x
    n = secs(0.4)
    t = np.arange(n) / SR
    e["harvest_sickle"] = (band_noise(n, 2500, 11000, rng) * np.sin(np.pi * t / 0.4) ** 3 * 0.7
                           + whoosh(rng, 0.4, 1500, 6000, 0.3))
    x = buf(0.7)
    for k in range(5):
        add(x, band_noise(secs(0.12), 1500, 8000, rng) * np.hanning(secs(0.12)) * 0.5, k * 0.1 + rng.uniform(0, 0.03))
    e["harvest_gather"] = x
    x = buf(0.5)
    add(x, lowpass(band_noise(secs(0.3), 100, 3000, rng), 900) * np.exp(-np.arange(secs(0.3)) / SR * 12), 0)
    add(x, knock(rng, 300, 0.15, 0.4), 0.02)
    e["harvest_drop"] = x
    # projectiles
    x = buf(0.6)
    n = secs(0.35)
    t = np.arange(n) / SR
    twang = np.sin(2 * np.pi * (180 + 40 * np.exp(-t * 30)) * t) * np.exp(-t * 14)
    add(x, twang * 0.9, 0)
    add(x, whoosh(rng, 0.3, 1200, 6000, 0.45), 0.03)
    e["projectile_release"] = x
    x = buf(0.4)
    add(x, knock(rng, 240, 0.2, 1.0, 1.0), 0)
    add(x, tone(160, 0.2, 25, 0.4), 0)
    e["projectile_hit"] = x
    # destruction
    x = buf(2.4)
    n = secs(2.2)
    t = np.arange(n) / SR
    rumble = lowpass(band_noise(n, 30, 600, rng), 300) * np.exp(-t * 1.8) * np.minimum(1, t / 0.05)
    add(x, rumble, 0)
    for k in range(14):
        at = 0.05 + k * 0.11 + rng.uniform(0, 0.08)
        add(x, knock(rng, rng.uniform(150, 500), 0.2, 0.7 * np.exp(-k * 0.12), 1.2), at)
    add(x, doum(1.0, rng, 90, 40, 0.8), 0)
    e["destruct_collapse"] = x
    x = buf(1.0)
    add(x, lowpass(band_noise(secs(0.8), 40, 800, rng), 400) * np.exp(-np.arange(secs(0.8)) / SR * 4), 0)
    for k in range(5):
        add(x, knock(rng, rng.uniform(200, 600), 0.15, 0.5, 1.0), 0.05 + k * 0.09)
    e["destruct_break"] = x
    # blows
    x = buf(0.8)
    add(x, metal(rng, 1650, 0.7, 1.0, 5), 0)
    add(x, metal(rng, 2480, 0.5, 0.5, 7), 0.004)
    e["blow_sword"] = x
    x = buf(0.5)
    add(x, knock(rng, 150, 0.3, 1.0, 0.8), 0)
    add(x, doum(0.7, rng, 100, 55, 0.3), 0)
    e["blow_shield"] = x
    x = buf(0.4)
    add(x, doum(0.9, rng, 140, 70, 0.25), 0)
    add(x, band_noise(secs(0.08), 300, 3000, rng) * np.linspace(1, 0, secs(0.08)) * 0.5, 0)
    e["blow_hit"] = x
    e["blow_swing"] = whoosh(rng, 0.3, 400, 3500, 0.9)
    x = buf(0.9)
    n = secs(0.7)
    t = np.arange(n) / SR
    groan = np.sin(2 * np.pi * np.cumsum(160 - 50 * t) / SR) * np.exp(-t * 3)
    add(x, lowpass(groan + band_noise(n, 200, 2000, rng) * 0.2, 1500) * env_ar(n, 0.03, 0.2) * 0.6, 0)
    add(x, doum(0.8, rng, 90, 45, 0.5), 0.35)
    e["blow_fall"] = x
    # the horse
    x = buf(2.0)
    for k in range(8):
        base = k * 0.24
        for dt, v in ((0, 1.0), (0.05, 0.7), (0.11, 0.85)):
            add(x, knock(rng, rng.uniform(160, 230), 0.12, v * 0.9, 0.9) + doum(0.25 * v, None, 110, 70, 0.12), base + dt)
    e["horse_gallop"] = x
    n = secs(1.3)
    t = np.arange(n) / SR
    pitch = 520 + 380 * np.sin(np.pi * np.clip(t / 1.3, 0, 1)) ** 0.5 * np.exp(-t * 0.6) - 140 * t
    pitch *= 1 + 0.06 * np.sin(2 * np.pi * 11 * t)
    ph = 2 * np.pi * np.cumsum(pitch) / SR
    src = sum(np.sin(k * ph) * (0.8 ** k) for k in range(1, 12))
    wob = 0.6 + 0.4 * np.abs(np.sin(2 * np.pi * 7 * t))
    neigh = lowpass(src * wob + band_noise(n, 800, 5000, rng) * 0.25, 3500) * env_ar(n, 0.06, 0.4)
    e["horse_neigh"] = neigh * 0.8
    n = secs(0.5)
    t = np.arange(n) / SR
    e["horse_snort"] = lowpass(band_noise(n, 150, 3000, rng), 1200) * np.exp(-t * 8) * np.minimum(1, t / 0.01)
    # notices
    x = buf(1.0)
    add(x, pluck(hz(587.3, 0), 0.8, 0.7, 0.9, 2.2, rng, 16, 0.1), 0)
    add(x, pluck(hz(587.3, 700), 0.7, 0.6, 0.9, 2.4, rng, 16, 0.1), 0.12)
    e["notify"] = x
    x = buf(1.6)
    for k in range(3):
        add(x, frame_drum(0.9, rng), k * 0.22)
    add(x, pluck(hz(146.8, 100), 1.0, 0.7, 0.3, 2, rng), 0)
    e["warning"] = x
    x = buf(1.8)
    for k, c in enumerate((0, 200, 350, 500, 700, 1200)):
        add(x, pluck(hz(392, c), 1.2, 0.7, 0.85, 2, rng, 16, 0.12), k * 0.07)
    e["research_complete"] = x
    # stings
    x = buf(3.2)
    for k, c in enumerate((0, 350, 700, 1200)):
        add(x, pluck(hz(261.6, c), 2.0, 0.9, 0.8, 1.2, rng, 16, 0.12), k * 0.12)
    for k in range(3):
        add(x, frame_drum(1.0, rng), k * 0.12)
    add(x, pluck(hz(130.8, 0), 2.6, 0.9, 0.3, 0.9, rng), 0.48)
    add(x, pluck(hz(261.6, 1200), 2.6, 0.6, 0.8, 0.9, rng, 16, 0.12), 0.48)
    e["sting_victory"] = x
    x = buf(3.6)
    for k, c in enumerate((700, 400, 300, 150, 0)):
        add(x, pluck(hz(220, c), 2.0, 0.8, 0.3, 1.4, rng), k * 0.32)
    add(x, doum(1.0, rng, 90, 45, 1.2), 1.28)
    e["sting_defeat"] = x
    return e


def build_all(out_dir):
    rng = np.random.default_rng(2024)
    report = []
    for k, (name, x) in enumerate(effects(rng).items()):
        x = finish(x.astype(float)[:, None], -2.0, fade=0.003)
        # a little silence either side keeps the codec's ringing off the ends
        x = np.concatenate([np.zeros((secs(0.01), 1)), x, np.zeros((secs(0.04), 1))])
        write_ogg(x, f"{out_dir}/{name}.ogg", quality=3, serial=500 + k)
        report.append((name, len(x) / SR))
    return report
