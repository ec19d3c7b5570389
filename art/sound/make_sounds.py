"""Exports the music to content/music and the effects to content/sounds: make_sounds.py CONTENT_DIR"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import music  # noqa: E402
import sfx  # noqa: E402

if __name__ == "__main__":
    content = sys.argv[1]
    for name, seconds in sfx.build_all(os.path.join(content, "sounds")):
        print(f"sounds/{name}.ogg {seconds:.2f} s")
    for name, seconds in music.build_all(os.path.join(content, "music")):
        print(f"music/{name}.ogg {seconds:.2f} s")
