#!/usr/bin/env python3
"""Writes content/textures/lock_on_marker.png, the marker a guided missile draws over a target it
found by itself: four corner brackets and a centre ring in warm red with a dark rim, so it reads on
snow and on sky alike. Anti-aliased by supersampling; only the standard library is used.

    python3 tools/markergen/make_lock_on_marker.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "textures", "lock_on_marker.png")
SIZE = 64
SUPERSAMPLE = 4
FILL = (255, 70, 40)
RIM = (40, 8, 4)
STROKE = 3.0  # the red line's width in pixels
RIM_WIDTH = 1.5  # dark border on each side of the line


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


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


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    strokes = segments()
    rows = [[pixel(x, y, strokes) for x in range(SIZE)] for y in range(SIZE)]
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
