#!/usr/bin/env python3
"""Writes what the mission scenes' land is built from: the horizon height maps round both valleys
(content/world/) and the templates of the scenery and the camp (content/templates/): spruce,
birch, rock, cabin, tent, fence, camp and the debris each protected part breaks into.

Run it after the valleys change, then make_mission_scenes.py:
    python3 tools/scenegen/make_world.py
Everything is built from primitive shapes; same shape and material are drawn instanced, so each
tree and rock keeps to a few parts.
"""

import json
import math
import os

import world

TEMPLATES = os.path.join(world.CONTENT, "templates")

BARK = [0.55, 0.47, 0.40, 1]
NEEDLES = [0.30, 0.42, 0.34, 1]
FROSTED = [0.52, 0.62, 0.58, 1]
LOGS = [0.82, 0.66, 0.50, 1]
PLANK = [0.46, 0.36, 0.27, 1]
STONE = [0.46, 0.45, 0.46, 1]
CANVAS = [0.88, 0.82, 0.66, 1]
# What a bullet striking the part sounds like (the ground and anything unmarked is snow).
WOOD = {"type": "Surface", "kind": "wood"}
ROCK = {"type": "Surface", "kind": "rock"}


def material(colour, texture=None, **flags):
    m = {"colour": colour}
    if texture:
        m["texture"] = "textures/" + texture + ".png"
    m.update(flags)
    return m


def part(name, shape, position, scale, colour, texture=None, rotation=None, shadows=True,
         **flags):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "shape": shape,
                         "material": material(colour, texture, **flags)}]}
    if not shadows:
        o["components"][0]["cast_shadows"] = False
    if rotation:
        o["rotation"] = rotation
    return o


def spruce():
    # A bark trunk sunk 0.6 m and three tiers of needles, the top one frosted with snow.
    tiers = [("Lower", 1.2, 5.2, 5.6), ("Middle", 4.0, 3.8, 4.6), ("Top", 6.6, 2.4, 4.4)]
    parts = [part("Trunk", "Cylinder", [0, 1.4, 0], [0.42, 2.0, 0.42], BARK, "bark_spruce")]
    for k, (name, base, width, height) in enumerate(tiers):
        colour = FROSTED if k == 2 else NEEDLES
        parts.append(part(name, "Cone", [0, base + height / 2, 0], [width, height, width], colour,
                          "spruce_needles"))
    return {"name": "Spruce", "components": [
        {"type": "CapsuleCollider", "radius": 0.3, "height": 7.5, "center": [0, 3.15, 0]}, WOOD],
        "children": parts}


def birch():
    # A white trunk with bare limbs fanning out above it: a birch in winter. It casts no shadow:
    # trunk and limbs are no wider than two texels of the sun's shadow map, and their long
    # shadows under a low sun broke into rows of dashes across the snow.
    bark = [0.92, 0.92, 0.90, 1]
    limbs = [("LimbNorth", 4.6, 10, 30, 3.4), ("LimbEast", 5.4, 130, 34, 3.0),
             ("LimbWest", 6.2, 250, 26, 2.6), ("Leader", 7.0, 60, 8, 2.4)]
    parts = [part("Trunk", "Cylinder", [0, 3.4, 0], [0.26, 4.0, 0.26], bark, "bark_birch",
                  shadows=False)]
    for name, height, turn, tilt, length in limbs:
        # The cylinder turns about its middle: tilt it off the vertical, turn it about the trunk,
        # and set its middle half its length out along the way it now points.
        t, y = math.radians(tilt), math.radians(turn)
        way = (-math.sin(t) * math.cos(y), math.cos(t), math.sin(t) * math.sin(y))
        middle = [round(w * length / 2 + o, 3) for w, o in zip(way, (0, height, 0))]
        parts.append(part(name, "Cylinder", middle, [0.11, length / 2, 0.11], bark, "bark_birch",
                          rotation=[0, turn, tilt], shadows=False))
    return {"name": "Birch", "components": [
        {"type": "CapsuleCollider", "radius": 0.2, "height": 8.0, "center": [0, 3.4, 0]}, WOOD],
        "children": parts}


BOULDER_MESH = "world/boulder.json"


def boulder_mesh():
    """A low-polygon ball of diameter 1 (an icosahedron split once: 80 faces) for rocks, which the
    valleys hold by the hundred: the built-in sphere's 720 faces made them most of a frame."""
    t = (1 + 5 ** 0.5) / 2
    verts = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
             (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    unit = lambda v: tuple(c / sum(x * x for x in v) ** 0.5 for c in v)
    verts = [unit(v) for v in verts]
    middle = {}

    def mid(a, b):
        key = (min(a, b), max(a, b))
        if key not in middle:
            verts.append(unit(tuple((verts[a][i] + verts[b][i]) / 2 for i in range(3))))
            middle[key] = len(verts) - 1
        return middle[key]

    split = []
    for a, b, c in faces:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        split += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]

    def outward(f):  # the runtime's winding: cross(b - a, c - a) points out of the surface
        a, b, c = (verts[i] for i in f)
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        return sum(n[i] * a[i] for i in range(3)) > 0

    indices = []
    for f in split:
        indices += list(f) if outward(f) else [f[0], f[2], f[1]]
    positions, normals, uvs = [], [], []
    for v in verts:
        positions += [round(c * 0.5, 5) for c in v]
        normals += [round(c, 5) for c in v]
        uvs += [round(0.5 + math.atan2(v[0], v[2]) / (2 * math.pi), 5), round(0.5 - math.asin(v[1]) / math.pi, 5)]
    return {"positions": positions, "normals": normals, "uvs": uvs, "indices": indices}


def mesh_part(name, mesh, position, scale, colour, texture=None):
    o = part(name, "Sphere", position, scale, colour, texture)
    o["components"][0]["mesh"] = mesh
    return o


def rock():
    # A squat boulder with a cap of snow, sunk into the slope it lies on.
    return {"name": "Rock", "components": [
        {"type": "BoxCollider", "size": [2.0, 1.3, 1.6], "center": [0, 0.3, 0]}, ROCK],
        "children": [
            mesh_part("Stone", BOULDER_MESH, [0, 0.25, 0], [2.3, 1.5, 1.9], STONE, "rock"),
            mesh_part("Snow", BOULDER_MESH, [0.1, 0.78, -0.05], [1.7, 0.55, 1.4], world.SNOW,
                      "snow")]}


def protected(name, hp, debris, collider, children):
    """A part of the camp whose loss fails the mission: tagged "Dirt" for the predators' Attack,
    with its collider on the root so that both rays and contacts find the Failed receiver."""
    return {"name": name, "tag": "Dirt", "components": [
        dict({"type": "BoxCollider"}, **collider),
        {"type": "Failed", "HP": hp, "destroyEffect": "@" + debris}, WOOD], "children": children}


def smoke(name, position, rate, size, lifetime):
    return {"name": name, "position": position, "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleEmitter", "rate_per_second": rate, "lifetime": lifetime,
         "start_speed": 0.9, "start_size": size, "end_size": size * 3.5,
         "start_colour": [0.72, 0.72, 0.74, 0.45], "end_colour": [0.8, 0.8, 0.82, 0],
         "gravity": -0.01, "cone_angle": 12, "max_particles": int(rate * lifetime) + 4,
         "texture": "textures/smoke_puff.png"}]}


def cabin():
    # Log walls, a log gable under a snowed roof, a door, a lit window and a smoking chimney;
    # the front (door) faces +z.
    return protected("Cabin", 500, "cabin_debris",
                     {"size": [5.4, 5.0, 4.6], "center": [0, 2.0, 0]}, [
        part("Walls", "Box", [0, 0.9, 0], [5.0, 2.8, 4.0], LOGS, "wood_logs"),
        part("Gable", "Box", [0, 2.3, 0], [3.54, 3.54, 4.0], LOGS, "wood_logs", rotation=[0, 0, 45]),
        part("RoofLeft", "Box", [-1.33, 3.63, 0], [3.9, 0.18, 4.7], world.SNOW, "snow",
             rotation=[0, 0, 45]),
        part("RoofRight", "Box", [1.33, 3.63, 0], [3.9, 0.18, 4.7], world.SNOW, "snow",
             rotation=[0, 0, -45]),
        part("Door", "Box", [-0.9, 0.45, 2.03], [1.0, 1.9, 0.1], PLANK),
        part("Window", "Box", [1.3, 1.15, 2.03], [0.9, 0.65, 0.08], [1.0, 0.80, 0.45, 1], lit=False),
        part("Chimney", "Box", [1.1, 4.2, -0.9], [0.55, 1.8, 0.55], STONE, "rock"),
        smoke("ChimneySmoke", [1.1, 5.2, -0.9], 3, 0.5, 6)])


def tent():
    # A ridge tent: a box on its edge, half in the ground, with a dark door and a pole.
    return protected("Tent", 200, "tent_debris", {"size": [3.0, 1.7, 3.3], "center": [0, 0.75, 0]}, [
        part("Canvas", "Box", [0, -0.2, 0], [2.4, 2.4, 3.2], CANVAS, "canvas", rotation=[0, 0, 45]),
        part("Door", "Box", [0, -0.1, 1.61], [1.3, 1.3, 0.04], [0.30, 0.26, 0.20, 1],
             rotation=[0, 0, 45]),
        part("Pole", "Cylinder", [0, 1.55, 1.62], [0.05, 0.2, 0.05], PLANK)])


def fence():
    # Three posts and two rails, 4 m of it.
    posts = [part(f"Post{k + 1}", "Cylinder", [x, 0.5, 0], [0.16, 0.75, 0.16], PLANK)
             for k, x in enumerate((-2.0, 0.0, 2.0))]
    rails = [part(f"Rail{k + 1}", "Box", [0, y, 0], [4.3, 0.14, 0.08], PLANK, "wood_logs")
             for k, y in enumerate((0.55, 1.0))]
    return protected("Fence", 150, "fence_debris", {"size": [4.3, 1.3, 0.35], "center": [0, 0.6, 0]},
                     posts + rails)


def hunters_camp():
    # The fire place between two log benches: ash, crossed logs, flames and smoke.
    flames = {"name": "Flames", "position": [0, 0.15, 0], "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleEmitter", "rate_per_second": 30, "lifetime": 0.6, "start_speed": 1.3,
         "start_size": 0.45, "end_size": 0.1, "start_colour": [1.0, 0.62, 0.22, 0.9],
         "end_colour": [0.9, 0.25, 0.05, 0], "cone_angle": 14, "radius": 0.25,
         "max_particles": 24, "additive": True, "texture": "textures/smoke_puff.png"}]}
    return protected("HuntersCamp", 300, "camp_debris", {"size": [6.0, 1.0, 2.4], "center": [0, 0.3, 0]}, [
        part("Ash", "Cylinder", [0, 0.0, 0], [1.5, 0.04, 1.5], [0.22, 0.21, 0.20, 1]),
        part("LogA", "Cylinder", [0, 0.15, 0], [0.18, 0.55, 0.18], PLANK, "bark_spruce",
             rotation=[90, 45, 0]),
        part("LogB", "Cylinder", [0, 0.2, 0], [0.18, 0.55, 0.18], PLANK, "bark_spruce",
             rotation=[90, -45, 0]),
        part("BenchLeft", "Cylinder", [-2.4, 0.2, 0], [0.42, 1.1, 0.42], BARK, "bark_spruce",
             rotation=[90, 0, 0]),
        part("BenchRight", "Cylinder", [2.4, 0.2, 0], [0.42, 1.1, 0.42], BARK, "bark_spruce",
             rotation=[90, 0, 0]),
        flames, smoke("Smoke", [0, 0.6, 0], 4, 0.4, 4.5)])


def debris(name, pieces, dust_colour, push):
    """What a protected part breaks into: loose pieces where the part stood, a blast at once (an
    Explosive that does no damage) that throws them up and out to tumble down, a cloud of dust,
    and a timer that removes it all."""
    children = []
    for k, (shape_size, position, rotation, colour, texture) in enumerate(pieces):
        # No piece is thinner than 0.2 m: thinner ones can pass through the ground in a step.
        sx, sy, sz = (max(v, 0.2) for v in shape_size)
        o = part(f"Piece{k + 1}", "Box", position, [sx, sy, sz], colour, texture, rotation=rotation)
        o["components"] += [{"type": "BoxCollider"},
                            {"type": "RigidBody", "mass": round(min(max(sx * sy * sz * 300, 4), 60), 1),
                             "drag": 0.2}]
        children.append(o)
    children.append({"name": "Blast", "position": [0, 0.6, 0], "components": [
        {"type": "Explosive", "detonation": "TimeBased", "lifeTime": 0, "force": push,
         "damage": 0, "blastRadius": 6}]})
    children.append({"name": "Dust", "position": [0, 1.0, 0], "components": [
        {"type": "ParticleEmitter", "looping": False, "duration": 0.1, "burst_count": 40,
         "rate_per_second": 0, "lifetime": 2.8, "start_speed": 2.2, "start_size": 1.0,
         "end_size": 3.6, "start_colour": dust_colour, "end_colour": dust_colour[:3] + [0],
         "gravity": -0.01, "shape": "Sphere", "radius": 1.8, "max_particles": 40,
         "texture": "textures/smoke_puff.png"}]})
    return {"name": name, "components": [{"type": "DieTimer", "dieTime": 6}], "children": children}


def cabin_debris():
    logs = []
    for k in range(8):
        along_x = k % 2 == 0
        size = [4.6, 0.32, 0.32] if along_x else [0.32, 0.32, 3.6]
        x = (k % 3 - 1) * 0.5
        logs.append((size, [x, 0.4 + 0.3 * k, (k % 4 - 1.5) * 0.45], [k * 7, k * 23, k * 5 % 20],
                     LOGS, "wood_logs"))
    roof = [([3.6, 0.18, 2.2], [-0.8, 2.9, 0.4], [0, 10, 30], world.SNOW, "snow"),
            ([3.6, 0.18, 2.2], [0.9, 3.1, -0.5], [0, -15, -35], world.SNOW, "snow"),
            ([1.0, 1.8, 0.1], [-0.9, 1.2, 1.6], [10, 0, 0], PLANK, None),
            ([0.55, 0.8, 0.55], [1.1, 3.6, -0.9], [0, 0, 0], STONE, "rock"),
            ([0.55, 0.8, 0.55], [1.2, 4.2, -0.7], [20, 0, 0], STONE, "rock")]
    return debris("CabinDebris", logs + roof, [0.55, 0.50, 0.46, 0.7], 260)


def tent_debris():
    pieces = [([1.6, 0.06, 2.8], [-0.3, 0.5, 0], [0, 0, 35], CANVAS, "canvas"),
              ([1.6, 0.06, 2.8], [0.3, 0.6, 0.1], [0, 10, -35], CANVAS, "canvas"),
              ([0.08, 1.4, 0.08], [0, 0.9, 1.4], [20, 0, 0], PLANK, None),
              ([0.08, 1.4, 0.08], [0.05, 0.9, -1.4], [-20, 0, 0], PLANK, None)]
    return debris("TentDebris", pieces, [0.70, 0.68, 0.62, 0.6], 40)


def fence_debris():
    pieces = [([0.16, 1.5, 0.16], [x, 0.75, 0], [0, 0, (k - 1) * 15], PLANK, None)
              for k, x in enumerate((-2.0, 0.0, 2.0))]
    pieces += [([2.1, 0.14, 0.08], [dx, y, 0.05], [0, 0, 8], PLANK, "wood_logs")
               for dx in (-1.0, 1.0) for y in (0.55, 1.0)]
    return debris("FenceDebris", pieces, [0.66, 0.64, 0.60, 0.5], 60)


def camp_debris():
    pieces = [([0.36, 0.36, 2.2], [-2.0, 0.4, 0], [0, 20, 0], BARK, "bark_spruce"),
              ([0.36, 0.36, 2.2], [2.0, 0.4, 0], [0, -20, 0], BARK, "bark_spruce"),
              ([0.18, 0.18, 1.1], [0, 0.3, 0], [0, 45, 0], PLANK, "bark_spruce"),
              ([0.18, 0.18, 1.1], [0.05, 0.45, 0], [0, -45, 0], PLANK, "bark_spruce")]
    return debris("CampDebris", pieces, [0.35, 0.33, 0.32, 0.7], 80)


def sled():
    """The day's catch on a sled beside the camp: protected, so a predator that reaches it
    fails the mission as a tent would."""
    return protected("Sled", 120, "fence_debris", {"size": [1.4, 1.0, 2.8], "center": [0, 0.45, 0]}, [
        part("RunnerLeft", "Box", [-0.6, 0.08, 0], [0.08, 0.12, 2.8], PLANK),
        part("RunnerRight", "Box", [0.6, 0.08, 0], [0.08, 0.12, 2.8], PLANK),
        part("Deck", "Box", [0, 0.3, 0], [1.3, 0.1, 2.4], PLANK, "wood_logs"),
        part("Load", "Box", [0, 0.62, -0.2], [1.1, 0.55, 1.7], CANVAS, "canvas"),
        part("Snow", "Box", [0, 0.93, -0.2], [1.0, 0.08, 1.5], world.SNOW, "snow")])


def crate():
    """A poachers' supply crate: it breaks when shot and counts for nothing."""
    return {"name": "Crate", "components": [
        {"type": "BoxCollider", "size": [1.2, 1.0, 1.0], "center": [0, 0.5, 0]},
        {"type": "Exp", "HP": 60, "destroyEffect": "@crate_debris"}, WOOD], "children": [
        part("Box", "Box", [0, 0.5, 0], [1.2, 1.0, 1.0], PLANK, "wood_logs"),
        part("Lid", "Box", [0, 1.02, 0], [1.25, 0.06, 1.05], world.SNOW, "snow")]}


def crate_debris():
    pieces = [([1.2, 0.2, 1.0], [0, 0.3, 0], [10, 0, 5], PLANK, "wood_logs"),
              ([0.2, 1.0, 1.0], [-0.55, 0.6, 0], [0, 0, 20], PLANK, "wood_logs"),
              ([0.2, 1.0, 1.0], [0.55, 0.6, 0], [0, 0, -20], PLANK, "wood_logs"),
              ([1.2, 1.0, 0.2], [0, 0.6, 0.45], [15, 0, 0], PLANK, "wood_logs")]
    return debris("CrateDebris", pieces, [0.55, 0.48, 0.40, 0.6], 50)


def drone():
    """The poachers' scouting drone: a rigid body held up by four downward-looking thrusters,
    a target that counts like an animal."""
    thrusters = [{"id": f"thruster{k + 1}", "name": f"Thruster{k + 1}", "position": [x, 0, z]}
                 for k, (x, z) in enumerate(((-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)))]
    rotors = [part(f"Rotor{k + 1}", "Cylinder", [x, 0.12, z], [0.55, 0.02, 0.55], [0.15, 0.15, 0.16, 1])
              for k, (x, z) in enumerate(((-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)))]
    arms = [part("ArmA", "Box", [0, 0.05, 0], [1.5, 0.06, 0.1], [0.2, 0.2, 0.22, 1], rotation=[0, 45, 0]),
            part("ArmB", "Box", [0, 0.05, 0], [1.5, 0.06, 0.1], [0.2, 0.2, 0.22, 1], rotation=[0, -45, 0])]
    body = part("Hull", "Box", [0, 0, 0], [0.5, 0.22, 0.6], [0.85, 0.35, 0.1, 1])
    lamp = part("Lamp", "Sphere", [0, -0.12, 0.25], [0.1, 0.1, 0.1], [1.0, 0.2, 0.15, 1], lit=False)
    return {"name": "Drone", "components": [
        {"type": "BoxCollider", "size": [1.4, 0.35, 1.4], "center": [0, 0.05, 0]},
        {"type": "RigidBody", "mass": 4, "drag": 2.5, "angular_drag": 4},
        {"type": "Bot", "thrusterStrength": 260, "thrusterDistance": 14, "additionalMass": 0,
         "parachuteHeight": 50, "thrusters": [f"#thruster{k + 1}" for k in range(4)]},
        {"type": "Health", "HP": 100, "destroyEffect": "@explosion"}],
        "children": thrusters + rotors + arms + [body, lamp]}


def write_template(name, root):
    path = os.path.join(TEMPLATES, name + ".json")
    with open(path, "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, world.ROOT))


def main():
    for elite in (False, True):
        print("wrote", world.write_horizon(world.Valley.load(elite)))
    with open(os.path.join(world.ROOT, "content", BOULDER_MESH), "w") as f:
        json.dump(boulder_mesh(), f)
        f.write("\n")
    print("wrote", os.path.join("content", BOULDER_MESH))
    for name, make in (("spruce", spruce), ("birch", birch), ("rock", rock), ("cabin", cabin),
                       ("tent", tent), ("fence", fence), ("camp", hunters_camp),
                       ("cabin_debris", cabin_debris), ("tent_debris", tent_debris),
                       ("fence_debris", fence_debris), ("camp_debris", camp_debris), ("sled", sled),
                       ("crate", crate), ("crate_debris", crate_debris), ("drone", drone)):
        write_template(name, make())


if __name__ == "__main__":
    main()
