"""What the marker generators share: the repository's texture folder, an RGBA PNG writer, the
distance to a stroke, and the loop that samples a square image pixel by pixel and writes it.
Only the standard library is used."""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TEXTURES = os.path.join(ROOT, "content", "textures")


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def write_texture(name, size, pixel):
    """Writes content/textures/<name>, a size x size image whose pixel (x, y) is pixel(x, y), an
    (r, g, b, a) tuple."""
    out = os.path.join(TEXTURES, name)
    rows = [[pixel(x, y) for x in range(size)] for y in range(size)]
    with open(out, "wb") as f:
        f.write(png(size, size, rows))
    print("wrote", os.path.relpath(out, ROOT))
