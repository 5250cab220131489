#!/usr/bin/env python3
"""The guns' and gloves' models: every box and cylinder part of the gun templates (and the
hunter's gloves in the player template) gets a bevelled mesh of its own size, with the finish
that suits it (blued or worn steel, walnut, polymer, leather) laid on at a fixed scale.

The templates keep their parts' shapes and sizes as the source: this script adds the "mesh" and
texture of each part and can be run again after a part is moved or resized.
    python3 tools/gungen/make_gun_models.py
The textures themselves are painted by tools/landgen (gun_blued, gun_worn, gun_wood,
gun_polymer, glove_leather).
"""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
MESHES = "meshes/guns"
GUNS = ["gun_pistol", "gun_rifle", "gun_shotgun", "gun_gatling", "gun_grenade", "gun_missile",
        "gun_sniper"]

# Finish: texture, tint, metres one repeat of the texture covers.
FINISHES = {
    "wood": ("textures/gun_wood.png", [1, 1, 1, 1], 0.3),
    "blued": ("textures/gun_blued.png", [1, 1, 1, 1], 0.1),
    "worn": ("textures/gun_worn.png", [1, 1, 1, 1], 0.1),
    "polymer": ("textures/gun_polymer.png", [1, 1, 1, 1], 0.08),
    # Olive drab paint over the polymer's moulding.
    "olive": ("textures/gun_polymer.png", [2.6, 3.0, 1.9, 1], 0.08),
    "leather": ("textures/glove_leather.png", [1, 1, 1, 1], 0.06),
}


# How far each gun's model jumps back (metres) and its muzzle up (degrees) at a shot: the
# heavy-recoiling shotgun and sniper most, the gatling's many small shots least.
KICKS = {"gun_pistol": (0.025, 5), "gun_rifle": (0.02, 2), "gun_shotgun": (0.05, 6),
         "gun_gatling": (0.008, 0.8), "gun_grenade": (0.03, 4), "gun_missile": (0.04, 3),
         "gun_sniper": (0.05, 5)}
# Where the guns that eject throw their casings from, on the model's right side.
PORTS = {"gun_rifle": [0.03, 0.025, 0.08], "gun_gatling": [0.065, 0.02, -0.02],
         "gun_sniper": [0.03, 0.025, 0.1]}


def casing_port(position):
    """The ejection port: spent brass thrown out to the right and up, falling under gravity, a
    few in the air at a time (particles: nothing for a bullet or the aim to strike)."""
    return {"name": "EjectionPort", "id": "ejection_port", "position": position,
            "rotation": [-50, 80, 0], "components": [
                {"type": "ParticleEmitter", "play_on_enable": False, "looping": False,
                 "duration": 0.1, "burst_count": 0, "rate_per_second": 0, "lifetime": 0.8,
                 "start_speed": 1.8, "start_size": 0.045, "end_size": 0.045,
                 "start_colour": [1, 1, 1, 1], "end_colour": [1, 1, 1, 1], "gravity": 1,
                 "shape": "Cone", "cone_angle": 12, "space": "World", "max_particles": 6,
                 "texture": "textures/brass_casing.png"}]}


def add_kick(gun, template):
    """The gun's GunKick, and its ejection port on the model when it has one."""
    template["id"] = "gun"
    model = next(c for c in template["children"] if c.get("id") == "model")
    model["children"] = [c for c in model.get("children", []) if c.get("id") != "ejection_port"]
    kick = {"type": "GunKick", "gun": "#gun/Weapon", "model": "#model",
            "kick_back": KICKS[gun][0], "kick_up": KICKS[gun][1]}
    if gun in PORTS:
        model["children"].append(casing_port(PORTS[gun]))
        kick["casings"] = "#ejection_port/ParticleEmitter"
    template["components"] = [c for c in template["components"] if c["type"] != "GunKick"]
    template["components"].append(kick)


def finish_of(material):
    """The finish a part's first colour (or its finish's texture, on a later run) asks for."""
    tex = material.get("texture")
    if tex:
        tint = material.get("colour")
        for name, (t, c, _) in FINISHES.items():
            if t == tex and (c == tint or tint is None):
                return name
        return None
    c = material.get("colour", [1, 1, 1, 1])
    r, g, b = c[0], c[1], c[2]
    if r > g + 0.1 and r > 0.25:
        return "leather" if r < 0.25 else "wood"
    if g > b + 0.08:
        return "olive"
    if b > r + 0.05:
        return None  # glass
    if r > 0.35:
        return "worn"
    if r > 0.12:
        return "blued"
    return "polymer"


def _r(v):
    return round(v, 5)


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(n)
        self.uvs.append(uv)
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        """Adds a triangle wound clockwise seen from outside (along its vertices' normals)."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        n = [sum(self.normals[k][i] for k in (a, b, c)) for i in range(3)]
        # Left-handed: clockwise seen from outside means the right-handed cross points inward.
        if sum(cross[i] * n[i] for i in range(3)) > 0:
            b, c = c, b
        self.indices += [a, b, c]

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def append(self, other, offset, pitch_deg=0):
        """Adds `other` turned `pitch_deg` about x (positive tips +z down) and moved by `offset`."""
        c, s_ = math.cos(math.radians(pitch_deg)), math.sin(math.radians(pitch_deg))

        def turn(v):
            return [v[0], v[1] * c - v[2] * s_, v[1] * s_ + v[2] * c]
        base = len(self.positions)
        for p, n, uv in zip(other.positions, other.normals, other.uvs):
            q = turn(p)
            self.vertex([q[i] + offset[i] for i in range(3)], turn(n), uv)
        self.indices += [base + i for i in other.indices]

    def to_json(self, scale):
        """Positions divided by the part's scale (the object keeps its scale), normals taken
        into the same space, so the drawn part is exactly the bevelled one."""
        pos, nor = [], []
        for p, n in zip(self.positions, self.normals):
            pos += [_r(p[i] / scale[i]) for i in range(3)]
            m = [n[i] * scale[i] for i in range(3)]
            length = math.sqrt(sum(x * x for x in m)) or 1
            nor += [_r(x / length) for x in m]
        uvs = [_r(x) for uv in self.uvs for x in uv]
        return {"positions": pos, "normals": nor, "uvs": uvs, "indices": self.indices}


def _normalised(v):
    length = math.sqrt(sum(x * x for x in v)) or 1
    return [x / length for x in v]


def bevelled_box(size, tile):
    """A box of `size` metres with its edges and corners bevelled over a fifth of its smallest
    side, two steps round each edge."""
    h = [s / 2 for s in size]
    bevel = min(size) * 0.2
    inner = [x - bevel for x in h]
    # Grid lines across each axis: the flat, and two steps over the bevel at each end.
    def line(axis):
        lo = [-(inner[axis] + bevel * (1 - t)) for t in (0, 1 - math.cos(math.radians(45)), 1)]
        return lo + [-x for x in reversed(lo)]

    mesh = Mesh()
    for axis in range(3):
        for sign in (-1, 1):
            a, b = (axis + 1) % 3, (axis + 2) % 3
            la, lb = line(a), line(b)
            grid = []
            for i, ca in enumerate(la):
                row = []
                for j, cb in enumerate(lb):
                    p = [0, 0, 0]
                    p[axis], p[a], p[b] = sign * h[axis], ca, cb
                    clamped = [max(-inner[k], min(inner[k], p[k])) for k in range(3)]
                    n = _normalised([p[k] - clamped[k] for k in range(3)])
                    q = [clamped[k] + n[k] * bevel for k in range(3)]
                    row.append(mesh.vertex(q, n, [q[a] / tile, q[b] / tile]))
                grid.append(row)
            for i in range(len(la) - 1):
                for j in range(len(lb) - 1):
                    mesh.quad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1])
    return mesh


def bevelled_cylinder(size, tile, sides=18):
    """A cylinder along y, `size` = (width, height, depth) metres, its rims bevelled."""
    rx, hy, rz = size[0] / 2, size[1] / 2, size[2] / 2
    bevel = min(rx, rz, hy) * 0.3
    # Profile: (radius scale from the rim, y, normal radial part, normal y part).
    profile = [(0, -hy, 0, -1), (1 - bevel / min(rx, rz), -hy, 0, -1),
               (1 - bevel / min(rx, rz) * 0.3, -hy + bevel * 0.3, 0.7, -0.7),
               (1, -hy + bevel, 1, 0), (1, hy - bevel, 1, 0),
               (1 - bevel / min(rx, rz) * 0.3, hy - bevel * 0.3, 0.7, 0.7),
               (1 - bevel / min(rx, rz), hy, 0, 1), (0, hy, 0, 1)]
    mesh = Mesh()
    rings = []
    circumference = math.pi * (rx + rz)
    for k, (f, y, nr, ny) in enumerate(profile):
        ring = []
        for s in range(sides + 1):
            t = 2 * math.pi * s / sides
            x, z = math.cos(t) * rx * f, math.sin(t) * rz * f
            n = _normalised([math.cos(t) * nr / max(rx, 1e-6) * rx, ny, math.sin(t) * nr])
            if ny != 0 and nr == 0:
                uv = [x / tile, z / tile]  # caps: laid flat
            else:
                uv = [s / sides * circumference / tile, y / tile]
            ring.append(mesh.vertex([x, y, z], n, uv))
        rings.append(ring)
    for k in range(len(rings) - 1):
        if profile[k][0] == 0 and profile[k + 1][0] == 0:
            continue
        # Cap and side rings meet at a hard edge: only join rings of the same surface kind.
        for s in range(sides):
            a, b = rings[k][s], rings[k][s + 1]
            c, d = rings[k + 1][s + 1], rings[k + 1][s]
            if profile[k][0] == 0:
                mesh.triangle(a, c, d)
            elif profile[k + 1][0] == 0:
                mesh.triangle(a, b, c)
            else:
                mesh.quad(a, b, c, d)
    return mesh


def _file_name(owner, path):
    return f"{owner}_{'_'.join(path)}".lower()


def dress(obj, owner, path, written):
    """Gives each box and cylinder part under `obj` its bevelled mesh and finish."""
    name = obj.get("name", "")
    here = path + [name] if name else path
    scale = obj.get("scale", [1, 1, 1])
    for c in obj.get("components", []):
        if c.get("type") != "MeshRenderer" or c.get("shape") not in ("Box", "Cylinder"):
            continue
        material = c.setdefault("material", {})
        finish = finish_of(material)
        tile = FINISHES[finish][2] if finish else 0.1
        if c["shape"] == "Box":
            mesh = bevelled_box(scale, tile)
            to_unit = scale
        else:
            mesh = bevelled_cylinder([scale[0], 2 * scale[1], scale[2]], tile)
            to_unit = scale  # the primitive is 2 high: y / sy lands in [-1, 1]
        rel = f"{MESHES}/{_file_name(owner, here)}.json"
        written[rel] = mesh.to_json(to_unit)
        c["mesh"] = rel
        if finish:
            material["texture"], material["colour"] = FINISHES[finish][0], FINISHES[finish][1]
    for child in obj.get("children", []):
        dress(child, owner, here, written)


def glove(thumb_side):
    """A gloved hand closed round a grip, in metres, the arm along +z: the back of the hand, four
    fingers of two joints curled down in front of it, and the thumb along the `thumb_side` (+1
    right, -1 left)."""
    tile = FINISHES["leather"][2]
    hand = Mesh()
    hand.append(bevelled_box([0.085, 0.035, 0.09], tile), [0, 0.01, 0])
    for k in range(4):
        x = (k - 1.5) * 0.021
        length = 0.045 - abs(k - 1.2) * 0.006
        hand.append(bevelled_box([0.019, 0.02, length], tile), [x, 0.004, 0.045 + length / 2 - 0.004],
                    20)
        hand.append(bevelled_box([0.018, 0.019, 0.04], tile),
                    [x, -0.028, 0.045 + length - 0.006], 80)
    hand.append(bevelled_box([0.022, 0.022, 0.05], tile), [thumb_side * 0.05, -0.005, 0.02], -10)
    # The cuff over the sleeve's end.
    hand.append(bevelled_cylinder([0.1, 0.04, 0.09], tile, 14), [0, 0.005, -0.05], 90)
    return hand


def dress_gloves(written):
    """The player's two gloves (spheres of the size of a hand) become gloved hands."""
    path = os.path.join(CONTENT, "templates", "player.json")
    with open(path) as f:
        player = json.load(f)

    def walk(obj, side):
        name = obj.get("name", "")
        side = {"LeftArm": "left", "RightArm": "right"}.get(name, side)
        if name == "Glove" and side:
            rel = f"{MESHES}/glove_{side}.json"
            written[rel] = glove(1 if side == "left" else -1).to_json(obj["scale"])
            for c in obj.get("components", []):
                if c.get("type") == "MeshRenderer":
                    c["mesh"] = rel
                    c["material"] = {"texture": FINISHES["leather"][0],
                                     "colour": FINISHES["leather"][1]}
        for child in obj.get("children", []):
            walk(child, side)
    walk(player, None)
    write_json(path, player)


def write_json(path, data, compact=False):
    with open(path, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=2)
        f.write("\n")


def main():
    written = {}
    for gun in GUNS:
        path = os.path.join(CONTENT, "templates", gun + ".json")
        with open(path) as f:
            template = json.load(f)
        dress(template, gun, [], written)
        add_kick(gun, template)
        write_json(path, template)
    dress_gloves(written)
    os.makedirs(os.path.join(CONTENT, MESHES), exist_ok=True)
    for rel, mesh in written.items():
        write_json(os.path.join(CONTENT, rel), mesh, compact=True)
    print(f"wrote {len(written)} part meshes under content/{MESHES}")


if __name__ == "__main__":
    main()
