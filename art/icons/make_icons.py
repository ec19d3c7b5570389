"""Renders every icon to content/icons/<kind>/<id>.png at 128x128: make_icons.py OUT_DIR [kind...]"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "ui"))
from svgkit import render_many, svg_doc  # noqa: E402
from glyphs import INK  # noqa: E402

SHADOW = ('<filter id="sh" x="-20%" y="-20%" width="140%" height="140%">'
          '<feGaussianBlur in="SourceAlpha" stdDeviation="1.6"/><feOffset dx="2" dy="3" result="o"/>'
          '<feComponentTransfer in="o" result="s"><feFuncA type="linear" slope="0.45"/></feComponentTransfer>'
          '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def icon_svg(glyph_body, backdrop="", defs=""):
    """Wraps a glyph in the shared outline and shadow, over an optional backdrop."""
    body = backdrop
    body += (f'<g filter="url(#sh)" stroke="{INK}" stroke-width="4.5" stroke-linejoin="round" '
             f'stroke-linecap="round">{glyph_body}</g>')
    return svg_doc(128, 128, body, defs=SHADOW + defs)


def collect():
    import cities
    import items
    import others
    sets = {"items": {k: icon_svg(f()) for k, f in items.ITEMS.items()}}
    sets.update(others.all_sets(icon_svg))
    sets.update(cities.all_sets(icon_svg))
    return sets


def main():
    out = sys.argv[1]
    only = set(sys.argv[2:])
    jobs = []
    for kind, icons in collect().items():
        if only and kind not in only:
            continue
        for name, svg in icons.items():
            jobs.append((svg, os.path.join(out, kind, name + ".png"), 128, 128))
    render_many(jobs)


if __name__ == "__main__":
    main()
