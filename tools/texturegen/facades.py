"""Building fronts: brick and office facades with windows, their lit-window masks, and a door.

A facade repeats every 14 m each way (the material's "tiling"): four storeys of 3.5 m and four
window bays to a repeat, its bottom row at the foot of the wall. Each facade has a mask of the
same layout, "<name>_lit": black, with the windows that have a light on at night in warm
colours; a night material names it as its emission map, so those windows glow after dark."""
import random

from texturegen._canvas import Canvas, clamp, fbm, noise_field

SIZE = 256
CELLS = 4  # window bays (and storeys) to a repeat
GLASS = (0.16, 0.21, 0.27)
FRAME = (0.88, 0.88, 0.85)
LAMPLIGHT = ((1.0, 0.84, 0.52), (1.0, 0.93, 0.74), (0.95, 0.76, 0.45))


def _window_boxes(width_share, height_share, sill):
    """(x0, y0, x1, y1) of every window of the repeat, in pixels."""
    cell = SIZE / CELLS
    ww, wh = cell * width_share, cell * height_share
    boxes = []
    for row in range(CELLS):
        for col in range(CELLS):
            x0 = col * cell + (cell - ww) / 2
            y1 = (row + 1) * cell - cell * sill
            boxes.append((x0, y1 - wh, x0 + ww, y1))
    return boxes


def _glaze(c, boxes, seed):
    """Glass with a soft sky reflection, in a light frame with a sill below."""
    rnd = random.Random(seed)
    for x0, y0, x1, y1 in boxes:
        c.rect(x0 - 3, y0 - 3, x1 + 3, y1 + 5, FRAME)
        blind = rnd.random() * 0.4  # some blinds drawn part way
        for y in range(int(y0), int(y1)):
            t = (y - y0) / max(1.0, y1 - y0)
            tone = GLASS if t > blind else (0.55, 0.5, 0.42)
            shine = 0.12 * (1 - t)
            c.rect(x0, y, x1, y + 1, tuple(clamp(v + shine) for v in tone))
        c.rect((x0 + x1) / 2 - 1, y0, (x0 + x1) / 2 + 1, y1, FRAME)  # the mullion


def _lit_mask(boxes, seed, share):
    """Black, with about `share` of the windows lit in one of the lamp colours."""
    rnd = random.Random(seed)
    c = Canvas(SIZE, SIZE, (0, 0, 0, 1))
    for x0, y0, x1, y1 in boxes:
        if rnd.random() < share:
            colour = LAMPLIGHT[rnd.randrange(len(LAMPLIGHT))]
            c.rect(x0, y0, x1, y1, tuple(v * (0.75 + 0.25 * rnd.random()) for v in colour))
    return c.result()


BRICK_WINDOWS = _window_boxes(0.42, 0.5, 0.22)
OFFICE_WINDOWS = _window_boxes(0.86, 0.56, 0.16)


def facade_brick():
    """Red-brown brick in running bond, mortar joints, weathering towards the foot."""
    s = SIZE
    course, brick = 5, 14
    tone = noise_field(s, 64, 91)
    grime = fbm(s, 4, 92, octaves=3)
    c = Canvas(s, s)
    rnd = random.Random(93)
    shades = [0.85 + 0.3 * rnd.random() for _ in range(512)]
    for y in range(s):
        row = y // course
        offset = (row % 2) * brick // 2
        for x in range(s):
            i = y * s + x
            if y % course == 0 or (x + offset) % brick == 0:
                v = (0.72, 0.7, 0.66)
            else:
                k = shades[(row * 37 + (x + offset) // brick) % 512] * (0.9 + 0.2 * tone[i])
                v = (0.62 * k, 0.32 * k, 0.24 * k)
            dirt = 0.85 + 0.15 * grime[i]
            c.r[i], c.g[i], c.b[i] = v[0] * dirt, v[1] * dirt, v[2] * dirt
    _glaze(c, BRICK_WINDOWS, 94)
    return c.result()


def facade_office():
    """Light concrete panels between bands of wide windows."""
    s = SIZE
    grain = fbm(s, 16, 101, octaves=3)
    c = Canvas.from_shade([0.74 + 0.12 * (g - 0.5) for g in grain], (1.0, 1.0, 1.02))
    cell = s // CELLS
    for k in range(CELLS + 1):  # panel joints
        c.rect(k * cell - 1, 0, k * cell + 1, s, (0.5, 0.5, 0.52))
        c.rect(0, k * cell - 1, s, k * cell + 1, (0.5, 0.5, 0.52))
    _glaze(c, OFFICE_WINDOWS, 102)
    return c.result()


def door():
    """A shop door to a building's street side: glass in a dark frame, a handle and a step;
    stretched over the face of the box it is drawn on."""
    w, h = 128, 256
    c = Canvas(w, h, (0.2, 0.2, 0.22, 1))
    c.rect(12, 16, w - 12, h - 20, (0.24, 0.3, 0.36))
    for y in range(16, h - 20):
        c.rect(12, y, w - 12, y + 1, tuple(clamp(v + 0.18 * (1 - (y - 16) / (h - 36))) for v in (0.2, 0.27, 0.34)))
    c.rect(w / 2 - 3, 16, w / 2 + 3, h - 20, (0.2, 0.2, 0.22))
    c.rect(w / 2 - 14, h * 0.52, w / 2 - 8, h * 0.62, (0.8, 0.8, 0.78))
    c.rect(w / 2 + 8, h * 0.52, w / 2 + 14, h * 0.62, (0.8, 0.8, 0.78))
    c.rect(0, h - 12, w, h, (0.55, 0.55, 0.53))
    return c.result()


TEXTURES = {
    "facade_brick": facade_brick, "facade_brick_lit": lambda: _lit_mask(BRICK_WINDOWS, 95, 0.45),
    "facade_office": facade_office, "facade_office_lit": lambda: _lit_mask(OFFICE_WINDOWS, 103, 0.55),
    "door": door,
}
