"""What a bus carries written on it: the destination display over the windscreen (amber
letters on a dark panel, a dot matrix) and the number plate. Each is stretched over the face of
the box it is drawn on, the picture the right way up as seen from in front of that face. The
display's material names the same texture as its emission map, so its letters glow."""
from texturegen._canvas import Canvas
from texturegen._lettering import centred_text

ROUTE, DESTINATION = "36", "CITY CENTRE"
REGISTRATION = "BG 36 KX"
AMBER = (1.0, 0.62, 0.1)



def bus_destination():
    w, h = 512, 64
    c = Canvas(w, h, (0.05, 0.05, 0.05, 1))
    centred_text(c, ROUTE, (8, 8, 84, h - 8), tuple(int(v * 255) for v in AMBER))
    centred_text(c, DESTINATION, (100, 8, w - 8, h - 8), tuple(int(v * 255) for v in AMBER))
    # The dot matrix: each 4 x 4 pixel cell lit only in a round dot in its middle.
    for y in range(h):
        for x in range(w):
            dx, dy = x % 4 - 1.5, y % 4 - 1.5
            if dx * dx + dy * dy > 2.6:
                i = y * w + x
                c.r[i], c.g[i], c.b[i] = c.r[i] * 0.15 + 0.03, c.g[i] * 0.15 + 0.03, c.b[i] * 0.15 + 0.03
    return c.result()


def number_plate():
    w, h = 256, 64
    c = Canvas(w, h, (0.1, 0.1, 0.1, 1))
    c.rect(3, 3, w - 3, h - 3, (0.97, 0.84, 0.16))
    centred_text(c, REGISTRATION, (14, 10, w - 14, h - 10), (20, 20, 20))
    return c.result()


TEXTURES = {"bus_destination": bus_destination, "number_plate": number_plate}
