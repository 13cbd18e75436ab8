"""Starting-position and rail variant lists, the bonus picture and the block world."""
import math
from draw import Pic, ellipse, circle, rect, poly, capsule, path, arc, region, ring, Mask
from sketches._common import INK, WHITE, ramp


def crab():
    p = Pic('Crab')
    ink = p.colour(INK)
    red, white, sand = ramp(p, 'red'), p.fam(*WHITE), ramp(p, 'cream')
    for sx in (1, -1):
        for k, y in enumerate((52, 58, 64)):
            p.paint(path([(40 + sx * 20, y), (40 + sx * 30, y + 2), (40 + sx * (34 - k * 2), y + 10)], 1.8), red, R=1)
        p.paint(path([(40 + sx * 18, 44), (40 + sx * 28, 34), (40 + sx * 30, 26)], 3), red, R=2)
        claw = circle(40 + sx * 30, 18, 10) - poly([(40 + sx * 30, 18), (40 + sx * 24, 4), (40 + sx * 38, 6)])
        p.paint(claw, red, R=5)
        p.paint(capsule(40 + sx * 7, 40, 40 + sx * 9, 28, 1.2), red, R=1)
        p.paint(circle(40 + sx * 9, 26, 4.5), white, R=2)
        p.put(circle(40 + sx * 9 + sx * 0.8, 26.5, 2.2), ink)
    p.paint(ellipse(40, 50, 23, 15), red, R=10)
    p.put(arc(40, 48, 7, 30, 150, 0.6), ink)
    for x, y in ((30, 46), (50, 46), (40, 58), (26, 54), (54, 54)):
        p.put(circle(x, y, 1.2), red[0])
    p.outline_outside(ink)
    return p


def bee():
    p = Pic('Bumblebee')
    ink = p.colour(INK)
    y_, black, wing, white = ramp(p, 'yellow'), ramp(p, 'black'), p.fam('#ffffff', '#e4f6ff', '#b4daf0', '#6f9ac0'), p.fam(*WHITE)
    p.paint(ellipse(30, 20, 12, 16, -30) | ellipse(50, 18, 11, 15, 25), wing, R=5)
    p.paint(poly([(68, 46), (79, 48), (68, 52)]), black, R=1)
    body = ellipse(42, 48, 28, 19)
    p.paint(body, y_, R=12)
    for x in (38, 50, 61):
        p.paint(body & region(lambda u, v, x=x: abs(u - x) < 3.2), black, R=3, outline=False, light_mask=body)
    p.put(body.edge(), y_.ink)
    p.paint(circle(18, 46, 13), y_, R=7)
    p.eye(14, 43, 3.4, ink, '#ffffff')
    p.put(arc(14, 49, 4, 20, 140, 0.6), ink)
    p.put(ellipse(22, 52, 2.6, 1.6), ramp(p, 'pink')[1])
    for tx in (8, 20):
        p.paint(path([(tx + 4, 34), (tx + 2, 26), (tx - 2, 22)], 0.9), black, R=1)
        p.paint(circle(tx - 2.5, 21, 2.2), black, R=1)
    for x in (34, 48):
        p.paint(capsule(x, 64, x - 2, 72, 1.5), black, R=1)
    p.outline_outside(ink)
    return p


def duck():
    p = Pic('Rubber duck')
    ink = p.colour(INK)
    y_, beak, water, white = ramp(p, 'yellow'), ramp(p, 'orange'), ramp(p, 'blue'), p.fam(*WHITE)
    waves = region(lambda x, y: 66 + 2.5 * math.sin(x * 0.35) <= y <= 78)
    p.paint(waves, water, R=3)
    body = ellipse(42, 54, 30, 16) | poly([(64, 44), (78, 32), (74, 50)])
    p.paint(body, y_, R=10)
    p.paint(circle(30, 28, 17), y_, R=9)
    p.paint(ellipse(48, 50, 13, 8, -15), y_, R=5)
    p.put(arc(48, 44, 10, 30, 150, 0.6), y_[3])
    p.paint(ellipse(10, 33, 9, 4) | ellipse(11, 37, 7, 3), beak, R=2)
    p.eye(24, 24, 3, ink, '#ffffff')
    p.put(ellipse(30, 33, 3, 1.8), beak[0])
    for x, y in ((8, 60), (74, 62), (20, 72)):
        p.paint(circle(x, y, 2.5), white, R=1)
    p.outline_outside(ink)
    return p


def cherries():
    p = Pic('Cherries')
    ink = p.colour(INK)
    red, leaf, wood = ramp(p, 'red'), ramp(p, 'leaf'), ramp(p, 'brown')
    p.paint(path([(22, 56), (30, 30), (44, 10)], 1.3), leaf, R=1)
    p.paint(path([(58, 50), (54, 28), (44, 10)], 1.3), leaf, R=1)
    p.paint(capsule(40, 9, 48, 11, 2), wood, R=1)
    p.paint(ellipse(58, 10, 12, 6, -20), leaf, R=3)
    p.put(capsule(50, 12, 66, 7, 0.5), leaf[3])
    p.paint(ellipse(24, 14, 10, 5, 25), leaf, R=3)
    for cx, cy in ((22, 60), (56, 54)):
        b = circle(cx - 3, cy, 15) | circle(cx + 3, cy, 15)
        p.paint(b, red, R=10)
        p.put(ellipse(cx - 6, cy - 6, 3, 2, -40), red[0])
    p.outline_outside(ink)
    return p


def locomotive():
    p = Pic('Steam locomotive')
    ink = p.colour(INK)
    green, red, black, steel, gold, glass = ramp(p, 'green'), ramp(p, 'red'), ramp(p, 'black'), ramp(p, 'steel'), ramp(p, 'gold'), ramp(p, 'yellow')
    smoke = p.fam('#ffffff', '#e6e9f0', '#bcc3d0', '#8a92a6')
    for x, y, r in ((18, 8, 5), (26, 4, 4), (34, 3, 3)):
        p.paint(circle(x, y, r), smoke, R=2)
    p.paint(rect(0, 56, 80, 60, 1), black, R=1)
    p.paint(rect(46, 18, 76, 50, 2), green, R=5)
    p.paint(rect(44, 14, 78, 19, 1), red, R=1)
    p.paint(rect(52, 24, 70, 36, 2), glass, R=2)
    p.paint(capsule(8, 36, 48, 36, 11), green, R=7)
    for x in (20, 34):
        p.paint(rect(x - 1, 25, x + 1, 47), gold, R=1, outline=False)
    p.paint(rect(13, 14, 22, 26, 1) | rect(11, 12, 24, 16, 1), black, R=2)
    p.paint(ellipse(30, 24, 4, 4) & rect(0, 0, 80, 26), gold, R=2)
    p.paint(rect(0, 42, 8, 50, 1) | poly([(0, 50), (10, 50), (0, 58)]), red, R=2)
    p.paint(circle(4, 32, 3), glass, R=1)
    for cx, r in ((16, 8), (34, 8), (60, 10)):
        p.paint(circle(cx, 60, r), red, R=4)
        p.paint(circle(cx, 60, r - 3), black, R=2)
        p.paint(circle(cx, 60, 2), steel, R=1)
    p.paint(capsule(16, 60, 60, 60, 1.3), steel, R=1)
    p.outline_outside(ink)
    return p


def whale():
    p = Pic('Whale')
    ink = p.colour(INK)
    blue, belly, water = ramp(p, 'blue'), ramp(p, 'sky'), p.fam('#e3f6ff', '#a9e4ff', '#4fb3f0', '#2f7fd1')
    spout = capsule(30, 22, 30, 10, 1.8) | arc(22, 10, 8, 180, 360, 1.6) | arc(38, 10, 8, 180, 360, 1.6)
    spout = spout | circle(14, 12, 2.4) | circle(46, 12, 2.4) | circle(30, 4, 2.6)
    p.paint(spout, water, R=2)
    body = ellipse(36, 46, 34, 22) | poly([(60, 40), (78, 22), (80, 30), (74, 46), (64, 56)])
    p.paint(body, blue, R=12)
    p.paint(ellipse(34, 58, 26, 9) & body, belly, R=4, outline=False)
    for y in (54, 58, 62):
        p.put(rect(14, y, 54, y) & ellipse(34, 58, 24, 8), belly[2])
    p.paint(ellipse(36, 62, 9, 4, 30), blue, R=2)
    p.eye(18, 42, 3, ink, '#ffffff')
    p.put(arc(14, 46, 8, 20, 110, 0.6), ink)
    p.put(ellipse(22, 50, 3, 1.6), ramp(p, 'pink')[1])
    p.outline_outside(ink)
    return p


def submarine():
    p = Pic('Submarine')
    ink = p.colour(INK)
    y_, steel, glass, red = ramp(p, 'yellow'), ramp(p, 'steel'), ramp(p, 'sky'), ramp(p, 'red')
    bub = p.fam('#ffffff', '#d8f2ff', '#8cc8ea')
    p.paint(capsule(50, 4, 50, 18, 1.5) | capsule(50, 4, 58, 4, 1.5), steel, R=1)
    p.paint(rect(36, 14, 60, 30, 4), y_, R=5)
    hull = ellipse(40, 44, 36, 18)
    p.paint(hull, y_, R=12)
    p.paint(poly([(72, 44), (80, 32), (80, 56)]), red, R=2)
    p.paint(rect(4, 42, 76, 46) & hull, red, R=1, outline=False)
    for cx in (24, 40, 56):
        p.paint(circle(cx, 38, 5.5), steel, R=2)
        p.paint(circle(cx, 38, 3.8), glass, R=2)
        p.put(circle(cx - 1.4, 36.6, 1), glass[0])
    for x, y, r in ((8, 20, 3), (14, 10, 2), (4, 6, 1.6), (10, 70, 2.5)):
        p.paint(circle(x, y, r), bub, R=1)
    p.outline_outside(ink)
    return p


def mountains():
    p = Pic('Mountain lake')
    ink = p.colour(INK)
    rock, snow, pine, water, grass, sun = ramp(p, 'purple'), p.fam(*WHITE), ramp(p, 'leaf'), ramp(p, 'blue'), ramp(p, 'green'), ramp(p, 'gold')
    rock2 = p.fam('#b8c4ff', '#8a96e0', '#6470c0', '#44508e', '#262c58')
    p.paint(circle(64, 14, 8), sun, R=4)
    m2 = poly([(30, 64), (58, 20), (80, 50), (80, 64)])
    p.paint(m2, rock2, R=6)
    p.paint(m2 & poly([(48, 36), (58, 20), (68, 36), (63, 33), (58, 38), (53, 33)]), snow, R=2)
    m1 = poly([(0, 64), (0, 44), (28, 8), (56, 64)])
    p.paint(m1, rock, R=8)
    p.paint(m1 & poly([(14, 26), (28, 8), (40, 24), (34, 21), (28, 27), (21, 21)]), snow, R=2)
    p.paint(rect(0, 60, 80, 66), grass, R=2)
    p.paint(region(lambda x, y: 66 <= y <= 78), water, R=3)
    for y in (70, 74):
        for x in range(4 + (y % 8), 76, 16):
            p.put(rect(x, y, x + 6, y), water[0])
    for x, h in ((8, 12), (16, 16), (64, 14), (72, 10)):
        p.paint(poly([(x - 5, 62), (x + 5, 62), (x, 62 - h)]), pine, R=2)
    p.outline_outside(ink)
    return p


def treasure():
    p = Pic('Treasure chest')
    ink = p.colour(INK)
    wood, gold, red, gem, gem2 = ramp(p, 'wood'), ramp(p, 'gold'), ramp(p, 'red'), ramp(p, 'teal'), ramp(p, 'purple')
    shine = p.colour('#fffbe0')
    for cx, cy in ((8, 72), (16, 74), (66, 74), (74, 71), (58, 76), (22, 76)):
        p.paint(ellipse(cx, cy, 5, 3), gold, R=2)
    p.paint(poly([(10, 6), (70, 6), (74, 26), (6, 26)]), wood, R=6)
    p.paint(ellipse(40, 30, 31, 12), gold, R=8)
    for cx, cy in ((22, 24), (34, 20), (48, 21), (58, 25), (28, 28), (42, 27), (54, 30)):
        p.paint(ellipse(cx, cy, 5, 3.2), gold, R=2)
        p.put(ellipse(cx - 1, cy - 1, 1.8, 0.8), gold[0])
    p.paint(poly([(28, 14), (34, 10), (38, 16), (32, 22)]), gem, R=2)
    p.paint(circle(52, 16, 4), gem2, R=2)
    p.paint(rect(12, 12, 15, 26) | rect(65, 12, 68, 26), gold, R=1)
    body = rect(6, 32, 74, 72, 2)
    p.paint(body, wood, R=6)
    for y in (42, 52, 62):
        p.put(rect(7, y, 73, y), wood[3])
    p.paint(rect(4, 30, 76, 36, 1), gold, R=2)
    for x in (8, 66):
        p.paint(rect(x, 30, x + 6, 72, 1), gold, R=2)
    p.paint(rect(33, 36, 47, 50, 2), gold, R=3)
    p.put(circle(40, 41, 1.8) | rect(39.5, 41, 40.5, 46), wood.ink)
    for x, y in ((4, 10), (76, 14), (40, 2), (20, 4), (62, 2)):
        p.put(Mask([(x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1), (x - 2, y), (x + 2, y), (x, y - 2), (x, y + 2)]), gold[1])
        p.put(Mask([(x, y)]), shine)
    p.outline_outside(ink)
    return p


def block_world():
    """Terraces of square blocks; every block is 8 x 8 cells with its own texture."""
    p = Pic('Block world')
    ink = p.colour(INK)
    kinds = {
        'grass': ('#8ee05a', '#5fbf3a', '#3f8f2a'),
        'dirt': ('#b98a5a', '#94673f', '#6e4a2c'),
        'stone': ('#b4b8c2', '#8d929e', '#666b78'),
        'ore': ('#ffe36a', '#8d929e', '#666b78'),
        'wood': ('#b98a5a', '#8a5e36', '#5e3e22'),
        'leaves': ('#7bd35a', '#4fa83a', '#2f7a2a'),
        'water': ('#9fdcff', '#4fa8ea', '#2f74c0'),
        'sand': ('#fff0b0', '#f0d878', '#c8ac50'),
    }
    cols = {k: tuple(p.colour(c) for c in v) for k, v in kinds.items()}
    # column heights in blocks (bottom row is 9, a block is 8 cells)
    # the grid keeps a margin so the corners stay transparent
    heights = [4, 5, 5, 6, 3, 3, 4, 6, 7]
    B, OX, OY = 8, 4, -4
    def block(bx, by, kind):
        x0, y0 = OX + bx * B, OY + by * B
        if y0 < 0:
            return
        hi, base, lo = cols[kind]
        for dy in range(B):
            for dx in range(B):
                h = (bx * 73856093 ^ by * 19349663 ^ dx * 83492791 ^ dy * 2654435761) & 0xff
                c = base
                if kind == 'grass' and dy < 3 - (h & 1):
                    c = hi if h < 100 else base
                elif kind == 'grass':
                    c = cols['dirt'][1] if h > 60 else cols['dirt'][2]
                elif kind == 'ore':
                    c = hi if (dx in (2, 3) and dy in (2, 3)) or (dx in (5, 6) and dy in (5, 6)) or (dx == 5 and dy == 1) else (lo if h < 60 else base)
                elif kind == 'wood':
                    c = lo if dx in (0, 7) or (dx in (3, 4) and h < 120) else base
                elif kind == 'water':
                    c = hi if dy == 0 or (dy == 3 and dx % 4 == h % 4) else base
                else:
                    c = hi if h < 50 else (lo if h > 200 else base)
                if dx == 7 or dy == 7:
                    c = lo if kind != 'grass' or dy >= 3 else cols['grass'][2]
                p.cells[y0 + dy][x0 + dx] = c
    for bx, h in enumerate(heights):
        top = 10 - h
        for by in range(top, 10):
            depth = by - top
            if bx in (4, 5) and by == top:
                kind = 'water'
            elif depth == 0:
                kind = 'sand' if bx in (3, 6) else 'grass'
            elif depth < 2:
                kind = 'dirt'
            else:
                kind = 'ore' if (bx * 7 + by * 3) % 9 == 0 else 'stone'
            block(bx, by, kind)
    # a blocky tree on the high ground and one on the left hill
    for bx, trunk in ((7, 1), (1, 1)):
        base_top = 10 - heights[bx]
        for k in range(trunk):
            block(bx, base_top - 1 - k, 'wood')
        ty = base_top - 1 - trunk
        for dy in (0, 1):
            for dx in (-1, 0, 1):
                if 0 <= bx + dx < len(heights) and ty - dy >= 0:
                    block(bx + dx, ty - dy, 'leaves')
        if ty - 2 >= 0:
            block(bx, ty - 2, 'leaves')
    p.outline_outside(ink)
    return p


PICTURES = [('startPos', 'crab', crab), ('startPos', 'bee', bee), ('startPos', 'duck', duck),
            ('startPos', 'cherries', cherries), ('rails', 'locomotive', locomotive), ('rails', 'whale', whale),
            ('rails', 'submarine', submarine), ('rails', 'mountains', mountains),
            ('bonus', 'treasure', treasure), ('blockWorld', 'block_world', block_world)]
