"""Draws text with a TrueType font, in plain Python, for the picture generators.

Reads the glyph outlines of a TrueType ("glyf") font, such as DejaVu Sans from Debian's
fonts-dejavu-core (the font the game's UI draws with), flattens their quadratic curves and fills
them with the non-zero rule, several sub-rows per pixel and exact coverage along each row, so
letters come out smooth at any size. Pure arithmetic on the font file: the same file gives the
same pixels on every machine. No kerning and no hinting; that is plenty for titles on pictures.

    font = Font(DEJAVU_SANS_BOLD)
    size = font.fit("PLAY NOW!", max_width=200, max_height=40)  # largest pixel size that fits
    font.draw(canvas, "PLAY NOW!", x, baseline, size, (255, 255, 255))
"""
import struct

DEJAVU_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

CURVE_STEPS = 8  # straight pieces per quadratic curve
SUB_ROWS = 5  # sample rows per pixel row


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent = struct.unpack_from(">hh", self.data, hhea + 4)
        self.metric_count = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.cap_height = self._cap_height()
        self.cmap = self._read_cmap()
        self.outlines = {}

    def _read_cmap(self):
        """Code point -> glyph index, from the Unicode BMP subtable (format 4)."""
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            table = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", self.data, table)[0] == 4:
                return self._format4(table)
        raise ValueError("font has no Unicode character map")

    def _format4(self, t):
        segments = struct.unpack_from(">H", self.data, t + 6)[0] // 2
        ends = struct.unpack_from(f">{segments}H", self.data, t + 14)
        starts = struct.unpack_from(f">{segments}H", self.data, t + 16 + 2 * segments)
        deltas = struct.unpack_from(f">{segments}h", self.data, t + 16 + 4 * segments)
        range_at = t + 16 + 6 * segments
        ranges = struct.unpack_from(f">{segments}H", self.data, range_at)
        cmap = {}
        for s in range(segments):
            for code in range(starts[s], min(ends[s], 0x24F) + 1):  # Latin is all the pictures need
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                cmap[code] = glyph
        return cmap

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + start, end - start

    def _cap_height(self):
        os2 = self.tables.get("OS/2")
        if os2 and struct.unpack_from(">H", self.data, os2[0])[0] >= 2:
            return struct.unpack_from(">h", self.data, os2[0] + 88)[0]
        return int(self.ascent * 0.72)

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        return struct.unpack_from(">H", self.data, hmtx + 4 * min(glyph, self.metric_count - 1))[0]

    def outline(self, glyph):
        """The glyph's contours as lists of (x, y, on_curve) in font units, y up."""
        if glyph not in self.outlines:
            self.outlines[glyph] = self._parse(glyph)
        return self.outlines[glyph]

    def _parse(self, glyph):
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        contours = struct.unpack_from(">h", self.data, at)[0]
        if contours < 0:
            return self._composite(at + 10)
        ends = struct.unpack_from(f">{contours}H", self.data, at + 10)
        points = ends[-1] + 1 if contours else 0
        p = at + 10 + 2 * contours
        p += 2 + struct.unpack_from(">H", self.data, p)[0]  # skip the hinting instructions
        flags = []
        while len(flags) < points:
            flag = self.data[p]
            p += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[p]
                p += 1
            flags += [flag] * repeat
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short_bit:
                    d = self.data[p]
                    p += 1
                    value += d if flag & same_bit else -d
                elif not flag & same_bit:
                    value += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                values.append(value)
            coords.append(values)
        result, first = [], 0
        for end in ends:
            result.append([(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return result

    def _composite(self, p):
        result = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, p)
            p += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, p)
                p += 2
            sx = sy = 1.0
            if flags & 8:
                sx = sy = struct.unpack_from(">h", self.data, p)[0] / 16384
                p += 2
            elif flags & 0x40:
                sx, sy = (v / 16384 for v in struct.unpack_from(">hh", self.data, p))
                p += 4
            elif flags & 0x80:
                sx, _, _, sy = (v / 16384 for v in struct.unpack_from(">hhhh", self.data, p))
                p += 8
            if not flags & 2:
                dx = dy = 0  # point-matched components do not occur in the letters the pictures use
            for contour in self.outline(glyph):
                result.append([(x * sx + dx, y * sy + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result

    def glyphs(self, text):
        return [self.cmap.get(ord(ch), 0) for ch in text]

    def measure(self, text, size):
        """Width in pixels of `text` at `size` pixels per em."""
        return sum(self.advance(g) for g in self.glyphs(text)) * size / self.units_per_em

    def fit(self, text, max_width, max_height):
        """The largest whole pixel size at which `text` is at most max_width wide and its capitals
        at most max_height tall."""
        by_height = max_height * self.units_per_em / self.cap_height
        by_width = max_width / max(1e-9, self.measure(text, 1))
        return max(1, int(min(by_height, by_width)))

    def cap_pixels(self, size):
        """Height in pixels of a capital letter at `size`."""
        return self.cap_height * size / self.units_per_em

    def draw(self, canvas, text, x, baseline, size, colour):
        """Fills `text` onto canvas (rows of RGB bytes, y down) with its pen starting at x on the
        given baseline."""
        scale = size / self.units_per_em
        edges = []
        pen = x
        for glyph in self.glyphs(text):
            for contour in self.outline(glyph):
                line = _flatten(contour)
                for (x0, y0), (x1, y1) in zip(line, line[1:] + line[:1]):
                    edges.append((pen + x0 * scale, baseline - y0 * scale, pen + x1 * scale, baseline - y1 * scale))
            pen += self.advance(glyph) * scale
        _fill(canvas, edges, colour)


def _flatten(contour):
    """A closed contour of on- and off-curve points as a polygon."""
    n = len(contour)
    if n == 0:
        return []
    # Start at an on-curve point (or the midpoint of two off-curve ones).
    start = next((i for i, p in enumerate(contour) if p[2]), None)
    if start is None:
        a, b = contour[0], contour[1 % n]
        pts = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)] + contour[1:] + contour[:1]
    else:
        pts = contour[start:] + contour[:start]
    out = [(pts[0][0], pts[0][1])]
    current = out[0]
    i = 1
    m = len(pts)
    while i <= m:
        p = pts[i % m]
        if p[2]:
            current = (p[0], p[1])
            out.append(current)
            i += 1
            continue
        nxt = pts[(i + 1) % m]
        end = (nxt[0], nxt[1]) if nxt[2] else ((p[0] + nxt[0]) / 2, (p[1] + nxt[1]) / 2)
        for s in range(1, CURVE_STEPS + 1):
            t = s / CURVE_STEPS
            u = 1 - t
            out.append((u * u * current[0] + 2 * u * t * p[0] + t * t * end[0],
                        u * u * current[1] + 2 * u * t * p[1] + t * t * end[1]))
        current = end
        i += 2 if nxt[2] else 1
    return out[:-1] if len(out) > 1 and out[-1] == out[0] else out


def _fill(canvas, edges, colour):
    """Non-zero fill of the polygon edges, blended over the canvas by coverage."""
    if not edges:
        return
    y_min = max(0, int(min(min(e[1], e[3]) for e in edges)))
    y_max = min(canvas.h - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
    for row in range(y_min, y_max + 1):
        cover = {}
        for s in range(SUB_ROWS):
            y = row + (s + 0.5) / SUB_ROWS
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
            crossings.sort()
            winding = 0
            for (xa, wa), (xb, _) in zip(crossings, crossings[1:]):
                winding += wa
                if winding != 0:
                    _add_span(cover, xa, xb, 1 / SUB_ROWS)
        pixels = canvas.px[row]
        for px, amount in cover.items():
            if 0 <= px < canvas.w:
                a = min(1.0, amount)
                i = 3 * px
                for k in range(3):
                    pixels[i + k] = int(round(pixels[i + k] * (1 - a) + colour[k] * a))


def _add_span(cover, xa, xb, weight):
    first, last = int(xa // 1), int(xb // 1)
    if first == last:
        cover[first] = cover.get(first, 0) + (xb - xa) * weight
        return
    cover[first] = cover.get(first, 0) + (first + 1 - xa) * weight
    for px in range(first + 1, last):
        cover[px] = cover.get(px, 0) + weight
    cover[last] = cover.get(last, 0) + (xb - last) * weight
