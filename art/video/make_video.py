"""The intro film and the short clip that stands in for a rewarded video: make_video.py OUT_DIR

A caravan crosses the dunes against a setting sun; in the intro the title rises over it. Frames are
drawn as SVG, the sound is synthesised, and ffmpeg encodes Theora and Vorbis in Ogg with bit-exact
flags so the files repeat byte for byte.
"""

import math
import os
import random
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "ui"))
sys.path.insert(0, os.path.join(HERE, "..", "sound"))
from svgkit import P, SERIF, lin_grad, rad_grad, rosette, star_points, svg_doc  # noqa: E402
from pictures import palm_tree, ridge  # noqa: E402
import synth  # noqa: E402

W, H, FPS = 960, 540, 24
SIL = "#2a1410"


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def camel(x, y, s, phase, rider):
    """A walking camel seen side on; legs swing in pairs with the gait's phase."""
    bob = math.sin(phase * 2) * 2.5 * s
    body = (f"M-58,-34 Q-56,-52 -44,-50 L-42,-62 Q-40,-70 -32,-68 L-34,-56 Q-28,-40 -18,-52 Q-12,-68 -2,-54 "
            f"Q6,-68 14,-54 Q26,-44 24,-28 Q20,-16 6,-16 L-22,-18 Q-36,-20 -40,-30 Q-48,-28 -58,-34 Z")
    g = f'<g transform="translate({x:.1f},{y + bob:.1f}) scale({s})" fill="{SIL}">'
    g += f'<path d="{body}"/>'
    for hip, off in ((-16, 0.0), (-8, math.pi), (12, math.pi), (20, 0.0)):
        a = math.sin(phase + off) * 0.45
        kx, ky = hip + 18 * math.sin(a), -18 + 16 * math.cos(a)
        fx, fy = kx + 16 * math.sin(a * 0.4), ky + 14
        g += f'<path d="M{hip},-20 L{kx:.1f},{ky:.1f} L{fx:.1f},{fy:.1f}" fill="none" stroke="{SIL}" stroke-width="5" stroke-linecap="round"/>'
    if rider:
        g += '<path d="M-10,-54 L-12,-80 Q-4,-92 4,-80 L2,-54 Z"/><circle cx="-4" cy="-88" r="7"/>'
        g += f'<path d="M-4,-94 q-14,2 -18,14" fill="none" stroke="{SIL}" stroke-width="4"/>'
    else:
        g += '<path d="M-14,-52 L-16,-66 L8,-66 L6,-52 Z"/>'
    return g + "</g>"


class Land:
    """The still parts of the scene, computed once."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.layers = []
        for col, base, amp in (("#c77a55", 0.6, 22), ("#a9573b", 0.7, 30), ("#7e3f2e", 0.8, 28)):
            d, pts_ = ridge(rng, W * 2, H * base, amp, step=30, fill=col, rough=0.2)
            self.layers.append((d, pts_))
        self.front, self.front_pts = ridge(rng, W * 2, H * 0.9, 16, step=30, fill="#4a241b", rough=0.1)[0], None
        self.stars = [(rng.uniform(0, W), rng.uniform(0, H * 0.35), rng.uniform(0.8, 1.6)) for _ in range(60)]


def height(pts_, x):
    for (x0, y0), (x1, y1) in zip(pts_, pts_[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return pts_[-1][1]


def frame_svg(land, t, total, title=False, coins=False):
    sun_y = H * 0.44 + t * 9
    defs = lin_grad("sky", [(0, "#2e2454"), (0.55, "#c8606a"), (1, "#f6b25a")])
    defs += rad_grad("glow", [(0, "#ffe2a0cc"), (0.35, "#ffc07044"), (1, "#ffc07000")])
    b = f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
    for x, y, r in land.stars:
        b += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#fff4dc" fill-opacity="{0.2 + 0.4 * smoothstep(0, total, t):.2f}"/>'
    b += f'<circle cx="{W*0.62:.0f}" cy="{sun_y:.0f}" r="380" fill="url(#glow)"/>'
    b += f'<circle cx="{W*0.62:.0f}" cy="{sun_y:.0f}" r="58" fill="#ffd98a"/>'
    speeds = (6, 12, 20)
    for (d, pts_), v in zip(land.layers, speeds):
        b += f'<g transform="translate({-v * t:.1f},0)">{d}</g>'
    # the caravan walks on the middle dune, left to right
    d2, pts2 = land.layers[1]
    for i in range(6):
        wx = -60 + i * 95 + 52 * t
        gx = wx + speeds[1] * t
        y = height(pts2, gx) + 6
        b += camel(wx, y, 0.72, t * 5.2 + i * 0.9, rider=(i % 2 == 0))
    b += f'<g transform="translate({-34 * t:.1f},0)">{land.front}'
    b += palm_tree(880, H + 8, 200, "#24120d", -18, 0.85) + palm_tree(960, H + 20, 150, "#24120d", 14, 0.7) + "</g>"
    if coins:
        for k in range(6):
            ph = t * 2.4 + k * 1.1
            cx = W * 0.5 + math.cos(k * 1.7) * 180
            cy = H * 0.32 + math.sin(k * 2.3) * 60 - (ph % 3) * 4
            a = max(0.0, math.sin(ph)) * smoothstep(1.0, 2.0, t) * (1 - smoothstep(4.2, 4.9, t))
            if a > 0.02:
                b += f'<polygon points="{star_points(cx, cy, 16, 4, 4)}" fill="#fff2b0" fill-opacity="{a:.2f}"/>'
    if title:
        a = smoothstep(1.6, 3.2, t)
        s = 0.92 + 0.08 * smoothstep(1.6, 3.6, t)
        shine = -0.6 + 2.2 * smoothstep(3.2, 5.0, t)
        defs += (f'<linearGradient id="tb" x1="0" y1="0" x2="1" y2="0.3">'
                 f'<stop offset="0" stop-color="{P["brass"]}"/><stop offset="{max(0, shine - 0.12):.3f}" stop-color="{P["brass"]}"/>'
                 f'<stop offset="{min(1, max(0, shine)):.3f}" stop-color="#fff6d0"/>'
                 f'<stop offset="{min(1, max(0, shine + 0.12)):.3f}" stop-color="{P["brass"]}"/><stop offset="1" stop-color="{P["brass_dark"]}"/></linearGradient>')
        text = f'font-family="{SERIF}" font-weight="bold" font-size="128" text-anchor="middle" letter-spacing="8"'
        b += f'<g opacity="{a:.3f}" transform="translate({W/2},{H*0.36}) scale({s:.4f})">'
        b += f'<text x="4" y="6" {text} fill="#000" fill-opacity="0.45">Vessaro</text>'
        b += f'<text x="0" y="0" {text} fill="none" stroke="{P["wood_dark"]}" stroke-width="16" stroke-linejoin="round">Vessaro</text>'
        b += f'<text x="0" y="0" {text} fill="url(#tb)" stroke="{P["ink"]}" stroke-width="2">Vessaro</text>'
        b += f'<path d="M-250,40 L250,40" stroke="{P["brass"]}" stroke-width="4"/>'
        b += rosette(0, 40, 14, P["brass_light"], P["ink"], 1.5, inner=P["turquoise"])
        b += "</g>"
    fade = smoothstep(0, 0.6, t) * (1 - smoothstep(total - 0.7, total, t))
    b += f'<rect width="{W}" height="{H}" fill="#000" fill-opacity="{1 - fade:.3f}"/>'
    return svg_doc(W, H, b, defs=defs)


def soundtrack(total, seed, rich):
    rng = np.random.default_rng(seed)
    n = synth.secs(total + 2.5)
    buf = np.zeros((n, 2))
    tonic = 146.8
    scale = [0, 100, 400, 500, 700, 800, 1000, 1200, 1300, 1600]
    synth.place(buf, synth.drone(tonic / 2, total + 0.5, 1.6), 0, 0)
    melody = [(0.4, 4, 1.0), (1.0, 5, 0.5), (1.5, 4, 0.5), (2.0, 7, 1.6), (3.8, 6, 0.5), (4.3, 5, 0.5), (4.8, 4, 1.4)]
    for at, deg, dur in melody:
        if at + dur > total:
            continue
        f = synth.hz(tonic * 2, scale[deg])
        synth.place(buf, synth.ney(f, dur, 0.7, rng), synth.secs(at), -0.2)
    for k, deg in enumerate((0, 2, 4, 7, 9, 7) if rich else (0, 4, 7)):
        f = synth.hz(tonic * 2, scale[deg])
        synth.place(buf, synth.pluck(f, 2.0, 0.7, 0.85, 1.5, rng, 16, 0.11), synth.secs(1.7 + k * 0.12), 0.25)
    for at in (1.6, 3.2, 4.8):
        if at < total - 0.5:
            synth.place(buf, synth.frame_drum(0.8, rng), synth.secs(at), 0)
    wet = synth.reverb(buf, 2.2, 0.3, seed=seed)[: synth.secs(total)]
    t = np.arange(len(wet)) / synth.SR
    wet *= np.clip(np.minimum(t / 0.3, (total - t) / 0.8), 0, 1)[:, None]
    return synth.finish(wet, -3.0, 0.005)


def write_wav(path, audio):
    pcm = np.clip(np.round(audio * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(synth.SR)
        w.writeframes(pcm.tobytes())


def make(out_path, total, seed, title, coins):
    land = Land(seed)
    with tempfile.TemporaryDirectory() as tmp:
        frames = int(round(total * FPS))
        procs = []
        for i in range(frames):
            svg_path = os.path.join(tmp, f"{i:04d}.svg")
            with open(svg_path, "w", encoding="utf-8") as f:
                f.write(frame_svg(land, i / FPS, total, title, coins))
            procs.append(subprocess.Popen(["rsvg-convert", svg_path, "-o", os.path.join(tmp, f"{i:04d}.png")]))
            if len(procs) >= 3:
                procs.pop(0).wait()
        for p in procs:
            p.wait()
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, soundtrack(total, seed, title))
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        subprocess.run([
            "ffmpeg", "-v", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(tmp, "%04d.png"), "-i", wav,
            "-c:v", "libtheora", "-q:v", "6", "-pix_fmt", "yuv420p", "-c:a", "libvorbis", "-q:a", "2",
            "-threads", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
            "-map_metadata", "-1", "-shortest", out_path], check=True)


if __name__ == "__main__":
    out = sys.argv[1]
    make(os.path.join(out, "intro.ogv"), 7.0, 21, title=True, coins=False)
    make(os.path.join(out, "reward.ogv"), 5.0, 22, title=False, coins=True)
