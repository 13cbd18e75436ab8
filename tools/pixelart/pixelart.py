#!/usr/bin/env python3
"""Turns the text sources of the level pictures into the PNGs the wall reads.

A source is a text file:

    # free comment lines start with '#'
    name Strawberry
    scale 1            (1 for an 80 x 80 grid, 2 for a 40 x 40 grid drawn 2x)
    palette
    K #2b1d2e          (one char per line, then #rrggbb or #rrggbbaa)
    R #e0403a
    grid
    ....KKKK....       (one row per line, top row first, '.' = transparent)

Each design pixel becomes a 10 x 10 block, so an 80 x 80 design is an
800 x 800 PNG. The wall samples the centre of every block; the corners of a
block never matter, only its centre.

Commands:
    pixelart.py build SRC_ROOT OUT_ROOT     every SRC_ROOT/**/X.txt -> OUT_ROOT/**/X.png
    pixelart.py png SRC OUT                 one source -> one PNG
    pixelart.py sheet OUT SRC...            contact sheet of sources (2 px per design pixel)
    pixelart.py stats SRC...                opaque cell count of each source
    pixelart.py verify SRC_ROOT OUT_ROOT    fail when a PNG is missing or differs from its source

Standard library only (zlib + struct), so it runs wherever Python 3 does.
"""
import os
import struct
import sys
import zlib

GRID = 80
BLOCK = 10


class SourceError(Exception):
    pass


def parse_colour(text, where):
    t = text.lstrip('#')
    if len(t) not in (6, 8) or any(c not in '0123456789abcdefABCDEF' for c in t):
        raise SourceError(f'{where}: bad colour "{text}" (want #rrggbb or #rrggbbaa)')
    r, g, b = int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16)
    a = int(t[6:8], 16) if len(t) == 8 else 255
    return (r, g, b, a)


def load_source(path):
    """Returns (name, rows) where rows is GRID lists of GRID RGBA tuples, top row first."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    name, scale, palette, grid = os.path.splitext(os.path.basename(path))[0], 1, {'.': (0, 0, 0, 0)}, []
    section = None
    for no, raw in enumerate(lines, 1):
        where = f'{path}:{no}'
        if section != 'grid' and (not raw.strip() or raw.lstrip().startswith('#')):
            continue
        if section == 'grid':
            if raw.strip():
                grid.append((where, raw.rstrip()))
            continue
        words = raw.split()
        if words[0] == 'name':
            name = raw.split(None, 1)[1].strip()
        elif words[0] == 'scale':
            scale = int(words[1])
            if scale not in (1, 2):
                raise SourceError(f'{where}: scale must be 1 or 2')
        elif words[0] == 'palette':
            section = 'palette'
        elif words[0] == 'grid':
            section = 'grid'
        elif section == 'palette' and len(words) == 2 and len(words[0]) == 1:
            if words[0] == '.':
                raise SourceError(f'{where}: "." is always transparent')
            palette[words[0]] = parse_colour(words[1], where)
        else:
            raise SourceError(f'{where}: cannot read "{raw}"')
    size = GRID // scale
    if len(grid) != size:
        raise SourceError(f'{path}: grid has {len(grid)} rows, want {size}')
    rows = []
    for where, line in grid:
        if len(line) != size:
            raise SourceError(f'{where}: row has {len(line)} cells, want {size}')
        row = []
        for c in line:
            if c not in palette:
                raise SourceError(f'{where}: "{c}" is not in the palette')
            row.extend([palette[c]] * scale)
        for _ in range(scale):
            rows.append(row)
    return name, rows


def opaque_cells(rows):
    return sum(1 for row in rows for px in row if px[3] != 0)


def write_png(path, width, height, row_bytes):
    """row_bytes yields `height` RGBA rows of width*4 bytes, top row first."""
    raw = bytearray()
    for r in row_bytes:
        raw.append(0)
        raw.extend(r)
    def chunk(tag, data):
        body = tag + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


def blow_up(rows, block):
    out = []
    for row in rows:
        line = b''.join(bytes(px) * block for px in row)
        out.extend([line] * block)
    return out


def build_one(src, out):
    _, rows = load_source(src)
    write_png(out, GRID * BLOCK, GRID * BLOCK, blow_up(rows, BLOCK))
    return opaque_cells(rows)


def contact_sheet(out, sources, cols=8, px=2, pad=6):
    cell = GRID * px
    n = len(sources)
    nrows = (n + cols - 1) // cols
    w, h = cols * (cell + pad) + pad, nrows * (cell + pad) + pad
    canvas = [[(60, 64, 72, 255)] * w for _ in range(h)]
    for i, src in enumerate(sources):
        _, rows = load_source(src)
        ox, oy = pad + (i % cols) * (cell + pad), pad + (i // cols) * (cell + pad)
        for y in range(cell):
            for x in range(cell):
                r, g, b, a = rows[y // px][x // px]
                if a == 0:  # checker shows what is transparent
                    v = 200 if ((x // 8) + (y // 8)) % 2 else 225
                    canvas[oy + y][ox + x] = (v, v, v, 255)
                else:
                    canvas[oy + y][ox + x] = (r, g, b, 255)
    write_png(out, w, h, (b''.join(bytes(p) for p in row) for row in canvas))


def read_png(path):
    """Decodes an 8-bit RGBA, non-interlaced PNG into rows of RGBA tuples."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SourceError(f'{path}: not a PNG')
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if (depth, ctype, interlace) != (8, 6, 0):
                raise SourceError(f'{path}: want 8-bit RGBA, not interlaced')
        elif tag == b'IDAT':
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * 4, [], bytearray(w * 4)
    for y in range(h):
        ft, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in (range(stride) if ft else ()):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], (prev[i - 4] if i >= 4 else 0)
            if ft == 1: line[i] = (line[i] + a) & 255
            elif ft == 2: line[i] = (line[i] + b) & 255
            elif ft == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, rows


def verify(src_root, out_root):
    bad = 0
    for src in find_sources(src_root):
        rel = os.path.splitext(os.path.relpath(src, src_root))[0] + '.png'
        png = os.path.join(out_root, rel)
        _, rows = load_source(src)
        if not os.path.exists(png):
            print(f'{rel}: missing, run pixelart.py build', file=sys.stderr)
            bad += 1
            continue
        w, h, got = read_png(png)
        want = blow_up(rows, BLOCK)
        if (w, h) != (GRID * BLOCK, GRID * BLOCK) or any(bytes(a) != b for a, b in zip(got, want)):
            print(f'{rel}: differs from its source, run pixelart.py build', file=sys.stderr)
            bad += 1
    return bad


def find_sources(root):
    found = []
    for d, _, files in os.walk(root):
        for f in files:
            if f.endswith('.txt'):
                found.append(os.path.join(d, f))
    return sorted(found)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    cmd, args = argv[1], argv[2:]
    try:
        if cmd == 'build' and len(args) == 2:
            src_root, out_root = args
            for src in find_sources(src_root):
                rel = os.path.splitext(os.path.relpath(src, src_root))[0] + '.png'
                n = build_one(src, os.path.join(out_root, rel))
                print(f'{rel}: {n} cells')
        elif cmd == 'verify' and len(args) == 2:
            bad = verify(*args)
            print(f'pixelart: {bad} picture(s) out of date' if bad else 'pixelart: every picture matches its source')
            return 1 if bad else 0
        elif cmd == 'png' and len(args) == 2:
            print(f'{args[1]}: {build_one(args[0], args[1])} cells')
        elif cmd == 'sheet' and len(args) >= 2:
            contact_sheet(args[0], args[1:])
        elif cmd == 'stats' and args:
            for src in args:
                print(f'{opaque_cells(load_source(src)[1]):5d}  {src}')
        else:
            print(__doc__)
            return 2
    except (SourceError, OSError) as e:
        print(f'pixelart: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
