"""Main list, the fuller pictures: castle, guitar, turtle, dragon, teapot, owl, bus, apple."""
import math
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, ring, Mask
from sketches._common import INK, WHITE, ramp


def apple():
    p = Pic('Green apple')
    ink = p.colour(INK)
    g, leaf, wood = p.fam('#e4ff9a', '#a6e04a', '#72b53a', '#4a8a2a', '#24481a'), ramp(p, 'leaf'), ramp(p, 'wood')
    p.paint(circle(33, 45, 17) | circle(47, 45, 17) | ellipse(40, 52, 19, 14), g, R=11)
    p.paint(capsule(40, 22, 42, 31, 1.8), wood, R=1)
    p.paint(ellipse(50, 23, 8, 3.6, -25), leaf, R=2)
    p.outline_outside(ink)
    return p


def castle():
    p = Pic('Castle')
    ink = p.colour(INK)
    # The castle is drawn a size smaller than the grid, standing on its
    # bottom edge, and without a lawn: it is the largest picture of the
    # list and comes last, where the wall is hardest; at full size it was
    # more than the runs of a player with every upgrade and machine could
    # dig.
    k = 0.86
    X = lambda x: 40 + (x - 40) * k
    Y = lambda y: 76 - (76 - y) * k
    box = lambda x0, y0, x1, y1, r=0: rect(X(x0), Y(y0), X(x1), Y(y1), r * k)
    tri = lambda pts: poly([(X(x), Y(y)) for x, y in pts])
    stone, roof, wood, flag, glass = ramp(p, 'grey'), ramp(p, 'blue'), ramp(p, 'wood'), ramp(p, 'red'), ramp(p, 'yellow')
    wall = box(14, 36, 66, 74)
    for x in range(14, 66, 8):
        wall = wall | box(x, 31, x + 4, 37)
    p.paint(wall, stone, R=3)
    for sx in (0, 1):
        x0 = 2 if sx == 0 else 62
        tw = box(x0 + 2, 24, x0 + 14, 74) | box(x0 + 1, 22, x0 + 15, 26)
        p.paint(tw, stone, R=4)
        p.paint(tri([(x0 - 2, 25), (x0 + 18, 25), (x0 + 8, 6)]), roof, R=4)
        p.paint(box(x0 + 6, 34, x0 + 10, 42, 2), glass, R=1)
        p.paint(capsule(X(x0 + 8), Y(6), X(x0 + 8), Y(1), 0.5), wood, R=1)
        p.paint(tri([(x0 + 9, 0), (x0 + 9, 4), (x0 + 15, 2)]), flag, R=1)
    keep = box(25, 18, 55, 40)
    p.paint(keep, stone, R=4)
    p.paint(tri([(23, 19), (57, 19), (40, 2)]), roof, R=5)
    p.paint(box(37, 24, 43, 33, 3), glass, R=1)
    for x in (30, 50):
        p.paint(box(x - 2.5, 42, x + 2.5, 50, 2.5), glass, R=1)
    # The gate stands open: a portcullis raised to its top bars, sky beyond.
    gate = box(31, 52, 49, 74, 9)
    opening = gate.shrink(1) | (gate & rect(0, Y(70), 80, 79))
    p.clear(opening)
    p.put(gate - opening, wood[3])
    for x in (35, 40, 45):
        p.put(box(x - 0.5, 53, x + 0.5, 57) & gate.shrink(1), wood[3])
    for y in range(42, 72, 6):
        for x in range(16 + (y // 6 % 2) * 4, 62, 8):
            if (round(X(x)), round(Y(y))) not in gate:
                p.put(box(x, y, x + 3, y), stone[2])
    p.outline_outside(ink)
    return p


def guitar():
    p = Pic('Guitar')
    ink = p.colour(INK)
    body, neck, steel, dark = ramp(p, 'orange'), ramp(p, 'brown'), ramp(p, 'steel'), ramp(p, 'black')
    a = -40
    ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
    def T(u, v):  # guitar space (u along the neck, v across) to grid
        return (30 + u * ca - v * sa, 50 + u * sa + v * ca)
    bodym = ellipse(*T(-6, 0), 22, 20, a) | ellipse(*T(16, 0), 16, 15, a)
    p.paint(bodym, body, R=10)
    p.paint(ellipse(*T(8, 0), 7, 7), dark, R=3)
    p.paint(capsule(*T(-14, -9), *T(-14, 9), 2), neck, R=1)
    p.paint(capsule(*T(20, 0), *T(52, 0), 4), neck, R=2)
    p.paint(poly([T(50, -6), T(64, -7), T(64, 7), T(50, 6)]), neck, R=3)
    for k in range(24, 52, 5):
        p.put(capsule(*T(k, -3.5), *T(k, 3.5), 0.4), steel[1])
    for v in (-6, 6):
        for u in (54, 58, 62):
            p.paint(circle(*T(u, v * 1.35), 1.8), steel, R=1)
    for v in (-2.2, -0.7, 0.7, 2.2):
        p.put(capsule(*T(-14, v), *T(60, v * 1.2), 0.3), steel[0])
    p.outline_outside(ink)
    return p


def turtle():
    p = Pic('Turtle')
    ink = p.colour(INK)
    skin, shell, rim, white = ramp(p, 'green'), ramp(p, 'brown'), ramp(p, 'yellow'), p.fam(*WHITE)
    for x in (18, 34, 50, 62):
        p.paint(ellipse(x, 64, 7, 9), skin, R=3)
    p.paint(poly([(8, 56), (0, 60), (10, 62)]), skin, R=1)
    p.paint(circle(68, 42, 11) | ellipse(62, 50, 8, 6), skin, R=6)
    p.eye(70, 39, 2.6, ink, '#ffffff')
    p.put(arc(68, 45, 5, 20, 120, 0.6), ink)
    p.paint(ellipse(36, 56, 32, 8), rim, R=3)
    dome = ellipse(36, 50, 28, 26) & rect(0, 0, 80, 56)
    p.paint(dome, shell, R=12)
    for cx, cy, r in ((36, 38, 8), (20, 46, 6), (52, 46, 6), (28, 30, 5), (44, 30, 5)):
        hexm = poly([(cx + r * math.cos(math.radians(60 * k)), cy + r * math.sin(math.radians(60 * k)) * 0.9) for k in range(6)])
        p.paint(hexm & dome.shrink(1), p.fam('#f2c88c', '#d39a5b', '#a86f3c', '#653a22'), R=3)
    p.outline_outside(ink)
    return p


def dragon():
    p = Pic('Little dragon')
    ink = p.colour(INK)
    skin, belly, wing, horn, fire = ramp(p, 'teal'), ramp(p, 'yellow'), ramp(p, 'purple'), ramp(p, 'cream'), p.fam('#fff6b0', '#ffb02a', '#f06020', '#8a2a10')
    p.paint(poly([(40, 38), (8, 6), (14, 24), (2, 26), (14, 40), (6, 46), (34, 50)]), wing, R=4)
    for a, b in (((8, 6), (30, 42)), ((2, 26), (30, 44)), ((6, 46), (32, 48))):
        p.put(capsule(*a, *b, 0.6), wing[3])
    tail = path([(34, 66), (20, 70), (8, 66), (4, 58)], 4.2)
    p.paint(tail | poly([(0, 52), (8, 52), (4, 60)]), skin, R=3)
    body = ellipse(40, 56, 18, 18)
    p.paint(body, skin, R=10)
    p.paint(ellipse(45, 58, 10, 13), belly, R=5)
    for y in range(50, 70, 4):
        p.put(rect(37, y, 53, y) & ellipse(45, 58, 9, 12), belly[2])
    p.paint(ellipse(30, 74, 8, 5) | ellipse(50, 74, 8, 5), skin, R=3)
    p.paint(capsule(44, 44, 48, 30, 6), skin, R=4)
    for hx in (42, 54):
        p.paint(poly([(hx, 16), (hx + 5, 16), (hx - 2, 4)]), horn, R=1)
    head = ellipse(50, 24, 14, 11) | ellipse(62, 28, 9, 7)
    p.paint(head, skin, R=6)
    p.eye(50, 21, 3.2, ink, '#ffffff')
    p.put(circle(66, 26, 0.8), skin.ink)
    p.put(path([(58, 32), (66, 32), (70, 30)], 0.6), skin.ink)
    for x, y in ((34, 36), (30, 44), (26, 54), (24, 62)):
        p.paint(poly([(x, y), (x + 4, y - 1), (x + 1, y - 5)]), wing, R=1)
    p.paint(poly([(68, 28), (80, 18), (77, 27), (80, 30), (77, 33), (80, 40)]), fire, R=2)
    p.outline_outside(ink)
    return p


def teapot():
    p = Pic('Teapot')
    ink = p.colour(INK)
    pot, lid, pink, white = ramp(p, 'blue'), ramp(p, 'sky'), ramp(p, 'pink'), p.fam(*WHITE)
    steam = p.fam('#ffffff', '#e6edf5', '#b8c6d6')
    p.paint(ring(14, 44, 11, 5.5), pot, R=3)
    p.paint(poly([(60, 48), (70, 24), (78, 22), (76, 28), (68, 56)]), pot, R=3)
    body = ellipse(40, 48, 27, 24) & rect(0, 20, 80, 70) | rect(16, 64, 64, 72, 3)
    p.paint(body, pot, R=14)
    p.paint(rect(12, 70, 68, 76, 3), pot, R=2)
    p.paint(ellipse(40, 26, 17, 5), lid, R=3)
    p.paint(ellipse(40, 20, 10, 6) & rect(0, 0, 80, 24), lid, R=3)
    p.paint(circle(40, 13, 3.5), pink, R=2)
    for cx, cy in ((30, 44), (50, 44), (40, 56), (26, 58), (54, 58)):
        for a in range(0, 360, 72):
            p.put(circle(cx + 2.6 * math.cos(math.radians(a)), cy + 2.6 * math.sin(math.radians(a)), 1.6), pink[1])
        p.put(circle(cx, cy, 1.2), white[1])
    p.put(rect(14, 36, 66, 37) & body.shrink(1), pot[0])
    for x0 in (70, 76):
        p.paint(path([(x0, 18), (x0 - 2, 14), (x0, 10), (x0 - 2, 6)], 1.2), steam, R=1, outline=False)
    p.outline_outside(ink)
    return p


def owl():
    p = Pic('Owl')
    ink = p.colour(INK)
    feather, belly, eyes, beak, wood = ramp(p, 'brown'), ramp(p, 'cream'), ramp(p, 'yellow'), ramp(p, 'orange'), ramp(p, 'wood')
    white = p.fam(*WHITE)
    # A short perch and a slimmer bird than the first draft: the owl comes
    # late, where the wall is hardest, and it must stay diggable in runs.
    p.paint(rect(10, 70, 70, 77, 3), wood, R=2)
    body = ellipse(40, 45, 27, 27) | poly([(15, 26), (18, 6), (31, 18)]).sym()
    p.paint(body, feather, R=14)
    p.paint(ellipse(16, 49, 7, 16, 10) | ellipse(64, 49, 7, 16, -10), feather, R=5)
    p.paint(ellipse(40, 54, 17, 17), belly, R=8)
    for y in range(46, 68, 5):
        for x in range(28 + (y % 2) * 2, 54, 5):
            p.put(arc(x, y - 2, 2, 30, 150, 0.5) & ellipse(40, 54, 15, 15), belly[3])
    for cx in (28, 52):
        p.paint(circle(cx, 30, 11), white, R=5)
        p.paint(circle(cx, 30, 7), eyes, R=3)
        p.put(circle(cx, 30, 4), ink)
        p.put(circle(cx - 1.5, 28.5, 1.4), white[0])
    p.paint(poly([(36, 36), (44, 36), (40, 46)]), beak, R=2)
    for x in (28, 34, 46, 52):
        p.paint(ellipse(x, 71, 2.5, 3), beak, R=1)
    p.outline_outside(ink)
    return p


def bus():
    p = Pic('School bus')
    ink = p.colour(INK)
    y_, glass, tyre, steel, red = ramp(p, 'yellow'), ramp(p, 'sky'), ramp(p, 'black'), ramp(p, 'steel'), ramp(p, 'red')
    # A low roof: the bus comes late in the list, on the hardest walls.
    body = rect(1, 16, 79, 66, 6)
    p.paint(body, y_, R=8)
    for x in range(5, 56, 12):
        p.paint(rect(x, 22, x + 9, 35, 2), glass, R=3)
    p.paint(rect(63, 22, 75, 56, 2), glass, R=3)
    p.put(rect(63, 37, 75, 38), steel[3])
    p.paint(rect(1, 40, 62, 44), ramp(p, 'black'), R=1)
    p.paint(rect(1, 50, 62, 52), ramp(p, 'black'), R=1)
    p.paint(rect(0, 60, 80, 66, 2), steel, R=2)
    p.paint(rect(74, 44, 79, 50, 1), ramp(p, 'cream'), R=1)
    p.paint(rect(1, 44, 5, 50, 1), red, R=1)
    p.paint(rect(30, 12, 50, 16, 1), red, R=1)
    for cx in (16, 62):
        p.paint(circle(cx, 66, 10), tyre, R=4)
        p.paint(circle(cx, 66, 5), steel, R=3)
        p.put(circle(cx, 66, 1.4), steel[3])
    p.outline_outside(ink)
    return p


PICTURES = [('main', n, globals()[n]) for n in
            ('apple', 'castle', 'guitar', 'turtle', 'dragon', 'teapot', 'owl', 'bus')]
