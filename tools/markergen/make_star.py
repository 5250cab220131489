#!/usr/bin/env python3
"""Writes content/textures/star.png, the rating star of the reward screen and the mission lists: a
five-pointed star, white with a thin dark rim, so the screen can tint it gold when it is earned and
slate when it is not. Anti-aliased by supersampling; only the standard library is used.

    python3 tools/markergen/make_star.py
"""

import math

from marker_png import dist_to_segment, write_texture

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
    return min(dist_to_segment(px, py, ax, ay, bx, by)
               for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]))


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
    write_texture("star.png", SIZE, lambda x, y: pixel(x, y, poly))


if __name__ == "__main__":
    main()
