"""Main list: frog, penguin, watermelon, ice cream, snail, tree, burger, cupcake."""
import math
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, ring, Mask
from sketches._common import INK, WHITE, ramp


def frog():
    p = Pic('Frog')
    ink = p.colour(INK)
    g, white, pink = ramp(p, 'green'), p.fam(*WHITE), ramp(p, 'pink')
    belly = p.fam('#f4ffc8', '#dff29a', '#b9d26a', '#6f8a2a')
    for sx in (1, -1):
        p.paint(ellipse(40 + sx * 24, 66, 12, 7), g, R=4)
    body = ellipse(40, 50, 30, 22)
    p.paint(body, g, R=12)
    p.paint(ellipse(40, 58, 18, 12), belly, R=6)
    for sx in (1, -1):
        p.paint(ellipse(40 + sx * 17, 70, 7, 4), g, R=2)
        p.paint(circle(40 + sx * 17, 24, 11), g, R=6)
        p.paint(circle(40 + sx * 17, 24, 7), white, R=4)
        p.put(circle(40 + sx * 17 + sx * 1, 25, 3.5), ink)
        p.put(circle(40 + sx * 17 + sx * 1 - 1.2, 23.6, 1.2), white[0])
    p.put(arc(40, 36, 14, 25, 155, 0.8), ink)
    p.put(ellipse(22, 44, 3.5, 2), pink[1])
    p.put(ellipse(58, 44, 3.5, 2), pink[1])
    p.outline_outside(ink)
    return p


def penguin():
    p = Pic('Penguin')
    ink = p.colour(INK)
    black, white, beak = ramp(p, 'black'), p.fam(*WHITE), ramp(p, 'orange')
    scarf = ramp(p, 'red')
    p.paint(ellipse(28, 74, 9, 4), beak, R=2)
    p.paint(ellipse(52, 74, 9, 4), beak, R=2)
    p.paint(ellipse(13, 48, 6, 16, 20) | ellipse(67, 48, 6, 16, -20), black, R=4)
    body = ellipse(40, 48, 25, 27) | circle(40, 24, 19)
    p.paint(body, black, R=12)
    p.paint(ellipse(40, 52, 17, 20) | ellipse(32, 26, 8, 9) | ellipse(48, 26, 8, 9), white, R=8, outline=False)
    for cx in (33, 47):
        p.put(circle(cx, 26, 2.8), ink)
        p.put(circle(cx - 1, 25, 1), white[0])
    p.paint(poly([(35, 31), (45, 31), (40, 37)]), beak, R=2)
    p.paint(capsule(52, 40, 58, 56, 3.2), scarf, R=2)
    p.paint(arc(40, 22, 20, 55, 125, 3), scarf, R=2)
    for y in (50, 53):
        p.put(capsule(53 + (y - 40) * 0.37, y, 58 + (y - 40) * 0.37, y, 0.5), scarf[0])
    p.outline_outside(ink)
    return p


def watermelon():
    p = Pic('Watermelon slice')
    ink = p.colour(INK)
    rind, pale, red = ramp(p, 'green'), p.fam('#f6ffe0', '#e2f5b8', '#bfd98a'), p.fam('#ff9a9a', '#f4545a', '#d43644', '#9a2030', '#551522')
    seed = p.colour('#2a1a22')
    cx, cy = 40, 18
    half = region(lambda x, y: y >= cy)
    p.paint(circle(cx, cy, 38) & half, rind, R=3)
    p.paint(circle(cx, cy, 33) & half, pale, R=2, outline=False)
    flesh = circle(cx, cy, 30) & half
    p.paint(flesh, red, R=6)
    p.put(rect(4, cy - 0.5, 76, cy + 1.5) & flesh, red[0])
    for ang, rad in ((30, 18), (55, 22), (80, 16), (100, 24), (125, 18), (150, 22), (70, 8), (110, 9), (40, 10), (140, 10)):
        x, y = cx + rad * math.cos(math.radians(ang)), cy + rad * math.sin(math.radians(ang))
        p.put(ellipse(x, y, 1.2, 2.0, ang - 90), seed)


    p.outline_outside(ink)
    return p


def ice_cream():
    p = Pic('Ice cream cone')
    ink = p.colour(INK)
    cone, pink, mint, choc = ramp(p, 'wood'), ramp(p, 'pink'), p.fam('#d8ffe8', '#9ff0c4', '#5fd09a', '#2f9a6a', '#174f38'), ramp(p, 'brown')
    cherry = ramp(p, 'red')
    c = poly([(24, 40), (56, 40), (40, 78)])
    p.paint(c, cone, R=4)
    for k in range(-6, 7):
        p.put(c.shrink(1) & region(lambda x, y, k=k: abs((x - 40) + (y - 40) - k * 6) < 0.6), cone[3])
        p.put(c.shrink(1) & region(lambda x, y, k=k: abs((x - 40) - (y - 40) - k * 6) < 0.6), cone[3])
    p.paint(circle(40, 36, 17) | ellipse(40, 41, 19, 5), mint, R=9)
    p.paint(circle(40, 20, 14) | ellipse(40, 26, 16, 4), pink, R=8)
    drip = ellipse(40, 12, 12, 6) | capsule(33, 14, 33, 19, 2) | capsule(46, 14, 46, 21, 2)
    p.paint(drip, choc, R=3)
    p.paint(circle(41, 4.5, 4), cherry, R=3)
    p.put(path([(42, 2), (46, 0)], 0.6), ink)
    for x, y, col in ((30, 34, 'yellow'), (46, 30, 'blue'), (36, 40, 'red'), (50, 38, 'yellow'), (28, 22, 'blue'), (48, 18, 'green')):
        p.put(capsule(x, y, x + 1.5, y + 1, 0.6), ramp(p, col)[1])
    p.outline_outside(ink)
    return p


def snail():
    p = Pic('Snail')
    ink = p.colour(INK)
    body, shell, leaf = p.fam('#e8ffd0', '#b9e58a', '#86c060', '#4f8a3a', '#234a1c'), ramp(p, 'purple'), ramp(p, 'leaf')
    white = p.fam(*WHITE)
    foot = ellipse(40, 66, 34, 7) | capsule(14, 64, 10, 36, 5)
    p.paint(foot, body, R=4)
    for ex, ey in ((8, 20), (17, 22)):
        p.paint(capsule(12, 36, ex, ey, 1.3), body, R=1)
        p.paint(circle(ex, ey, 2.8), white, R=1)
        p.put(circle(ex + 0.5, ey, 1.3), ink)
    p.put(arc(13, 44, 3.5, 30, 150, 0.6), ink)
    sh = circle(44, 40, 24)
    p.paint(sh, shell, R=12)
    spiral = [(44 + (2 + t * 3.2) * math.cos(t * 1.0), 40 + (2 + t * 3.2) * math.sin(t * 1.0)) for t in [i * 0.25 for i in range(0, 26)]]
    p.put(path(spiral, 0.9), shell.ink)
    p.outline_outside(ink)
    return p


def tree():
    p = Pic('Apple tree')
    ink = p.colour(INK)
    leaf, wood, apple, grass = ramp(p, 'leaf'), ramp(p, 'wood'), ramp(p, 'red'), ramp(p, 'green')
    p.paint(ellipse(40, 75, 30, 5), grass, R=2)
    trunk = poly([(33, 76), (36, 46), (44, 46), (47, 76)]) | capsule(38, 52, 28, 42, 2.2) | capsule(42, 54, 52, 44, 2.4)
    p.paint(trunk, wood, R=3)
    crown = circle(40, 24, 20) | circle(22, 34, 14) | circle(58, 34, 14) | circle(28, 16, 12) | circle(52, 16, 12) | circle(40, 42, 10)
    p.paint(crown, leaf, R=12)
    for x, y in ((26, 26), (50, 22), (38, 34), (58, 38), (20, 38), (40, 14), (30, 42)):
        p.paint(circle(x, y, 3), apple, R=2)
        p.put(Mask([(x, y - 3)]), wood[3])
    p.outline_outside(ink)
    return p


def burger():
    p = Pic('Burger')
    ink = p.colour(INK)
    bun, meat, cheese, lettuce, tomato = ramp(p, 'wood'), ramp(p, 'brown'), ramp(p, 'yellow'), ramp(p, 'green'), ramp(p, 'red')
    seed = p.colour('#fff4d8')
    p.paint(rect(8, 60, 72, 72, 6), bun, R=5)
    p.paint(rect(6, 48, 74, 60, 6), meat, R=4)
    ch = rect(7, 44, 73, 50) | poly([(20, 50), (30, 50), (25, 57)]) | poly([(48, 50), (58, 50), (53, 58)])
    p.paint(ch, cheese, R=2)
    p.paint(rect(9, 38, 71, 45, 3), tomato, R=2)
    lt = region(lambda x, y: 32 <= y <= 38 + 2.5 * math.sin(x * 0.7) and 5 <= x <= 75)
    p.paint(lt, lettuce, R=2)
    top = ellipse(40, 34, 34, 26) & rect(0, 0, 80, 35) | rect(6, 26, 74, 35, 3)
    p.paint(top, bun, R=10)
    for x, y in ((28, 16), (40, 12), (52, 16), (20, 24), (34, 22), (46, 22), (60, 24)):
        p.put(ellipse(x, y, 1.8, 1, 20), seed)
    p.outline_outside(ink)
    return p


def cupcake():
    p = Pic('Cupcake')
    ink = p.colour(INK)
    cup, frost, cherry = p.fam('#bff0ff', '#6fc8f0', '#3a92c8', '#245c8e', '#13304f'), ramp(p, 'pink'), ramp(p, 'red')
    frost = p.fam('#fff0f6', '#ffc4dc', '#f58fb8', '#c85a8a', '#6e2a4a')
    c = poly([(16, 46), (64, 46), (56, 78), (24, 78)])
    p.paint(c, cup, R=3)
    for x in range(22, 60, 6):
        p.put(capsule(x, 48, x + (x - 40) * 0.1, 76, 0.6), cup[2])
    fr = ellipse(40, 44, 28, 9) | ellipse(40, 34, 23, 9) | ellipse(40, 24, 16, 8) | ellipse(40, 16, 8, 5)
    p.paint(fr, frost, R=6)
    for y, rx in ((40, 25), (30, 19), (21, 12)):
        p.put(arc(40, y - 30, 32, 70, 110, 0.5) & fr, frost[3])
    p.paint(circle(40, 8, 5.5), cherry, R=3)
    p.put(path([(41, 3), (44, 0)], 0.7), ink)
    for i, (x, y) in enumerate(((26, 40), (34, 44), (50, 42), (56, 38), (30, 30), (46, 32), (38, 22), (48, 24))):
        p.put(capsule(x, y, x + 1.5, y - 0.5, 0.6), ramp(p, ('yellow', 'blue', 'green', 'purple')[i % 4])[1])
    p.outline_outside(ink)
    return p


PICTURES = [('main', n, globals()[n]) for n in
            ('frog', 'penguin', 'watermelon', 'ice_cream', 'snail', 'tree', 'burger', 'cupcake')]
