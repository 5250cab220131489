#!/usr/bin/env python3
"""Writes content/textures/star.png, the rating star of the reward screen and the mission lists: a
five-pointed star, white with a thin dark rim, so the screen can tint it gold when it is earned and
slate when it is not. Anti-aliased by supersampling; only the standard library is used.

    python3 tools/markergen/make_star.py
"""

import math
import os

from make_lock_on_marker import png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "textures", "star.png")
SIZE = 64
SUPERSAMPLE = 4
RIM_WIDTH = 2.0


def star_points():
    c, outer, inner = SIZE / 2, SIZE / 2 - 3, (SIZE / 2 - 3) * 0.45
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        pts.append((c + r * math.cos(a), c + 2 + r * math.sin(a)))
    return pts


def inside(px, py, poly):
    hit = False
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def edge_distance(px, py, poly):
    best = 1e9
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(px - (ax + t * dx), py - (ay + t * dy)))
    return best


def pixel(x, y, poly):
    fill = rim = 0
    for i in range(SUPERSAMPLE):
        for j in range(SUPERSAMPLE):
            sx, sy = x + (i + 0.5) / SUPERSAMPLE, y + (j + 0.5) / SUPERSAMPLE
            if not inside(sx, sy, poly):
                continue
            if edge_distance(sx, sy, poly) < RIM_WIDTH:
                rim += 1
            else:
                fill += 1
    total = SUPERSAMPLE * SUPERSAMPLE
    if fill + rim == 0:
        return (0, 0, 0, 0)
    grey = round(255 * fill / (fill + rim) + 60 * rim / (fill + rim))
    return (grey, grey, grey, round(255 * (fill + rim) / total))


def main():
    poly = star_points()
    rows = [[pixel(x, y, poly) for x in range(SIZE)] for y in range(SIZE)]
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
