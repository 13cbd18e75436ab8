"""A small shape kit for drafting the level pictures as text grids.

Pictures are drawn on an 80 x 80 grid (x right, y down, cell centres at
i + 0.5) from masks (sets of cells) painted with colour families. A family
is a ramp of colours from light to dark; the last colour of a ramp is its
ink, used for the family's own outline. Shading is computed from the mask
itself ("pillow": a rounded height field lit from the upper left), so any
silhouette gets volume without hand-placing every shade.

The output is the text source read by pixelart.py; a sketch may also stamp
hand-drawn bitmaps (`stamp`) for small details.
"""
import math
import os

N = 80
CHARS = ('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'
         '0123456789+*#@%&=?!<>^~:;$/|()[]{}-_,\'"`')
LIGHT = (-0.55, -0.65, 0.9)


def _norm(v):
    l = math.sqrt(sum(c * c for c in v))
    return tuple(c / l for c in v)


class Mask:
    def __init__(self, cells=()):
        self.cells = frozenset((x, y) for x, y in cells if 0 <= x < N and 0 <= y < N)

    def __or__(self, o): return Mask(self.cells | o.cells)
    def __and__(self, o): return Mask(self.cells & o.cells)
    def __sub__(self, o): return Mask(self.cells - o.cells)
    def __len__(self): return len(self.cells)
    def __contains__(self, c): return c in self.cells
    def __iter__(self): return iter(self.cells)

    def move(self, dx, dy):
        return Mask((x + dx, y + dy) for x, y in self.cells)

    def flip_x(self, axis=40):
        """Mirror around the vertical line x = axis (cell edges)."""
        return Mask((int(2 * axis - 1 - x), y) for x, y in self.cells)

    def sym(self, axis=40):
        return self | self.flip_x(axis)

    def edge(self):
        """Cells of the mask with a 4-neighbour outside it."""
        return Mask(c for c in self.cells
                    if any((c[0] + dx, c[1] + dy) not in self.cells
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))))

    def grow(self, r=1):
        out = set(self.cells)
        for _ in range(r):
            out |= {(x + dx, y + dy) for x, y in out for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))}
        return Mask(out)

    def shrink(self, r=1):
        m = self
        for _ in range(r):
            m = m - m.edge()
        return m

    def rows(self, y0, y1):
        return Mask(c for c in self.cells if y0 <= c[1] < y1)

    def cols(self, x0, x1):
        return Mask(c for c in self.cells if x0 <= c[0] < x1)


def region(pred):
    return Mask((x, y) for y in range(N) for x in range(N) if pred(x + 0.5, y + 0.5))


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    def p(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    return region(p)


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ring(cx, cy, r_out, r_in):
    return circle(cx, cy, r_out) - circle(cx, cy, r_in)


def rect(x0, y0, x1, y1, r=0.0):
    """Cells with centres inside [x0, x1] x [y0, y1], corners rounded by r.

    A span thinner than one cell (rect(x0, y, x1, y)) still covers the row
    or column of cells starting at it, so one-cell lines are easy to draw.
    """
    if y1 - y0 < 1:
        y1 = y0 + 1
    if x1 - x0 < 1:
        x1 = x0 + 1
    def p(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if r <= 0:
            return True
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return qx * qx + qy * qy <= r * r
    return region(p)


def poly(pts):
    def p(x, y):
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return region(p)


def capsule(x1, y1, x2, y2, r):
    def p(x, y):
        dx, dy = x2 - x1, y2 - y1
        l2 = dx * dx + dy * dy
        t = 0 if l2 == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / l2))
        px, py = x1 + t * dx, y1 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return region(p)


def path(points, r):
    m = Mask()
    for a, b in zip(points, points[1:]):
        m = m | capsule(a[0], a[1], b[0], b[1], r)
    return m


def arc(cx, cy, rad, a0, a1, r):
    """Thick arc from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    steps = max(2, int(abs(a1 - a0) / 6))
    pts = [(cx + rad * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
            cy + rad * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
    return path(pts, r)


def dots(cells):
    return Mask(cells)


class Family:
    def __init__(self, chars):
        self.chars = chars          # light -> dark, last is the ink

    @property
    def ink(self): return self.chars[-1]
    @property
    def base(self): return self.chars[1] if len(self.chars) > 2 else self.chars[0]
    @property
    def hi(self): return self.chars[0]
    def __getitem__(self, i): return self.chars[i]


class Pic:
    def __init__(self, name):
        self.name = name
        self.cells = [[None] * N for _ in range(N)]
        self.palette = []           # (char, hex)
        self._free = list(CHARS)

    # colours -------------------------------------------------------------
    def colour(self, hexv):
        for c, h in self.palette:
            if h == hexv:
                return c
        c = self._free.pop(0)
        self.palette.append((c, hexv))
        return c

    def fam(self, *hexes):
        return Family([self.colour(h) for h in hexes])

    # painting ------------------------------------------------------------
    def put(self, mask, char):
        for x, y in mask:
            self.cells[y][x] = char

    def clear(self, mask):
        for x, y in mask:
            self.cells[y][x] = None

    def paint(self, mask, fam, shade='pillow', R=6.0, outline=True, light=LIGHT,
              hi=0.10, lo=0.14, deep=0.42, light_mask=None):
        """Fill `mask` with shades of `fam`; outline it with the family ink."""
        if not len(mask):
            return mask
        shades = fam.chars[:-1] if outline and len(fam.chars) > 1 else fam.chars
        if shade == 'flat' or len(shades) == 1:
            self.put(mask, shades[min(1, len(shades) - 1)])
        else:
            inten = self._intensity(light_mask or mask, shade, R, _norm(light))
            base_i = _norm(light)[2]
            for (x, y), v in inten.items():
                if (x, y) not in mask:
                    continue
                if len(shades) == 2:
                    k = 0 if v > base_i - lo else 1
                elif v > base_i + hi:
                    k = 0
                elif v > base_i - lo or len(shades) < 3:
                    k = 1
                elif len(shades) >= 4 and v < base_i - deep:
                    k = 3
                else:
                    k = 2
                self.cells[y][x] = shades[min(k, len(shades) - 1)]
        if outline:
            self.put(mask.edge(), fam.ink if outline is True else outline)
        return mask

    def _intensity(self, mask, shade, R, L):
        cells = mask.cells
        if shade == 'vgrad' or shade == 'hgrad':
            xs = [c[0] for c in cells]; ys = [c[1] for c in cells]
            lo_, hi_ = (min(ys), max(ys)) if shade == 'vgrad' else (min(xs), max(xs))
            span = max(1, hi_ - lo_)
            out = {}
            for x, y in cells:
                t = ((y if shade == 'vgrad' else x) - lo_) / span
                out[(x, y)] = L[2] + 0.35 - 0.8 * t
            return out
        # pillow: height field from the distance to the outside
        INF = 10 ** 6
        d = {c: INF for c in cells}
        frontier = [c for c in cells if any((c[0] + dx, c[1] + dy) not in cells
                                            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for c in frontier:
            d[c] = 1.0
        # chamfer passes (1, sqrt2) give a good enough Euclidean distance
        order = sorted(cells, key=lambda c: (c[1], c[0]))
        for _ in range(2):
            for seq, nb in ((order, ((-1, 0), (0, -1), (-1, -1), (1, -1))),
                            (order[::-1], ((1, 0), (0, 1), (1, 1), (-1, 1)))):
                for c in seq:
                    for dx, dy in nb:
                        o = (c[0] + dx, c[1] + dy)
                        if o in d:
                            w = 1.41421 if dx and dy else 1.0
                            if d[o] + w < d[c]:
                                d[c] = d[o] + w
        def h(c):
            if c not in d:
                return 0.0
            t = min(d[c], R) / R
            return R * math.sqrt(max(0.0, 1 - (1 - t) ** 2))
        out = {}
        for c in cells:
            x, y = c
            gx = (h((x + 1, y)) - h((x - 1, y))) / 2
            gy = (h((x, y + 1)) - h((x, y - 1))) / 2
            n = _norm((-gx, -gy, 1.0))
            out[c] = n[0] * L[0] + n[1] * L[1] + n[2] * L[2]
        return out

    def outline_outside(self, char, width=1):
        """Grow a ring of `char` around the whole silhouette."""
        for _ in range(width):
            opaque = {(x, y) for y in range(N) for x in range(N) if self.cells[y][x] is not None}
            ring_ = Mask(opaque).grow(1) - Mask(opaque)
            self.put(ring_, char)

    def stamp(self, x0, y0, art, key):
        """Hand-drawn detail: rows of chars, key maps char -> palette char (' ' skips)."""
        for dy, line in enumerate(art):
            for dx, ch in enumerate(line):
                if ch in key and 0 <= x0 + dx < N and 0 <= y0 + dy < N:
                    self.cells[y0 + dy][x0 + dx] = key[ch]

    def eye(self, cx, cy, r, ink, white, glint=True):
        e = circle(cx, cy, r)
        ink = self.colour(ink) if ink.startswith('#') and len(ink) > 1 else ink
        white = self.colour(white) if white.startswith('#') and len(white) > 1 else white
        self.put(e, ink)
        if glint:
            g = circle(cx - r * 0.35, cy - r * 0.35, max(0.8, r * 0.38))
            self.put(g, white)
        return e

    def opaque(self):
        return Mask((x, y) for y in range(N) for x in range(N) if self.cells[y][x] is not None)

    def count(self):
        return sum(1 for row in self.cells for c in row if c is not None)

    def save(self, path, note=''):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        used = {c for row in self.cells for c in row if c}
        with open(path, 'w', encoding='utf-8') as f:
            f.write(f'# {self.name}: an original cubedig level picture.\n')
            if note:
                f.write(f'# {note}\n')
            f.write(f'name {self.name}\nscale 1\npalette\n')
            for c, h in self.palette:
                if c in used:
                    f.write(f'{c} {h}\n')
            f.write('grid\n')
            for row in self.cells:
                f.write(''.join(c if c else '.' for c in row) + '\n')
