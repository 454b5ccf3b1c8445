"""Lettering for the texture modules: a line of bold text as large as fits in a box, centred."""
import pathlib
import sys

from texturegen._canvas import TextLayer

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from truetype_text import DEJAVU_SANS_BOLD, Font  # noqa: E402  (tools/, beside textures.py)


def centred_text(c, text, box, colour):
    """`text` as large as fits in box (x0, y0, x1, y1) of canvas `c`, centred in it."""
    font = Font(DEJAVU_SANS_BOLD)
    x0, y0, x1, y1 = box
    size = font.fit(text, x1 - x0, y1 - y0)
    layer = TextLayer(c)
    width, cap = font.measure(text, size), font.cap_pixels(size)
    font.draw(layer, text, x0 + (x1 - x0 - width) / 2, y0 + (y1 - y0 + cap) / 2, size, colour)
    layer.done()
