#!/usr/bin/env python3
"""Writes Helv8.font, the small stroke font of the low-resolution chart screens, from
Helv12.font: every point scaled to capitals of 8 pixels (y 0 to 7) and 5/8 of the width,
repeated points of a chain dropped. Run from this folder; the result is reviewed and kept."""

def scale(point):
    x, y = (int(v) for v in point.split(','))
    return f"{int(x * 5 / 8 + 0.5)},{int(y * 7 / 11 + 0.5)}"

out = []
for line in open('Helv12.font'):
    words = line.split()
    if line.startswith('# Helv12'):
        out.append('# Helv8: the stroke font of the low-resolution chart screens (CGA).\n')
        continue
    if line.startswith('# Capitals and digits'):
        out.append('# Capitals and digits stand on y 0 to 7 (7 is the baseline), small letters on y 3 to 7,\n')
        continue
    if line.startswith('# descenders reach y 14'):
        out.append('# descenders reach y 9. A glyph is the code, the character, then chains of points x,y joined\n')
        continue
    if not words or words[0].startswith('#') or words[0] == 'record':
        out.append(line)
        continue
    chains = []
    for chain in words[2:]:
        points = [scale(p) for p in chain.split('-')]
        kept = [points[0]] + [p for a, p in zip(points, points[1:]) if p != a]
        if len(kept) == 1:
            kept.append(kept[0])  # a dot stays a dot
        chains.append('-'.join(kept))
    out.append(' '.join(words[:2] + chains) + '\n')
open('Helv8.font', 'w').write(''.join(out))
