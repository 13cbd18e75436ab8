"""Main list, first sketches: the cat face, the strawberry."""
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, Mask
from sketches._common import INK, WHITE, ramp


def cat():
    p = Pic('Orange cat face')
    ink = p.colour(INK)
    orange, pink, white = ramp(p, 'orange'), ramp(p, 'pink'), p.fam(*WHITE)
    green = p.fam('#c9ff8a', '#7fdc4a', '#3f9a3a', '#1d4a1e')
    ears = poly([(14, 36), (18, 8), (36, 24)]).sym()
    p.paint(ears, orange, R=4)
    p.paint(poly([(19, 30), (21, 15), (31, 24)]).sym(), pink, R=2)
    head = ellipse(40, 46, 31, 25)
    p.paint(head, orange, R=14)
    # forehead stripes
    for x, w in ((40, 2.0), (33, 1.6), (47, 1.6)):
        p.put(capsule(x, 22, x, 30 - abs(40 - x) * 0.4, w / 2 + 0.3), orange[3])
    muzzle = (ellipse(34, 55, 8, 7) | ellipse(46, 55, 8, 7))
    p.paint(muzzle, white, R=4)
    for cx in (28, 52):
        e = ellipse(cx, 41, 6, 7)
        p.paint(e, green, R=3)
        p.put(ellipse(cx, 41.5, 2.2, 5.2), ink)
        p.put(circle(cx - 2, 38.5, 1.3), white[0])
    p.paint(poly([(34.5, 48), (45.5, 48), (40, 54.5)]), pink, R=2)
    p.put(path([(40, 54), (40, 57), (37, 59.5), (34, 58.5)], 0.6), ink)
    p.put(path([(40, 57), (43, 59.5), (46, 58.5)], 0.6), ink)
    # whiskers reach past the head so the silhouette reads as a cat
    for sy, ey in ((52, 49), (56, 57)):
        p.put(capsule(25, sy, 2, ey, 0.5), ink)
        p.put(capsule(55, sy, 78, ey, 0.5), ink)
    p.outline_outside(ink)
    return p


def strawberry():
    p = Pic('Strawberry')
    ink = p.colour(INK)
    red, leaf = ramp(p, 'red'), ramp(p, 'leaf')
    seed = p.fam('#fff3a3', '#f0c23a', '#9a6a12')
    body = region(lambda x, y: 14 <= y <= 74 and abs(x - 40) <= (
        24 * (1 - ((y - 30) / 45) ** 2) if y > 30 else 24 * (1 - ((30 - y) / 18) ** 2) ** 0.5 + 0.1))
    body = body | ellipse(40, 34, 25, 18)
    p.paint(body, red, R=12)
    for i, (x, y) in enumerate([(30, 30), (40, 27), (50, 30), (25, 40), (35, 38), (45, 38), (55, 40),
                                (30, 47), (40, 46), (50, 47), (35, 55), (45, 55), (40, 63), (26, 50), (54, 50)]):
        p.put(Mask([(x, y), (x, y + 1)]), seed[1])
        p.put(Mask([(x + 1, y + 1)]), seed[2])
        p.put(Mask([(x, y - 1)]), red[0] if x < 40 else red[1])
    leaves = ellipse(40, 17, 10, 4)
    for tip in ((14, 26), (24, 31), (40, 30), (56, 31), (66, 26), (20, 13), (60, 13)):
        leaves = leaves | poly([(34, 15), (46, 15), tip]) | poly([(36, 19), (44, 19), tip])
    p.paint(leaves, leaf, R=3)
    p.paint(capsule(40, 4, 42, 14, 2.2), leaf, R=2)
    p.outline_outside(ink)
    return p




def cloud():
    p = Pic('Smiling cloud')
    ink = p.colour(INK)
    white, pink = p.fam('#ffffff', '#eaf4ff', '#c4dcf5', '#93b3da', '#4c6a9a'), ramp(p, 'pink')
    body = (circle(24, 44, 13) | circle(40, 34, 17) | circle(57, 42, 14) | circle(66, 50, 9)
            | circle(13, 52, 8) | rect(12, 44, 68, 58, 5))
    p.paint(body, white, R=10)
    for cx in (31, 49):
        p.put(ellipse(cx, 41, 2.6, 3.6), ink)
        p.put(circle(cx - 0.8, 39.6, 1), white[0])
    p.put(ellipse(24, 47, 3.5, 2.2), pink[1])
    p.put(ellipse(56, 47, 3.5, 2.2), pink[1])
    p.put(arc(40, 44, 6, 20, 160, 0.9), ink)
    # rain drops and a little sun peek give the cloud its weather
    for x, y in ((22, 66), (36, 70), (50, 66), (62, 71)):
        p.paint(ellipse(x, y, 2.2, 3.2) | poly([(x - 1.8, y - 1), (x + 1.8, y - 1), (x, y - 6)]),
                ramp(p, 'blue'), R=2)
    p.outline_outside(ink)
    return p


def ghost():
    p = Pic('Friendly ghost')
    ink = p.colour(INK)
    body_f = p.fam('#ffffff', '#eef0ff', '#cfd2f3', '#a3a6d8', '#5a5a96')
    pink = ramp(p, 'pink')
    import math
    body = circle(40, 30, 24) | region(lambda x, y: 30 <= y <= 66 + 4 * math.sin((x - 16) / 48 * math.pi * 4 - math.pi / 2) and 16 <= x <= 64)
    arms = ellipse(14, 46, 7, 4, -30) | ellipse(66, 46, 7, 4, 30)
    p.paint(arms, body_f, R=3)
    p.paint(body, body_f, R=12)
    for cx in (31, 49):
        p.put(ellipse(cx, 30, 4, 5.5), ink)
        p.put(circle(cx - 1.3, 28, 1.5), body_f[0])
    p.put(ellipse(40, 42, 5, 4.2) - rect(30, 36, 50, 39.5), ink)
    p.put(ellipse(40, 44.4, 2.6, 1.6), pink[2])
    p.put(ellipse(25, 37, 3, 1.8), pink[1])
    p.put(ellipse(55, 37, 3, 1.8), pink[1])
    p.outline_outside(ink)
    return p


def pumpkin():
    p = Pic('Pumpkin')
    ink = p.colour(INK)
    orange, leaf, wood = ramp(p, 'orange'), ramp(p, 'leaf'), ramp(p, 'brown')
    glow = p.fam('#fff6b0', '#ffd84a', '#f0a020', '#7a3410')
    p.paint(capsule(40, 8, 44, 22, 3.4), wood, R=2)
    p.paint(ellipse(58, 14, 9, 4, -20) | capsule(44, 14, 52, 14, 1), leaf, R=2)
    for cx, rx in ((18, 14), (62, 14), (28, 16), (52, 16)):
        p.paint(ellipse(cx, 48, rx, 24), orange, R=9)
    p.paint(ellipse(40, 48, 14, 26), orange, R=9)
    for pts in ([(20, 40), (36, 40), (28, 26)], [(44, 40), (60, 40), (52, 26)], [(36, 47), (44, 47), (40, 41)]):
        p.paint(poly(pts), glow, R=3, outline=orange.ink)
    mouth = ellipse(40, 52, 26, 14) - ellipse(40, 45, 28, 11)
    mouth = mouth - rect(29, 52, 33, 57) - rect(47, 52, 51, 57) - rect(38, 60, 42, 70)
    p.paint(mouth, glow, R=3, outline=orange.ink)
    p.outline_outside(ink)
    return p


def planet():
    p = Pic('Ringed planet')
    ink = p.colour(INK)
    pl = p.fam('#ffe0b8', '#f6b06c', '#d98048', '#a3552e', '#5a2a1a')
    band = p.fam('#fff0c8', '#e8c27a', '#c08f4a', '#6e4a22')
    rng = p.fam('#e9fbff', '#a8dcf0', '#6fa8d0', '#3d6a9a', '#1f3558')
    ringm = ellipse(40, 43, 39.5, 16, -15) - ellipse(40, 43, 29, 8.5, -15)
    back = ringm & region(lambda x, y: (y - 43) < -(x - 40) * 0.27)
    front = ringm - back
    p.paint(back, rng, R=2)
    ball = circle(40, 40, 24)
    p.paint(ball, pl, R=16)
    for y0, y1 in ((26, 29), (37, 40), (49, 51)):
        p.paint(ball & rect(0, y0, 80, y1), band, R=1, outline=False)
    p.paint(ellipse(48, 45, 6, 3), p.fam('#e8a060', '#c46a3a', '#8e4426'), R=2)
    p.put(ball.edge(), pl.ink)
    p.paint(front, rng, R=2)
    for x, y in ((8, 10), (70, 12), (66, 70), (12, 66)):
        p.put(Mask([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]), band[0])
    p.outline_outside(ink)
    return p


def fish():
    p = Pic('Striped fish')
    ink = p.colour(INK)
    body_f, fin, white = ramp(p, 'orange'), p.fam('#ffe08a', '#ffc24a', '#e0902a', '#8a4a12'), p.fam(*WHITE)
    tail = poly([(56, 40), (78, 20), (74, 40), (78, 60)])
    p.paint(tail, fin, R=3)
    p.paint(poly([(24, 24), (40, 10), (50, 24)]), fin, R=3)
    p.paint(poly([(30, 56), (40, 68), (46, 56)]), fin, R=3)
    body = ellipse(36, 40, 30, 20)
    p.paint(body, body_f, R=12)
    for x in (30, 46):
        band = body & region(lambda u, v, x=x: abs(u - x - (v - 40) * 0.15) < 3.2)
        p.paint(band, white, R=2, outline=False)
        p.put(band.edge() & region(lambda u, v, x=x: abs(abs(u - x - (v - 40) * 0.15) - 3) < 0.8), body_f.ink)
    p.put(body.edge(), body_f.ink)
    p.eye(17, 35, 4.2, ink, '#ffffff')
    p.put(capsule(8, 46, 13, 47, 0.7), ink)
    p.paint(ellipse(40, 44, 5, 3, 20), fin, R=2)
    for x, y, r in ((6, 20, 3), (12, 10, 2), (4, 6, 1.5)):
        p.paint(circle(x, y, r), p.fam('#e8faff', '#9fdcf5', '#4a8ac0'), R=1)
    p.outline_outside(ink)
    return p


def mushroom_house():
    p = Pic('Mushroom house')
    ink = p.colour(INK)
    cap, white, cream, wood, leaf = ramp(p, 'red'), p.fam(*WHITE), ramp(p, 'cream'), ramp(p, 'wood'), ramp(p, 'green')
    glass = p.fam('#fff6b0', '#ffd84a', '#e0a020', '#6e3f0b')
    p.paint(ellipse(40, 74, 36, 6), leaf, R=3)
    stem = poly([(22, 72), (26, 36), (54, 36), (58, 72)])
    p.paint(stem, cream, R=6)
    p.paint(rect(33, 52, 47, 72, 6), wood, R=2)
    p.put(circle(44, 63, 1), ink)
    p.paint(circle(30, 44, 4), glass, R=2)
    p.paint(circle(51, 46, 3.5), glass, R=2)
    capm = ellipse(40, 30, 36, 22) - rect(0, 36, 80, 80) | ellipse(40, 35, 36, 6)
    p.paint(capm, cap, R=10)
    for x, y, r in ((22, 24, 4), (40, 16, 5), (58, 24, 4), (31, 32, 3), (50, 32, 3), (12, 32, 2.5), (68, 32, 2.5)):
        p.paint(ellipse(x, y, r + 0.5, r), white, R=2)
    p.paint(rect(56, 4, 61, 12), ramp(p, 'grey'), R=1)
    for y, x in ((1, 60), (2, 64)):
        p.put(circle(x, y, 1.4), ramp(p, 'grey')[1])
    for x in (10, 18, 63, 70):
        p.paint(poly([(x - 3, 74), (x + 3, 74), (x, 66)]), leaf, R=1)
    p.outline_outside(ink)
    return p


PICTURES = [('main', n, globals()[n]) for n in
            ('cat', 'strawberry', 'cloud', 'ghost', 'pumpkin', 'planet', 'fish', 'mushroom_house')]
