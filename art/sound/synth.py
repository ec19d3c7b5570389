"""Instruments, mixing and encoding for the game's music and effects, in numpy.

Plucked strings are additive: each partial decays faster the higher it is, as on a gut or metal
string, with a touch of inharmonicity. Drums are pitched sine sweeps and band-limited noise. All
randomness comes from generators seeded by the caller, so a source always gives the same sound.
"""

import subprocess
import tempfile
import os
import wave

import numpy as np

SR = 44100


def secs(n):
    return int(round(n * SR))


def env_ar(n, attack=0.004, release=0.02):
    """Linear attack and release ramps: no sound starts or ends on a step."""
    e = np.ones(n)
    a = min(n, max(1, secs(attack)))
    r = min(n - a, max(1, secs(release)))
    e[:a] = np.linspace(0, 1, a)
    if r > 0:
        e[n - r:] = np.linspace(1, 0, r)
    return e


def band_noise(n, lo, hi, rng, tilt=0.0):
    """White noise kept between lo and hi Hz (soft edges), optionally tilted darker."""
    x = rng.standard_normal(n)
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1 / SR)
    w = 1 / (1 + (lo / np.maximum(f, 1)) ** 4) / (1 + (f / hi) ** 4)
    if tilt:
        w *= (np.maximum(f, 20) / 1000) ** (-tilt)
    y = np.fft.irfft(spectrum * w, n)
    return y / (np.max(np.abs(y)) + 1e-9)


def lowpass(x, cutoff):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    return np.fft.irfft(spectrum / np.sqrt(1 + (f / cutoff) ** 4), len(x))


def hz(tonic, cents):
    return tonic * 2 ** (cents / 1200)


# ---------------------------------------------------------------------------------------------
# Instruments

def pluck(f0, dur, vel=1.0, bright=0.5, decay=2.2, rng=None, partials=14, pos=0.18):
    """A plucked string: an oud at low brightness, a zither towards 1."""
    n = secs(dur)
    t = np.arange(n) / SR
    out = np.zeros(n)
    base = decay * (1 + f0 / 600)
    b_coef = 0.00012
    for k in range(1, partials + 1):
        fk = f0 * k * np.sqrt(1 + b_coef * k * k)
        if fk > SR / 2.3:
            break
        amp = abs(np.sin(np.pi * k * pos)) / k ** (1.35 - bright * 0.6)
        dk = base * (1 + (0.55 - bright * 0.3) * (k - 1) ** 1.25)
        out += amp * np.sin(2 * np.pi * fk * t + k * 0.7) * np.exp(-t * dk)
    if rng is not None:
        m = min(n, secs(0.012))
        click = band_noise(m, 1500, 7000, rng) * np.linspace(1, 0, m) ** 2
        out[:m] += click * 0.15 * (0.5 + bright)
    out *= env_ar(n, 0.002, min(0.05, dur * 0.3))
    return out * vel / 2.2


def ney(f0, dur, vel=1.0, rng=None, vib=5.2):
    """A breathy end-blown reed flute with a slow vibrato."""
    n = secs(dur)
    t = np.arange(n) / SR
    depth = np.minimum(1, t / 0.35) * 0.006
    phase = 2 * np.pi * np.cumsum(f0 * (1 + depth * np.sin(2 * np.pi * vib * t))) / SR
    tone = np.sin(phase) + 0.18 * np.sin(2 * phase) + 0.08 * np.sin(3 * phase)
    breath = band_noise(n, f0 * 0.8, f0 * 4, rng) * 0.22 if rng is not None else 0
    e = np.minimum(1, t / 0.09) * np.minimum(1, (dur - t) / 0.18)
    e = np.clip(e, 0, 1) * (0.85 + 0.15 * np.sin(2 * np.pi * 0.7 * t))
    return (tone + breath) * e * vel * 0.35


def drone(f0, dur, vel=1.0):
    """A soft sustained tonic and fifth, to hold the maqam under the melody."""
    n = secs(dur)
    t = np.arange(n) / SR
    x = np.zeros(n)
    for mult, a in ((1, 1), (1.5, 0.45), (2, 0.35), (3, 0.12)):
        x += a * np.sin(2 * np.pi * f0 * mult * t + mult)
    swell = 0.75 + 0.25 * np.sin(2 * np.pi * t / 7.0)
    return x * swell * env_ar(n, 1.5, 1.5) * vel * 0.08


def doum(vel=1.0, rng=None, f_hi=120, f_lo=62, dur=0.45):
    n = secs(dur)
    t = np.arange(n) / SR
    f = f_lo + (f_hi - f_lo) * np.exp(-t * 30)
    body = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 7.5)
    if rng is not None:
        m = secs(0.03)
        body[:m] += band_noise(m, 80, 900, rng) * np.linspace(1, 0, m) * 0.35
    return body * env_ar(n, 0.001, 0.05) * vel * 0.9


def tek(vel=1.0, rng=None, soft=False, dur=0.16):
    n = secs(dur)
    t = np.arange(n) / SR
    noise = band_noise(n, 1800 if not soft else 1200, 9000, rng)
    x = noise * np.exp(-t * (55 if not soft else 70)) * 0.8
    x += np.sin(2 * np.pi * 720 * t) * np.exp(-t * 45) * 0.45
    x += np.sin(2 * np.pi * 2650 * t) * np.exp(-t * 60) * 0.2
    return x * env_ar(n, 0.0005, 0.03) * vel * (0.55 if soft else 0.8)


def frame_drum(vel=1.0, rng=None, jingles=True, dur=0.6):
    n = secs(dur)
    t = np.arange(n) / SR
    f = 55 + 40 * np.exp(-t * 25)
    x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 5.5)
    m = secs(0.02)
    x[:m] += band_noise(m, 100, 2500, rng) * np.linspace(1, 0, m) * 0.5
    if jingles:
        j = band_noise(n, 5000, 12000, rng) * np.exp(-t * 14) * (1 + 0.6 * np.sin(2 * np.pi * 31 * t))
        x += j * 0.18
    return x * env_ar(n, 0.001, 0.06) * vel


def place(buf, sound, start, pan=0.0):
    """Mixes a mono sound into a stereo buffer at a sample offset, panned -1..1."""
    # one asked for before the start (a grace note, a drum stroke's jitter) begins there whole:
    # cut, it would start on a step, and a loop would click on every turn
    i = max(0, int(start))
    if i >= buf.shape[0] or len(sound) == 0:
        return
    end = min(buf.shape[0], i + len(sound))
    s = sound[: end - i]
    left = np.cos((pan + 1) * np.pi / 4)
    right = np.sin((pan + 1) * np.pi / 4)
    buf[i:end, 0] += s * left * 1.414
    buf[i:end, 1] += s * right * 1.414


def reverb(buf, seconds=1.8, wet=0.2, seed=1, predelay=0.02):
    """Convolution with a decaying noise tail, different in each ear."""
    rng = np.random.default_rng(seed)
    n = secs(seconds)
    t = np.arange(n) / SR
    out = buf.copy()
    for ch in range(2):
        ir = rng.standard_normal(n) * np.exp(-t * 6.9 / seconds)
        ir = lowpass(ir, 5000)
        ir[: secs(predelay)] = 0
        ir /= np.sqrt(np.sum(ir ** 2))
        size = 1
        while size < len(buf) + n:
            size *= 2
        wetsig = np.fft.irfft(np.fft.rfft(buf[:, ch], size) * np.fft.rfft(ir, size), size)[: len(buf)]
        out[:, ch] = buf[:, ch] + wet * wetsig
    return out


def finish(buf, peak_db=-1.5, fade=0.005):
    """Normalises to the given peak and ramps both ends; a seamless loop takes no ramp (fade 0),
    which would dip to silence at every turn."""
    peak = np.max(np.abs(buf))
    buf = buf * (10 ** (peak_db / 20) / (peak + 1e-12))
    m = secs(fade)
    if m == 0:
        return buf
    ramp = np.linspace(0, 1, m)[:, None]
    buf[:m] *= ramp
    buf[-m:] *= ramp[::-1]
    return buf


def write_ogg(buf, path, quality=3, serial=1):
    """Writes 16-bit PCM then Vorbis, with a fixed stream serial so the bytes repeat."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if buf.ndim == 1:
        buf = buf[:, None]
    pcm = np.clip(np.round(buf * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(buf.shape[1])
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial), "-o", path, wav_path],
                       check=True)
