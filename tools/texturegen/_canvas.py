"""The drawing kit of the texture modules: an RGBA picture of floats, tileable noise, shapes.

A Canvas holds four flat lists of floats (0..1), row 0 at the top of the picture. Noise fields
repeat across the picture's edges (their lattice has a whole number of cells per side), so a
texture made from them tiles without a seam. Every random choice comes from a seed the caller
names: the same call gives the same pixels on every machine.
"""
import random


def smooth(t):
    return t * t * (3 - 2 * t)


def noise_field(size, cells, seed):
    """Value noise over a size x size picture with `cells` lattice cells per side, wrapping
    round at the edges; a flat list of floats 0..1, row by row."""
    rnd = random.Random(seed)
    lattice = [[rnd.random() for _ in range(cells)] for _ in range(cells)]
    step = cells / size
    cols = []
    for x in range(size):
        fx = x * step
        i = int(fx)
        cols.append((i % cells, (i + 1) % cells, smooth(fx - i)))
    out = []
    for y in range(size):
        fy = y * step
        j = int(fy)
        ty = smooth(fy - j)
        r0, r1 = lattice[j % cells], lattice[(j + 1) % cells]
        for i0, i1, tx in cols:
            a = r0[i0] + (r0[i1] - r0[i0]) * tx
            b = r1[i0] + (r1[i1] - r1[i0]) * tx
            out.append(a + (b - a) * ty)
    return out


def fbm(size, cells, seed, octaves=4, falloff=0.5):
    """Octaves of noise_field, each twice as fine and `falloff` times as strong; 0..1."""
    total = [0.0] * (size * size)
    weight, amount = 0.0, 1.0
    for k in range(octaves):
        f = noise_field(size, cells << k, seed * 31 + k)
        total = [t + amount * v for t, v in zip(total, f)]
        weight += amount
        amount *= falloff
    return [t / weight for t in total]


def speckles(size, seed, density):
    """A random 0/1 field: each pixel is 1 with probability `density`."""
    rnd = random.Random(seed)
    return [1.0 if rnd.random() < density else 0.0 for _ in range(size * size)]


def clamp(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


class Canvas:
    def __init__(self, w, h, colour=(1, 1, 1, 1)):
        self.w, self.h = w, h
        n = w * h
        self.r, self.g, self.b = [colour[0]] * n, [colour[1]] * n, [colour[2]] * n
        self.a = [colour[3] if len(colour) > 3 else 1.0] * n

    @classmethod
    def from_shade(cls, shade, tint):
        """A square canvas whose colour is `tint` times each value of the flat field `shade`."""
        size = int(len(shade) ** 0.5)
        c = cls(size, size)
        c.r = [clamp(v * tint[0]) for v in shade]
        c.g = [clamp(v * tint[1]) for v in shade]
        c.b = [clamp(v * tint[2]) for v in shade]
        return c

    def blend(self, i, colour, amount):
        """Mixes `colour` (RGB or RGBA) into pixel i by `amount`; alpha rises to cover it."""
        if amount <= 0:
            return
        k = 1 - amount
        self.r[i] = self.r[i] * k + colour[0] * amount
        self.g[i] = self.g[i] * k + colour[1] * amount
        self.b[i] = self.b[i] * k + colour[2] * amount
        alpha = colour[3] if len(colour) > 3 else 1.0
        self.a[i] = self.a[i] * k + alpha * amount

    def rect(self, x0, y0, x1, y1, colour, amount=1.0):
        """Fills the pixels whose centres lie in [x0, x1) x [y0, y1), with soft edges a pixel wide."""
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            cy = min(1.0, y + 1 - y0, y1 - y) if y0 > y or y1 < y + 1 else 1.0
            if cy <= 0:
                continue
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                cx = min(1.0, x + 1 - x0, x1 - x) if x0 > x or x1 < x + 1 else 1.0
                if cx > 0:
                    self.blend(y * self.w + x, colour, amount * cx * cy)

    def polygon(self, points, colour, samples=4):
        """Fills a polygon (pixel coordinates, y down), `samples` x `samples` per pixel."""
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            for x in range(max(0, int(min(xs))), min(self.w, int(max(xs)) + 1)):
                hits = 0
                for sy in range(samples):
                    py = y + (sy + 0.5) / samples
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples
                        inside = False
                        for (ax, ay), (bx, by) in edges:
                            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                                inside = not inside
                        hits += inside
                if hits:
                    self.blend(y * self.w + x, colour, hits / (samples * samples))

    def multiply(self, field, low, high):
        """Darkens every pixel by a field of 0..1 values mapped to low..high."""
        span = high - low
        for i, v in enumerate(field):
            f = low + span * v
            self.r[i] *= f
            self.g[i] *= f
            self.b[i] *= f

    def alpha_times(self, field):
        self.a = [a * v for a, v in zip(self.a, field)]

    def rgb_rows(self):
        """The picture as rows of RGB bytes, for the TrueType text drawer."""
        rows = []
        for y in range(self.h):
            row = bytearray(3 * self.w)
            for x in range(self.w):
                i = y * self.w + x
                row[3 * x:3 * x + 3] = bytes(int(round(clamp(c[i]) * 255)) for c in (self.r, self.g, self.b))
            rows.append(row)
        return rows

    def set_rgb_rows(self, rows):
        for y, row in enumerate(rows):
            for x in range(self.w):
                i = y * self.w + x
                self.r[i], self.g[i], self.b[i] = row[3 * x] / 255, row[3 * x + 1] / 255, row[3 * x + 2] / 255

    def result(self):
        """(width, height, RGBA bytes) as the texture modules return it."""
        out = bytearray(4 * self.w * self.h)
        for i in range(self.w * self.h):
            out[4 * i] = int(clamp(self.r[i]) * 255 + 0.5)
            out[4 * i + 1] = int(clamp(self.g[i]) * 255 + 0.5)
            out[4 * i + 2] = int(clamp(self.b[i]) * 255 + 0.5)
            out[4 * i + 3] = int(clamp(self.a[i]) * 255 + 0.5)
        return self.w, self.h, bytes(out)


class TextLayer:
    """Text drawn with the TrueType drawer onto a canvas: the drawer fills rows of RGB bytes,
    so the layer lends it the canvas's pixels and takes them back."""

    def __init__(self, canvas):
        self.canvas, self.w, self.h = canvas, canvas.w, canvas.h
        self.px = canvas.rgb_rows()

    def done(self):
        self.canvas.set_rgb_rows(self.px)
