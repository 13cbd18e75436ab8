#!/usr/bin/env python3
"""Drafts the level pictures' text sources from the sketches.

    draft.py [NAME...]      write content/levels/src/<list>/<name>.txt for every
                            sketch (or only the named ones) and print cell counts

The sketches in sketches/ describe each picture with the shape kit of
draw.py; the text sources they write are what pixelart.py turns into PNGs.
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SRC = os.path.join(ROOT, 'content', 'levels', 'src')


def all_sketches():
    out = []
    for f in sorted(os.listdir(os.path.join(HERE, 'sketches'))):
        if f.endswith('.py') and not f.startswith('_'):
            mod = importlib.import_module('sketches.' + f[:-3])
            out.extend(mod.PICTURES)
    return out


def main(names):
    for lst, name, fn in all_sketches():
        if names and name not in names:
            continue
        pic = fn()
        pic.save(os.path.join(SRC, lst, name + '.txt'))
        print(f'{pic.count():5d}  {lst}/{name}')


if __name__ == '__main__':
    main(sys.argv[1:])
