"""Main list: car, balloon, cactus, rocket, lighthouse, sailboat, robot."""
import math
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, ring, Mask
from sketches._common import INK, WHITE, ramp


def car():
    p = Pic('Red car')
    ink = p.colour(INK)
    red, glass, tyre, steel, lamp = ramp(p, 'red'), ramp(p, 'sky'), ramp(p, 'black'), ramp(p, 'steel'), ramp(p, 'yellow')
    body = rect(2, 38, 78, 60, 6) | poly([(16, 40), (24, 18), (56, 18), (66, 40)])
    p.paint(body, red, R=6)
    p.paint(poly([(22, 38), (27, 22), (38, 22), (38, 38)]), glass, R=3)
    p.paint(poly([(42, 38), (42, 22), (54, 22), (61, 38)]), glass, R=3)
    p.put(rect(39, 20, 41, 60), red.ink)
    p.put(rect(30, 43, 35, 44), red.ink)
    p.put(rect(45, 43, 50, 44), red.ink)
    p.paint(rect(70, 42, 78, 48, 2), lamp, R=1)
    p.paint(rect(2, 42, 7, 48, 2), ramp(p, 'orange'), R=1)
    p.paint(rect(0, 54, 80, 60, 2), steel, R=2)
    for cx in (20, 60):
        p.paint(circle(cx, 60, 11), tyre, R=4)
        p.paint(circle(cx, 60, 5.5), steel, R=3)
        p.put(circle(cx, 60, 1.5), steel[3])
    p.outline_outside(ink)
    return p


def balloon():
    p = Pic('Hot-air balloon')
    ink = p.colour(INK)
    cols = [ramp(p, 'red'), ramp(p, 'yellow'), ramp(p, 'teal'), ramp(p, 'yellow'), ramp(p, 'red')]
    basket, rope = ramp(p, 'wood'), p.colour('#7a4b27')
    env = ellipse(40, 28, 28, 27) | poly([(16, 40), (64, 40), (48, 58), (32, 58)])
    span = {}
    for x, y in env:
        lo, hi = span.get(y, (x, x))
        span[y] = (min(lo, x), max(hi, x))
    def gore(x, y):
        lo, hi = span[y]
        return min(4, int((x - lo + 0.5) / (hi - lo + 1) * 5))
    for i, f in enumerate(cols):
        p.paint(Mask(c for c in env if gore(*c) == i), f, R=14, outline=False, light_mask=env)
    p.put(Mask(c for c in env if (c[0] + 1, c[1]) in env and gore(*c) != gore(c[0] + 1, c[1])), cols[0].ink)
    p.put(env.edge(), cols[0].ink)
    p.paint(rect(30, 56, 50, 59, 1), ramp(p, 'wood'), R=1)
    for x1, x2 in ((32, 33), (48, 47)):
        p.put(capsule(x1, 59, x2, 66, 0.5), rope)
    p.paint(rect(30, 66, 50, 78, 2), basket, R=3)
    p.put(rect(31, 70, 49, 71), basket[3])
    p.outline_outside(ink)
    return p


def cactus():
    p = Pic('Cactus in a pot')
    ink = p.colour(INK)
    g, pot, flower, soil = ramp(p, 'green'), ramp(p, 'orange'), ramp(p, 'pink'), ramp(p, 'brown')
    spine = p.colour('#fff8d0')
    plant = capsule(40, 14, 40, 58, 11) | capsule(18, 24, 18, 40, 6) | capsule(18, 40, 30, 40, 6) | capsule(62, 30, 62, 44, 6) | capsule(62, 44, 50, 44, 6)
    p.paint(plant, g, R=6)
    for x in (35, 45):
        p.put(capsule(x, 12, x, 56, 0.5) & plant.shrink(2), g[2])
    for x, y in ((33, 20), (47, 26), (33, 34), (47, 42), (33, 48), (16, 28), (64, 36), (20, 36), (60, 32)):
        p.put(Mask([(x, y), (x + 1, y - 1)]), spine)
    for a in range(0, 360, 72):
        p.paint(ellipse(40 + 4 * math.cos(math.radians(a)), 6 + 4 * math.sin(math.radians(a)), 3.5, 3.5), flower, R=2)
    p.put(circle(40, 6, 2), ramp(p, 'yellow')[1])
    p.paint(rect(18, 56, 62, 62, 1), soil, R=1, outline=False)
    p.paint(poly([(20, 60), (60, 60), (54, 78), (26, 78)]) | rect(16, 56, 64, 64, 1), pot, R=4)
    p.put(rect(17, 63, 63, 64), pot.ink)
    p.outline_outside(ink)
    return p


def rocket():
    p = Pic('Rocket')
    ink = p.colour(INK)
    hull, red, glass, flame = p.fam(*WHITE, '#3a3f52'), ramp(p, 'red'), ramp(p, 'blue'), ramp(p, 'yellow')
    fire = p.fam('#fff6b0', '#ffb02a', '#f06020', '#8a2a10')
    p.paint(poly([(30, 60), (50, 60), (46, 72), (40, 79), (34, 72)]), fire, R=3)
    p.paint(poly([(34, 60), (46, 60), (43, 68), (40, 73), (37, 68)]), flame, R=2, outline=False)
    p.paint(poly([(26, 40), (14, 58), (14, 64), (28, 58)]).sym(), red, R=3)
    body = region(lambda x, y: 6 <= y <= 62 and abs(x - 40) <= 14 * math.sqrt(max(0, 1 - ((max(0, 30 - y)) / 25) ** 2)))
    p.paint(body, hull, R=10)
    nose = body & rect(0, 0, 80, 18)
    p.paint(nose, red, R=6)
    p.paint(rect(27, 54, 53, 60, 1) & body, red, R=2)
    p.paint(circle(40, 32, 7), ramp(p, 'steel'), R=3)
    p.paint(circle(40, 32, 5), glass, R=3)
    p.put(capsule(38, 30, 39, 29, 0.7), glass[0])
    p.paint(capsule(40, 44, 40, 56, 1.6), red, R=1)
    for x, y in ((10, 12), (68, 20), (64, 60), (12, 48), (70, 6)):
        p.put(Mask([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]), flame[1])
    p.outline_outside(ink)
    return p


def lighthouse():
    p = Pic('Lighthouse')
    ink = p.colour(INK)
    white, red, rock, glass, sea = p.fam(*WHITE, '#3a3f52'), ramp(p, 'red'), ramp(p, 'grey'), ramp(p, 'yellow'), ramp(p, 'blue')
    beam = p.fam('#fffbe0', '#fff1a0', '#ffe070')
    p.paint(poly([(44, 14), (80, 4), (80, 24)]) | poly([(36, 14), (0, 4), (0, 24)]), beam, R=1, outline=False)
    p.paint(ellipse(40, 74, 34, 7) | ellipse(22, 70, 14, 7) | ellipse(60, 70, 12, 6), rock, R=4)
    tower = poly([(28, 70), (32, 26), (48, 26), (52, 70)])
    p.paint(tower, white, R=5)
    for y0 in (34, 50):
        p.paint(tower & rect(0, y0, 80, y0 + 7), red, R=3, outline=False)
    p.put(tower.edge(), white.ink)
    p.paint(rect(26, 22, 54, 27, 1), red, R=1)
    p.paint(rect(32, 10, 48, 22), glass, R=3)
    p.put(rect(39.5, 10, 40.5, 22) | rect(32, 15.5, 48, 16.5), glass.ink)
    p.paint(poly([(30, 11), (50, 11), (40, 2)]), red, R=2)
    p.paint(rect(36, 58, 44, 70, 3), ramp(p, 'wood'), R=1)
    p.paint(rect(37, 42, 43, 47, 2), ramp(p, 'sky'), R=1)
    p.outline_outside(ink)
    return p


def sailboat():
    p = Pic('Sailboat')
    ink = p.colour(INK)
    wood, sail, sail2, flag, sea = ramp(p, 'wood'), p.fam(*WHITE, '#3a3f52'), ramp(p, 'cream'), ramp(p, 'red'), ramp(p, 'blue')
    waves = region(lambda x, y: 68 + 2.5 * math.sin(x * 0.4) <= y <= 78)
    p.paint(waves, sea, R=3)
    p.paint(rect(39, 6, 42, 58), wood, R=1)
    p.paint(poly([(43, 8), (43, 52), (72, 52)]), sail, R=6)
    p.paint(poly([(38, 12), (38, 52), (12, 52)]), sail2, R=5)
    p.paint(poly([(42, 2), (42, 9), (54, 5)]), flag, R=1)
    hull = poly([(4, 52), (76, 52), (64, 70), (14, 70)])
    p.paint(hull, flag, R=4)
    p.paint(rect(8, 54, 72, 58) & hull, wood, R=1, outline=False)
    for x in (24, 34, 46, 56):
        p.paint(circle(x, 63, 2.2), ramp(p, 'steel'), R=1)
    p.put(hull.edge(), flag.ink)
    p.outline_outside(ink)
    return p


def robot():
    p = Pic('Robot')
    ink = p.colour(INK)
    steel, blue, red, glow = ramp(p, 'steel'), ramp(p, 'teal'), ramp(p, 'red'), ramp(p, 'yellow')
    p.paint(capsule(40, 4, 40, 10, 1), steel, R=1)
    p.paint(circle(40, 4, 3), red, R=2)
    for sx in (1, -1):
        p.paint(capsule(40 + sx * 24, 42, 40 + sx * 32, 56, 4), steel, R=3)
        p.paint(ring(40 + sx * 33, 61, 6, 2.5) - rect(40 + sx * 33 - 2.5, 61, 40 + sx * 33 + 2.5, 70), red, R=2)
        p.paint(rect(40 + sx * 10 - 5, 64, 40 + sx * 10 + 5, 76, 2), steel, R=3)
        p.paint(rect(40 + sx * 10 - 7, 72, 40 + sx * 10 + 7, 78, 2), blue, R=2)
        p.paint(rect(40 + sx * 23 - 3, 16, 40 + sx * 23 + 3, 28, 1), red, R=1)
    p.paint(rect(20, 36, 60, 66, 4), blue, R=6)
    p.paint(rect(28, 44, 52, 58, 2), steel, R=2)
    for i, x in enumerate((32, 38, 44)):
        p.paint(circle(x + 2, 49, 2.2), (red, glow, ramp(p, 'green'))[i], R=1)
    p.put(rect(30, 54, 50, 55), steel[3])
    p.paint(rect(18, 10, 62, 36, 5), steel, R=6)
    p.paint(rect(23, 15, 57, 30, 3), ramp(p, 'black'), R=2)
    for cx in (32, 48):
        p.put(circle(cx, 21, 3.6), glow[1])
        p.put(circle(cx - 1, 20, 1.2), glow[0])
    p.put(rect(34, 26, 46, 27), glow[1])
    p.outline_outside(ink)
    return p


PICTURES = [('main', n, globals()[n]) for n in
            ('car', 'balloon', 'cactus', 'rocket', 'lighthouse', 'sailboat', 'robot')]
