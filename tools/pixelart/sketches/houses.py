"""House variant list: cottage, log cabin, windmill, town house."""
import math
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, ring, Mask
from sketches._common import INK, WHITE, ramp


def _window(p, x0, y0, x1, y1, glass, frame):
    p.paint(rect(x0, y0, x1, y1, 1), glass, R=2)
    p.put(rect((x0 + x1) / 2 - 0.5, y0, (x0 + x1) / 2 + 0.5, y1) | rect(x0, (y0 + y1) / 2 - 0.5, x1, (y0 + y1) / 2 + 0.5), frame)


def cottage():
    p = Pic('Cottage')
    ink = p.colour(INK)
    wall, roof, wood, glass, grass, stone = ramp(p, 'cream'), ramp(p, 'red'), ramp(p, 'wood'), ramp(p, 'yellow'), ramp(p, 'green'), ramp(p, 'grey')
    p.paint(rect(0, 72, 80, 79, 2), grass, R=2)
    p.paint(rect(52, 8, 60, 28), stone, R=2)
    p.paint(rect(8, 36, 72, 74), wall, R=5)
    p.paint(poly([(2, 38), (40, 6), (78, 38)]), roof, R=6)
    for k in range(1, 6):
        y = 6 + k * 6
        p.put(poly([(2, 38), (40, 6), (78, 38)]).shrink(1) & rect(0, y, 80, y), roof[3])
    p.paint(rect(34, 50, 46, 74, 5), wood, R=2)
    p.put(circle(43, 63, 0.9), glass[1])
    _window(p, 14, 46, 26, 58, glass, wood.ink)
    _window(p, 54, 46, 66, 58, glass, wood.ink)
    _window(p, 35, 22, 45, 32, glass, wood.ink)
    for x in (12, 20, 60, 68):
        p.paint(circle(x, 70, 3), ramp(p, 'pink'), R=1)
    p.outline_outside(ink)
    return p


def log_cabin():
    p = Pic('Log cabin')
    ink = p.colour(INK)
    logs, roof, glass, grass, stone, snow = ramp(p, 'wood'), ramp(p, 'green'), ramp(p, 'yellow'), ramp(p, 'leaf'), ramp(p, 'grey'), p.fam(*WHITE)
    p.paint(rect(0, 72, 80, 79, 2), grass, R=2)
    p.paint(rect(12, 6, 20, 30), stone, R=2)
    body = rect(6, 34, 74, 74)
    for y in range(34, 74, 5):
        p.paint(rect(4, y, 76, y + 4.5, 2.2), logs, R=2)
    for x in (4, 75):
        for y in range(35, 74, 5):
            p.paint(circle(x, y + 2, 2.2), p.fam('#f6dcae', '#e2b67a', '#a86f3c', '#5a3418'), R=1)
    p.paint(poly([(0, 38), (40, 10), (80, 38)]), roof, R=5)
    p.paint(poly([(4, 34), (40, 9), (76, 34), (76, 38), (40, 14), (4, 38)]), snow, R=2)
    p.paint(rect(32, 50, 48, 74, 2), ramp(p, 'brown'), R=2)
    _window(p, 12, 46, 24, 58, glass, logs.ink)
    _window(p, 56, 46, 68, 58, glass, logs.ink)
    p.paint(circle(40, 26, 4.5), glass, R=2)
    p.outline_outside(ink)
    return p


def windmill():
    p = Pic('Windmill')
    ink = p.colour(INK)
    wall, roof, sail, wood, grass, glass = ramp(p, 'cream'), ramp(p, 'red'), p.fam(*WHITE, '#3a3f52'), ramp(p, 'wood'), ramp(p, 'green'), ramp(p, 'sky')
    p.paint(rect(0, 72, 80, 79, 2), grass, R=2)
    tower = poly([(24, 74), (30, 30), (50, 30), (56, 74)])
    p.paint(tower, wall, R=6)
    p.paint(poly([(26, 32), (40, 16), (54, 32)]), roof, R=4)
    p.paint(rect(35, 58, 45, 74, 5), wood, R=2)
    p.paint(rect(36, 40, 44, 48, 4), glass, R=2)
    for a in (45, 135, 225, 315):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        tip = (40 + 36 * ca, 28 + 36 * sa)
        p.paint(capsule(40, 28, *tip, 1.2), wood, R=1)
        # the sail sits on one side of its spar
        px, py = -sa, ca
        q = [(40 + 12 * ca, 28 + 12 * sa), tip, (tip[0] + 7 * px, tip[1] + 7 * py), (40 + 12 * ca + 7 * px, 28 + 12 * sa + 7 * py)]
        p.paint(poly(q), sail, R=2)
        for t in (18, 24, 30):
            p.put(capsule(40 + t * ca, 28 + t * sa, 40 + t * ca + 7 * px, 28 + t * sa + 7 * py, 0.4), wood[2])
    p.paint(circle(40, 28, 3.5), wood, R=2)
    p.outline_outside(ink)
    return p


def town_house():
    p = Pic('Town house')
    ink = p.colour(INK)
    brick, roof, trim, glass, door, green = ramp(p, 'orange'), ramp(p, 'purple'), p.fam(*WHITE), ramp(p, 'sky'), ramp(p, 'teal'), ramp(p, 'leaf')
    p.paint(rect(12, 18, 68, 76), brick, R=5)
    for y in range(22, 76, 4):
        for x in range(14 + (y // 4 % 2) * 4, 66, 8):
            p.put(rect(x, y, x + 0.5, y + 2), brick[2])
        p.put(rect(13, y + 3, 67, y + 3) & rect(13, 18, 67, 75), brick[2])
    p.paint(poly([(8, 20), (18, 4), (62, 4), (72, 20)]), roof, R=4)
    p.paint(rect(30, 0, 50, 12, 2), roof, R=2)
    _window(p, 35, 3, 45, 10, glass, roof.ink)
    p.paint(rect(8, 18, 72, 22, 1), trim, R=1)
    for x0 in (18, 46):
        for y0 in (28, 46):
            p.paint(rect(x0 - 1, y0 - 1, x0 + 17, y0 + 14, 1), trim, R=1)
            _window(p, x0 + 1, y0 + 1, x0 + 15, y0 + 12, glass, trim[2])
            p.paint(rect(x0 - 1, y0 + 13, x0 + 17, y0 + 16, 1), green, R=1)
            for fx in range(x0 + 1, x0 + 16, 4):
                p.put(circle(fx, y0 + 13.5, 1.2), ramp(p, 'pink')[1])
    p.paint(rect(32, 64, 48, 78, 2), trim, R=1)
    p.paint(rect(34, 66, 46, 78, 1), door, R=2)
    p.put(circle(44, 72, 0.8), ramp(p, 'gold')[1])
    p.outline_outside(ink)
    return p


PICTURES = [('house', n, globals()[n]) for n in ('cottage', 'log_cabin', 'windmill', 'town_house')]
