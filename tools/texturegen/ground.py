"""The ground the levels stand on: asphalt, grass, dirt, gravel, paving and the concrete of the
walls. These are detail in grey-ish tones around 0.8: the material's colour gives the hue, so a
surface without its texture still shows its colour. Each repeats every few metres (the
material's "tiling"); the noise wraps round so the repeats meet without a seam."""
from texturegen._canvas import Canvas, clamp, fbm, noise_field, speckles

SIZE = 256


def asphalt():
    """Fine aggregate (light and dark stones), a soft mottle, and worn, darker patches."""
    s = SIZE
    mottle = fbm(s, 8, 11)
    grain = noise_field(s, 128, 12)
    light = speckles(s, 13, 0.05)
    dark = speckles(s, 14, 0.06)
    wear = fbm(s, 2, 15, octaves=3)
    shade = [0.8 + 0.1 * (m - 0.5) + 0.12 * (g - 0.5) + 0.14 * li - 0.16 * d - 0.12 * clamp((w - 0.55) * 5)
             for m, g, li, d, w in zip(mottle, grain, light, dark, wear)]
    return Canvas.from_shade(shade, (1.0, 1.0, 1.02)).result()


def grass():
    """Blades as fine streaks of yellower and darker green over clumps."""
    s = SIZE
    clumps = fbm(s, 6, 21)
    blades = noise_field(s, 128, 22)
    streaks = noise_field(s, 64, 23)
    c = Canvas(s, s)
    for i, (cl, bl, st) in enumerate(zip(clumps, blades, streaks)):
        v = 0.78 + 0.22 * (cl - 0.5) + 0.18 * (bl - 0.5)
        warm = clamp((st - 0.6) * 3)  # sun-dried tips
        c.r[i] = clamp(v * (0.92 + 0.3 * warm))
        c.g[i] = clamp(v)
        c.b[i] = clamp(v * (0.85 - 0.2 * warm))
    return c.result()


def dirt():
    """Packed earth: broad patches, small stones and a few dark ruts' worth of damp."""
    s = SIZE
    patches = fbm(s, 4, 31)
    fine = fbm(s, 32, 32, octaves=2)
    stones = speckles(s, 33, 0.03)
    damp = fbm(s, 3, 34, octaves=2)
    shade = [0.8 + 0.18 * (p - 0.5) + 0.1 * (f - 0.5) + 0.15 * st - 0.15 * clamp((d - 0.6) * 4)
             for p, f, st, d in zip(patches, fine, stones, damp)]
    return Canvas.from_shade(shade, (1.0, 0.97, 0.92)).result()


def gravel():
    """Loose stones: round pebbles of different greys with a dark gap between them."""
    s = SIZE
    a, b = noise_field(s, 48, 41), noise_field(s, 96, 42)
    tone = fbm(s, 16, 43, octaves=2)
    shade = []
    for x, y, t in zip(a, b, tone):
        pebble = clamp((x * 0.6 + y * 0.4 - 0.35) * 4)
        shade.append(0.55 + 0.35 * pebble + 0.15 * (t - 0.5))
    return Canvas.from_shade(shade, (1.0, 0.98, 0.95)).result()


def pavement():
    """Square paving slabs, 4 by 4 to a repeat, each a little lighter or darker, with joints."""
    s = SIZE
    slab = s // 4
    grain = fbm(s, 32, 51, octaves=2)
    import random
    rnd = random.Random(52)
    tones = [[0.86 + 0.08 * (rnd.random() - 0.5) for _ in range(4)] for _ in range(4)]
    shade = []
    for y in range(s):
        for x in range(s):
            joint = min(x % slab, slab - 1 - x % slab, y % slab, slab - 1 - y % slab) < 2
            v = 0.5 if joint else tones[y // slab][x // slab]
            shade.append(v + 0.1 * (grain[y * s + x] - 0.5))
    return Canvas.from_shade(shade, (1.0, 1.0, 1.0)).result()


def kerb():
    """Cast concrete in blocks: a joint every half repeat, a lighter top edge, pores and stains."""
    s = SIZE
    grain = fbm(s, 16, 61, octaves=3)
    pores = speckles(s, 62, 0.02)
    stains = fbm(s, 2, 63, octaves=2)
    shade = []
    for y in range(s):
        for x in range(s):
            i = y * s + x
            joint = min(x % (s // 2), s // 2 - 1 - x % (s // 2)) < 2
            v = 0.84 + 0.1 * (grain[i] - 0.5) - 0.2 * pores[i] - 0.1 * clamp((stains[i] - 0.55) * 4)
            if y < s // 10:
                v += 0.06  # the worn, lighter top edge
            shade.append(0.55 if joint else v)
    return Canvas.from_shade(shade, (1.0, 1.0, 1.0)).result()


TEXTURES = {"asphalt": asphalt, "grass": grass, "dirt": dirt, "gravel": gravel, "pavement": pavement,
            "kerb": kerb}
