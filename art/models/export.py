"""Exports every model of Vessaro to content/models as .glb files.

Run through Blender's Python (the art/export command does this):
    blender -b --factory-startup --python art/models/export.py -- [out_dir] [name ...]
The files come out the same, byte for byte, on every run.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import animals  # noqa: E402
import buildings  # noqa: E402
import figures  # noqa: E402
import items  # noqa: E402
import land  # noqa: E402
import manifest  # noqa: E402

GROUPS = [figures, animals, land, buildings, items]


def main(argv):
    out_dir = argv[0] if argv else os.path.join(HERE, "..", "..", "content", "models")
    wanted = set(argv[1:])
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for group in GROUPS:
        for model in group.build():
            if wanted and model.name not in wanted and group.__name__ not in wanted:
                continue
            data = model.to_bytes()
            path = os.path.join(out_dir, model.name + ".glb")
            with open(path, "wb") as f:
                f.write(data)
            total += len(data)
            parts = " ".join(f"{n}:{t}" for n, t in model.stats().items())
            print(f"{model.name:24s} {len(data) / 1024:7.1f} KiB  {parts}")
    print(f"total {total / 1024 / 1024:.2f} MiB")
    if not wanted:
        manifest.write(out_dir, os.path.join(HERE, "MANIFEST.md"))


if __name__ == "__main__":
    args = sys.argv[sys.argv.index("--") + 1 :] if "--" in sys.argv else []
    main(args)
