#!/usr/bin/env python3
"""Writes content/textures/lock_on_marker.png, the marker a guided missile draws over a target it
found by itself: four corner brackets and a centre ring in warm red with a dark rim, so it reads on
snow and on sky alike. Anti-aliased by supersampling; only the standard library is used.

    python3 tools/markergen/make_lock_on_marker.py
"""

import math

from marker_png import dist_to_segment, write_texture

SIZE = 64
SUPERSAMPLE = 4
FILL = (255, 70, 40)
RIM = (40, 8, 4)
STROKE = 3.0  # the red line's width in pixels
RIM_WIDTH = 1.5  # dark border on each side of the line


def segments():
    """The bracket strokes, in pixels from the top-left."""
    m, arm = 6.0, 16.0
    lo, hi = m, SIZE - m
    out = []
    for cx, sx in ((lo, 1), (hi, -1)):
        for cy, sy in ((lo, 1), (hi, -1)):
            out.append((cx, cy, cx + sx * arm, cy))
            out.append((cx, cy, cx, cy + sy * arm))
    return out


def distance(px, py, strokes):
    d = min(dist_to_segment(px, py, *s) for s in strokes)
    ring = abs(math.hypot(px - SIZE / 2, py - SIZE / 2) - 7.0)
    return min(d, ring)


def pixel(x, y, strokes):
    fill = rim = 0
    n = SUPERSAMPLE
    for i in range(n):
        for j in range(n):
            d = distance(x + (i + 0.5) / n, y + (j + 0.5) / n, strokes)
            if d <= STROKE / 2:
                fill += 1
            elif d <= STROKE / 2 + RIM_WIDTH:
                rim += 1
    total = n * n
    alpha = (fill + rim) / total
    if alpha == 0:
        return (0, 0, 0, 0)
    share = fill / (fill + rim)
    colour = [round(f * share + r * (1 - share)) for f, r in zip(FILL, RIM)]
    return (*colour, round(alpha * 255))


def main():
    strokes = segments()
    write_texture("lock_on_marker.png", SIZE, lambda x, y: pixel(x, y, strokes))


if __name__ == "__main__":
    main()
