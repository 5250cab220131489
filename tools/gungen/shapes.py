"""The shapes guns and gloves are made of, in metres: bevelled boxes, side profiles pressed out to a
width (stocks, frames, grips, trigger guards), and lathed round parts along +z (barrels, scope
tubes and bells, rings, knobs, finger joints). Every shape keeps its texture coordinates in metres;
a mesh is divided by its finish's tile when it is written.

Axes are the game's: left-handed, y up, +z forward (the muzzle's way), +x right. A turn is Euler
degrees (x, y, z) applied z first, then x, then y, as the runtime applies them.
"""

import math


def _sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def _dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def normalised(v):
    length = math.sqrt(sum(x * x for x in v)) or 1
    return [x / length for x in v]


def turn_matrix(euler):
    """Rows of the matrix of Euler degrees (x, y, z): y(x(z(v)))."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), \
        math.sin(z)
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(ry, mul(rx, rz))


def apply(m, v):
    return [_dot(m[i], v) for i in range(3)]


def euler_of(forward, right):
    """The Euler degrees of the turn that takes +z to `forward` and +x as near `right` as it goes
    at right angles to it."""
    f = normalised(forward)
    pitch = -math.degrees(math.asin(max(-1, min(1, f[1]))))
    yaw = math.degrees(math.atan2(f[0], f[2]))
    m = turn_matrix([pitch, yaw, 0])
    r0 = [m[i][0] for i in range(3)]
    u0 = [m[i][1] for i in range(3)]
    return [round(pitch, 3), round(yaw, 3),
            round(math.degrees(math.atan2(_dot(right, u0), _dot(right, r0))), 3)]


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(list(p))
        self.normals.append(list(n))
        self.uvs.append(list(uv))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        """Adds a triangle wound clockwise seen from outside (along its vertices' normals)."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        cross = _cross(_sub(pb, pa), _sub(pc, pa))
        n = [sum(self.normals[k][i] for k in (a, b, c)) for i in range(3)]
        # Clockwise seen from outside in the left-handed frame: cross(b - a, c - a) points out,
        # as the runtime's own shapes are wound (the renderer culls the other faces).
        if _dot(cross, n) < 0:
            b, c = c, b
        self.indices += [a, b, c]

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def add(self, other, at=(0, 0, 0), turn=(0, 0, 0), scale=(1, 1, 1)):
        """Adds `other` scaled, then turned, then moved to `at`; returns self."""
        m = turn_matrix(turn)
        base = len(self.positions)
        for p, n, uv in zip(other.positions, other.normals, other.uvs):
            q = apply(m, [p[i] * scale[i] for i in range(3)])
            k = apply(m, normalised([n[i] / scale[i] for i in range(3)]))
            self.vertex([q[i] + at[i] for i in range(3)], k, uv)
        self.indices += [base + i for i in other.indices]
        return self

    def triangles(self):
        return len(self.indices) // 3

    def to_json(self, tile):
        r = lambda v: round(v, 5)  # noqa: E731
        return {"positions": [r(x) for p in self.positions for x in p],
                "normals": [r(x) for n in self.normals for x in normalised(n)],
                "uvs": [r(x / tile) for uv in self.uvs for x in uv], "indices": self.indices}


def box(size, bevel=None):
    """A box of `size`, centred, its edges and corners rounded over `bevel` (a fifth of its
    smallest side by default)."""
    h = [s / 2 for s in size]
    bevel = min(size) * 0.2 if bevel is None else min(bevel, min(h) * 0.95)
    inner = [x - bevel for x in h]

    # Small parts round their edges in one step, larger ones in two.
    steps = (0, 1 - math.cos(math.radians(45)), 1) if bevel >= 0.003 else (0, 1)

    def line(axis):
        lo = [-(inner[axis] + bevel * (1 - t)) for t in steps]
        return lo + [-x for x in reversed(lo)]

    mesh = Mesh()
    for axis in range(3):
        for sign in (-1, 1):
            a, b = (axis + 1) % 3, (axis + 2) % 3
            la, lb = line(a), line(b)
            grid = []
            for ca in la:
                row = []
                for cb in lb:
                    p = [0, 0, 0]
                    p[axis], p[a], p[b] = sign * h[axis], ca, cb
                    clamped = [max(-inner[k], min(inner[k], p[k])) for k in range(3)]
                    n = normalised(_sub(p, clamped))
                    q = [clamped[k] + n[k] * bevel for k in range(3)]
                    row.append(mesh.vertex(q, n, [q[a], q[b]]))
                grid.append(row)
            for i in range(len(la) - 1):
                for j in range(len(lb) - 1):
                    mesh.quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1])
    return mesh


def lathe(profile, sides):
    """Turns a profile about the z axis: `profile` is a list of (radius, z, normal radius part,
    normal z part), from back to front. A point of radius 0 closes the surface there; two
    neighbours with different normals are a hard edge (give the point twice)."""
    mesh = Mesh()
    rings = []
    for r, z, nr, nz in profile:
        ring = []
        for s in range(sides + 1):
            t = 2 * math.pi * s / sides
            c, sn = math.cos(t), math.sin(t)
            n = normalised([c * nr, sn * nr, nz])
            uv = [s / sides * 2 * math.pi * max(r, 0.004), z] if nz * nz < 0.5 else [c * r, sn * r]
            ring.append(mesh.vertex([c * r, sn * r, z], n, uv))
        rings.append(ring)
    for k in range(len(rings) - 1):
        (r0, z0, *_), (r1, z1, *_) = profile[k], profile[k + 1]
        if (r0 == 0 and r1 == 0) or (r0 == r1 and z0 == z1):
            continue
        for s in range(sides):
            a, b = rings[k][s], rings[k][s + 1]
            c, d = rings[k + 1][s + 1], rings[k + 1][s]
            if r0 == 0:
                mesh.triangle(a, c, d)
            elif r1 == 0:
                mesh.triangle(a, b, c)
            else:
                mesh.quad(a, b, c, d)
    return mesh


def cylinder(radius, z0, z1, sides=16, bevel=None, bore=0.0, front_radius=None):
    """A round bar from z0 to z1 along +z, its rims rounded over `bevel`; a `bore` hollows its
    front end to that radius (a muzzle), and `front_radius` tapers it."""
    rf = radius if front_radius is None else front_radius
    b = min(radius, rf, (z1 - z0) / 2) * 0.3 if bevel is None else bevel
    k = math.cos(math.radians(45))
    p = [(0, z0, 0, -1), (radius - b, z0, 0, -1),
         (radius - b * (1 - k), z0 + b * (1 - k), k, -k), (radius, z0 + b, 1, 0),
         (rf, z1 - b, 1, 0), (rf - b * (1 - k), z1 - b * (1 - k), k, k), (rf - b, z1, 0, 1)]
    if bore > 0:
        depth = min(3 * bore, (z1 - z0) * 0.8)
        p += [(bore, z1, 0, 1), (bore, z1, -1, 0), (bore, z1 - depth, -1, 0),
              (bore, z1 - depth, 0, 1), (0, z1 - depth, 0, 1)]
    else:
        p.append((0, z1, 0, 1))
    return lathe(p, sides)


def ball(radius, sides=12, rings=6):
    """A sphere about the origin."""
    p = []
    for i in range(rings + 1):
        a = math.pi * i / rings
        p.append((radius * math.sin(a), -radius * math.cos(a), math.sin(a), -math.cos(a)))
    p[0], p[-1] = (0, -radius, 0, -1), (0, radius, 0, 1)
    return lathe(p, sides)


def capsule(radius, length, sides=10, cap_rings=3):
    """A bar of `length` along +z from 0, with half-ball ends of `radius` inside that length."""
    p = []
    for i in range(cap_rings + 1):
        a = math.pi / 2 * i / cap_rings
        p.append((radius * math.sin(a), radius * (1 - math.cos(a)), math.sin(a), -math.cos(a)))
    for i in range(cap_rings + 1):
        a = math.pi / 2 + math.pi / 2 * i / cap_rings
        p.append((radius * math.sin(a), length - radius + -radius * math.cos(a), math.sin(a),
                  -math.cos(a)))
    p[0], p[-1] = (0, 0, 0, -1), (0, length, 0, 1)
    return lathe(p, sides)


def rounded(points, radius, steps=3):
    """A closed outline (z, y) with each corner replaced by an arc of up to `radius`."""
    out = []
    n = len(points)
    for i in range(n):
        prev, here, nxt = points[i - 1], points[i], points[(i + 1) % n]
        la, lb = math.dist(prev, here), math.dist(nxt, here)
        if la < 1e-9 or lb < 1e-9:
            continue
        a = [(prev[0] - here[0]) / la, (prev[1] - here[1]) / la]
        b = [(nxt[0] - here[0]) / lb, (nxt[1] - here[1]) / lb]
        half = math.acos(max(-1, min(1, a[0] * b[0] + a[1] * b[1]))) / 2
        if half < 1e-3 or half > math.pi / 2 - 1e-3:
            out.append(here)
            continue
        cut = min(radius / math.tan(half), la * 0.45, lb * 0.45)
        r = cut * math.tan(half)
        start = [here[0] + a[0] * cut, here[1] + a[1] * cut]
        end = [here[0] + b[0] * cut, here[1] + b[1] * cut]
        bis = normalised([a[0] + b[0], a[1] + b[1], 0])
        centre = [here[0] + bis[0] * r / math.sin(half), here[1] + bis[1] * r / math.sin(half)]
        a0 = math.atan2(start[1] - centre[1], start[0] - centre[0])
        a1 = math.atan2(end[1] - centre[1], end[0] - centre[0])
        sweep = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        for k in range(steps + 1):
            t = a0 + sweep * k / steps
            out.append((centre[0] + r * math.cos(t), centre[1] + r * math.sin(t)))
    return out


def _area(poly):
    return sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1]
               for i in range(len(poly))) / 2


def _inside(p, a, b, c):
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
    return side(a, b, p) > 0 and side(b, c, p) > 0 and side(c, a, p) > 0


def _ears(poly):
    """Triangles (index triples) that fill a simple counter-clockwise outline."""
    left = list(range(len(poly)))
    out = []
    guard = 0
    while len(left) > 3 and guard < 10000:
        guard += 1
        for k in range(len(left)):
            i, j, m = left[k - 1], left[k], left[(k + 1) % len(left)]
            a, b, c = poly[i], poly[j], poly[m]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-12:
                continue
            if any(_inside(poly[q], a, b, c) for q in left if q not in (i, j, m)):
                continue
            out.append((i, j, m))
            left.pop(k)
            break
        else:
            break
    if len(left) == 3:
        out.append(tuple(left))
    return out


def extrude(outline, width, bevel=None, corner=0.004, steps=2):
    """A side profile pressed out across x: `outline` is a closed list of (z, y) points (a stock,
    a frame, a grip seen from the side), its corners rounded by `corner`, its faces' edges by
    `bevel` (a quarter of the width by default), each corner in `steps`. Centred on x = 0."""
    poly = rounded(outline, corner, steps) if corner > 0 else list(outline)
    if _area(poly) < 0:
        poly.reverse()
    n = len(poly)
    b = width * 0.25 if bevel is None else bevel
    normals = []
    for i in range(n):
        (z0, y0), (z2, y2) = poly[i - 1], poly[(i + 1) % n]
        # Counter-clockwise in (z, y): the outward normal is the edge turned clockwise.
        normals.append(normalised([y2 - y0, -(z2 - z0), 0]))
    inset = [(poly[i][0] - normals[i][0] * b, poly[i][1] - normals[i][1] * b) for i in range(n)]
    mesh = Mesh()
    hw = width / 2
    # Bands across x, each (x, how far in from the outline, normal's x part, its outline part):
    # the rim at each face, halfway round the bevel, and the outline a bevel in from each face.
    bands = []
    for a in (22.5, 45, 90):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        bands.append((-hw + b * (1 - c) if a < 90 else -hw + b, b * (1 - s), -c, s))
    bands[0] = (-hw, b, bands[0][2], bands[0][3])
    bands += [(-x, inward, -nx, nn) for x, inward, nx, nn in reversed(bands)]
    length = [0.0]
    for i in range(1, n + 1):
        length.append(length[-1] + math.dist(poly[i - 1], poly[i % n]))
    rings = []
    for x, inward, nx, nn in bands:
        ring = []
        for i in range(n + 1):
            j = i % n
            z, y = poly[j][0] - normals[j][0] * inward, poly[j][1] - normals[j][1] * inward
            nrm = [nx, normals[j][1] * nn, normals[j][0] * nn]
            ring.append(mesh.vertex([x, y, z], nrm, [length[i], x]))
        rings.append(ring)
    for r in range(len(rings) - 1):
        for i in range(n):
            mesh.quad(rings[r][i], rings[r][i + 1], rings[r + 1][i + 1], rings[r + 1][i])
    # The faces take the outline's triangles: a tight corner can fold the inset rim over itself.
    ears = _ears(poly)
    for x, sign in ((-hw, -1), (hw, 1)):
        cap = [mesh.vertex([x, p[1], p[0]], [sign, 0, 0], [p[0], p[1]]) for p in inset]
        for i, j, m in ears:
            mesh.triangle(cap[i], cap[j], cap[m])
    return mesh


def disc(radius, z, facing, sides=16):
    """A flat round face at z, facing +z (`facing` 1) or -z (-1): a lens."""
    return lathe([(0, z, 0, facing), (radius, z, 0, facing)], sides)


def ribbed(radius, depth, z0, z1, ribs, sides=14):
    """A round grip from z0 to z1 with `ribs` grooves cut `depth` round it (a pump's
    fore-end), its ends closed."""
    p = [(0, z0, 0, -1), (radius - depth, z0, 0, -1)]
    pitch = (z1 - z0) / ribs
    for k in range(ribs):
        z = z0 + k * pitch
        p += [(radius - depth, z + pitch * 0.15, 1, 0), (radius, z + pitch * 0.3, 1, 0),
              (radius, z + pitch * 0.7, 1, 0), (radius - depth, z + pitch * 0.85, 1, 0)]
    p += [(radius - depth, z1, 0, 1), (0, z1, 0, 1)]
    return lathe(p, sides)
