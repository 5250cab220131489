#!/usr/bin/env python3
"""Writes the animal templates of content/templates/: one base template per species, the
behaviour set-ups the missions place, and the death effect they all spawn.

Every animal's root carries its species tag, the body collider with `Health`, the navigation agent
(the crow flies on a character controller instead), the Animation with the eight generated clips
of content/clips/<species>/ and the skinned coat: content/meshes/<species>.json with
content/textures/coat_<species>.png, made by tools/animalgen/animalgen.cpp over the parts that the
clips move (Body, Neck, Head, Tail and the legs), which are its bones, and a coarser
content/meshes/<species>_far.json on the same bones for animals far off. Eyes, ears, noses, antlers,
wings and a crow's feet stay rigid parts. The part called Head carries its own collider and
`HeadShot`. No part has a rigid body, so a ray reports the part it hit. The clip files follow the
parts' rest poses read from these templates; regenerate them after changing a template:

    python3 tools/animalgen/make_animal_templates.py
    g++ -std=c++20 -O2 -ffp-contract=off -I. tools/animalgen/*.cpp -o /tmp/animalgen
    /tmp/animalgen content
    TUNDRA_WRITE_CLIPS=1 build/dev/tests/animals/test_animals --gtest_filter='ClipFiles.*'
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
CLIPS = ["Idle", "Walk", "Run", "Attack", "Wounded", "WoundedWalk_0", "WoundedWalk_4",
         "WoundedWalk_8", "Flinch"]
DEATH_EFFECT = "@death_blood"


def r(v):
    return [round(float(x), 4) for x in v] if isinstance(v, (list, tuple)) else round(float(v), 4)


def texture_for(species):
    for name in ("fur_%s.png" % species, "feathers_%s.png" % species):
        if os.path.exists(os.path.join(CONTENT, "textures", name)):
            return "textures/" + name
    return None


# The species' coat: parts of this colour wear the species' texture (which carries the colour)
# when content/textures has one.
COAT = {"colour": None, "texture": None}


def coat(species, colour):
    COAT["colour"], COAT["texture"] = tuple(colour), texture_for(species)
    return colour


def mesh(shape, colour, texture=None):
    if texture is None and COAT["texture"] and tuple(colour) == COAT["colour"]:
        texture = COAT["texture"]
    material = {"colour": r(list(colour) + [1])}
    if texture:
        material = {"colour": [1, 1, 1, 1], "texture": texture}
    return {"type": "MeshRenderer", "shape": shape, "material": material}


def part(name, position, shape=None, colour=None, scale=(1, 1, 1), rotation=(0, 0, 0),
         children=None, components=None, texture=None):
    o = {"name": name, "position": r(position)}
    if any(rotation):
        o["rotation"] = r(rotation)
    if tuple(scale) != (1, 1, 1):
        o["scale"] = r(scale)
    comps = list(components or [])
    if shape:
        comps.insert(0, mesh(shape, colour, texture))
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def pair(name, x, y, z, **kw):
    """A left and a right part, mirrored across the body's middle."""
    rot = kw.pop("rotation", (0, 0, 0))
    left = part(name + "L", (-x, y, z), rotation=(rot[0], -rot[1], -rot[2]), **kw)
    right = part(name + "R", (x, y, z), rotation=rot, **kw)
    return [left, right]


def body(position, colour, size, extras=()):
    """The torso: an ellipsoid of `size` (across, up, along) lying along the animal, so that the
    coat texture's v runs from tail to head. `extras` (belly, hump, stripes) are given in the
    ellipsoid's own unit coordinates as seen from the side: x across, y up, z forward."""
    def lying(extra):
        x, y, z = extra["position"]
        extra["position"] = r([x, z, -y])
        a, b, c = extra.get("scale", [1, 1, 1])
        extra["scale"] = r([a, c, b])
        return extra
    torso = part("Torso", (0, 0, 0), "Sphere", colour, (size[0], size[2], size[1]), (90, 0, 0),
                 children=[lying(e) for e in extras])
    # The part the clips move stays unscaled and unturned: its roll and breath act on the torso.
    return part("Body", position, children=[torso])


def legs(hip_y, half_width, front_z, back_z, thickness, colour, foot_colour, foot):
    """Four legs, each turning about its hip or shoulder (the part's origin), resting unturned."""
    out = []
    for name, x, z in (("LegFL", -half_width, front_z), ("LegFR", half_width, front_z),
                       ("LegBL", -half_width, back_z), ("LegBR", half_width, back_z)):
        children = [part("Limb", (0, -hip_y / 2, 0), "Cylinder", colour,
                         (thickness, hip_y / 2, thickness)),
                    part("Foot", (0, -hip_y + foot[1] / 2, 0.01 + foot[2] / 4), foot[0],
                         foot_colour, (foot[3], foot[1], foot[2]))]
        out.append(part(name, (x, hip_y, z), children=children))
    return out


VOICES = {"deer": "deer_call", "sheep": "sheep_bleat", "lion": "lion_roar", "tiger": "tiger_roar",
          "bear": "bear_growl", "crow": "crow_caw"}


def voice(species):
    """The animal's calls: a positional source heard from about 150 m, and the behaviour that
    calls through it now and then (more often once alarmed)."""
    loud = species in ("lion", "tiger", "bear")
    return [{"type": "AudioSource", "clip": "sounds/%s.wav" % VOICES[species],
             "volume": 0.9 if loud else 0.7, "spatial_blend": 1, "min_distance": 6 if loud else 3,
             "max_distance": 160},
            {"type": "AnimalCalls"}]


# The parts the skinned coat draws; what is left of them is the bone the clips move, or nothing.
COVERED = {"Torso", "Belly", "Hump", "Neck", "Skull", "Muzzle", "Cap", "Brow", "Mane", "Ruff",
           "Limb", "Foot", "Tail", "Rod", "Tip", "Beak"}
BONES = {"Body", "Neck", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR", "LegL", "LegR"}


def covered(name):
    return name in COVERED or name.startswith(("Tuft", "Stripe", "Ring"))


def strip_covered(children):
    """Drops the meshes the coat replaces, and parts left empty that are no bone."""
    out = []
    for c in children:
        c["children"] = strip_covered(c.get("children", []))
        if not c["children"]:
            del c["children"]
        if covered(c["name"]):
            comps = [k for k in c.get("components", []) if k["type"] != "MeshRenderer"]
            if comps:
                c["components"] = comps
            else:
                c.pop("components", None)
        if c.get("components") or c.get("children") or c["name"] in BONES:
            out.append(c)
    return out


def skin(species):
    # The coarse mesh on the same bones takes over when the animal is small on screen.
    return {"type": "SkinnedMeshRenderer", "mesh": "meshes/%s.json" % species,
            "far_mesh": "meshes/%s_far.json" % species,
            "material": {"colour": [1, 1, 1, 1], "texture": "textures/coat_%s.png" % species}}


def root(species, tag, body_centre, body_size, components, children):
    # The body collider sits on the root, so a ray that meets the torso reports the animal itself.
    body_box = {"type": "BoxCollider", "center": r(body_centre),
                "size": r([s * 0.95 for s in body_size])}
    return {"name": species.capitalize(), "tag": tag,
            "components": [body_box,
                           {"type": "Health", "HP": 100, "destroyEffect": DEATH_EFFECT}] +
                          components + [animation("Idle", species), skin(species)] +
                          voice(species),
            "children": strip_covered(children)}


def head_part(position, radius, centre, children):
    return part("Head", position, children=children, components=[
        {"type": "SphereCollider", "center": r(centre), "radius": r(radius)},
        {"type": "HeadShot", "HP": 100, "destroyEffect": DEATH_EFFECT}])


def animation(default_clip, species):
    return {"type": "Animation", "clips": ["clips/%s/%s.json" % (species, c) for c in CLIPS],
            "default_clip": default_clip, "play_automatically": True}


def agent(speed, radius, height, acceleration=10, angular_speed=360, stopping_distance=0.2):
    return {"type": "NavMeshAgent", "speed": speed, "angular_speed": angular_speed,
            "acceleration": acceleration, "stopping_distance": stopping_distance,
            "auto_braking": True, "radius": radius, "height": height, "base_offset": 0}


def cross_section(z):
    """The radius, as a share of the full size, of a unit ellipsoid's slice at normalised z."""
    return math.sqrt(max(0.0, 1 - (2 * z) ** 2))


# --- the species --------------------------------------------------------------------------------

def deer():
    fur, belly, dark = (0.55, 0.36, 0.2), (0.86, 0.76, 0.6), (0.12, 0.1, 0.08)
    bone = (0.82, 0.76, 0.62)
    coat("deer", fur)
    body_size = (0.42, 0.5, 1.25)
    antler_tines = [part("Beam", (0, 0.2, 0), "Cylinder", bone, (0.028, 0.2, 0.028)),
                    part("Tine1", (0, 0.2, 0.06), "Cylinder", bone, (0.02, 0.09, 0.02), (45, 0, 0)),
                    part("Tine2", (0, 0.32, 0.05), "Cylinder", bone, (0.018, 0.08, 0.018),
                         (40, 0, 0)),
                    part("Tine3", (0, 0.42, -0.02), "Cylinder", bone, (0.016, 0.07, 0.016),
                         (-25, 0, 0))]
    head = head_part((0, 1.62, 0.7), 0.17, (0, 0, 0.05), [
        part("Skull", (0, 0, 0), "Sphere", fur, (0.22, 0.24, 0.3)),
        part("Muzzle", (0, -0.05, 0.17), "Sphere", fur, (0.14, 0.13, 0.2)),
        part("Nose", (0, -0.03, 0.27), "Sphere", dark, (0.06, 0.05, 0.04)),
        *pair("Eye", 0.09, 0.04, 0.08, shape="Sphere", colour=dark, scale=(0.04, 0.04, 0.04)),
        *pair("Ear", 0.13, 0.12, -0.06, shape="Sphere", colour=fur, scale=(0.06, 0.15, 0.04),
              rotation=(0, 0, -45)),
        *pair("Antler", 0.06, 0.12, -0.03, rotation=(-10, 0, -25), children=antler_tines)])
    parts = [
        body((0, 1.0, 0), fur, body_size,
             [part("Belly", (0, -0.1, 0), "Sphere", belly, (0.9, 0.85, 0.9))]),
        part("Neck", (0, 1.33, 0.5), "Cylinder", fur, (0.16, 0.28, 0.18), (35, 0, 0)),
        head,
        part("Tail", (0, 1.1, -0.64), "Sphere", belly, (0.08, 0.14, 0.06), (25, 0, 0)),
        *legs(0.88, 0.12, 0.42, -0.42, 0.08, fur, dark, ("Box", 0.06, 0.11, 0.09))]
    return root("deer", "Deer", (0, 1.0, 0), body_size,
                [agent(1.8, 0.45, 1.8)], parts)


def sheep():
    wool, face, eye = (0.92, 0.9, 0.84), (0.16, 0.14, 0.13), (0.85, 0.78, 0.45)
    coat("sheep", wool)
    body_size = (0.55, 0.5, 0.85)
    tufts = [part("Tuft%d" % i, p, "Sphere", wool, (0.5, 0.5, 0.5))
             for i, p in enumerate([(-0.25, 0.22, 0.2), (0.25, 0.22, 0.2), (0, 0.32, -0.05),
                                    (-0.22, 0.18, -0.3), (0.22, 0.18, -0.3)])]
    head = head_part((0, 0.88, 0.52), 0.13, (0, 0, 0.03), [
        part("Skull", (0, 0, 0), "Sphere", face, (0.17, 0.19, 0.26)),
        part("Muzzle", (0, -0.05, 0.12), "Sphere", face, (0.12, 0.11, 0.14)),
        part("Cap", (0, 0.09, -0.04), "Sphere", wool, (0.16, 0.09, 0.15)),
        *pair("Eye", 0.075, 0.03, 0.07, shape="Sphere", colour=eye, scale=(0.035, 0.035, 0.035)),
        *pair("Ear", 0.12, 0.03, -0.03, shape="Sphere", colour=face, scale=(0.13, 0.04, 0.06))])
    parts = [
        body((0, 0.62, 0), wool, body_size, tufts),
        part("Neck", (0, 0.78, 0.36), "Cylinder", wool, (0.2, 0.12, 0.2), (50, 0, 0)),
        head,
        part("Tail", (0, 0.66, -0.44), "Sphere", wool, (0.1, 0.14, 0.08), (20, 0, 0)),
        *legs(0.5, 0.15, 0.28, -0.28, 0.07, face, (0.06, 0.05, 0.05), ("Box", 0.06, 0.1, 0.08))]
    return root("sheep", "Sheep", (0, 0.62, 0), body_size,
                [agent(1.2, 0.4, 1.1)], parts)


def big_cat_tail(position, fur, tip, rings=0):
    children = [part("Rod", (0, -0.32, 0), "Cylinder", fur, (0.05, 0.32, 0.05)),
                part("Tip", (0, -0.64, 0), "Sphere", tip, (0.09, 0.12, 0.09))]
    children += [part("Ring%d" % i, (0, -0.12 - 0.16 * i, 0), "Cylinder", tip,
                      (0.056, 0.025, 0.056))
                 for i in range(rings)]
    return part("Tail", position, rotation=(35, 0, 0), children=children)


def lion():
    fur, light = (0.78, 0.58, 0.3), (0.9, 0.8, 0.58)
    mane, dark = (0.45, 0.28, 0.12), (0.22, 0.14, 0.1)
    coat("lion", fur)
    body_size = (0.5, 0.52, 1.5)
    head = head_part((0, 1.3, 0.88), 0.24, (0, 0, 0.04), [
        part("Mane", (0, 0, -0.1), "Sphere", mane, (0.62, 0.62, 0.45)),
        part("Skull", (0, 0, 0.02), "Sphere", fur, (0.34, 0.34, 0.38)),
        part("Muzzle", (0, -0.08, 0.19), "Sphere", light, (0.2, 0.16, 0.2)),
        part("Nose", (0, -0.04, 0.29), "Sphere", dark, (0.07, 0.05, 0.05)),
        *pair("Eye", 0.09, 0.05, 0.16, shape="Sphere", colour=dark, scale=(0.04, 0.04, 0.04)),
        *pair("Ear", 0.13, 0.17, -0.02, shape="Sphere", colour=fur, scale=(0.08, 0.08, 0.04))])
    parts = [
        body((0, 0.95, 0), fur, body_size,
             [part("Belly", (0, -0.12, 0), "Sphere", light, (0.88, 0.8, 0.9))]),
        part("Neck", (0, 1.15, 0.62), "Cylinder", fur, (0.3, 0.2, 0.3), (40, 0, 0),
             children=[part("Ruff", (0, 0.2, 0), "Sphere", mane, (1.5, 1.3, 1.5))]),
        head,
        big_cat_tail((0, 1.02, -0.74), fur, mane),
        *legs(0.8, 0.16, 0.5, -0.5, 0.12, fur, light, ("Sphere", 0.08, 0.18, 0.15))]
    return root("lion", "Lion", (0, 0.95, 0), body_size,
                [agent(2.0, 0.5, 1.4, acceleration=12)], parts)


def tiger():
    fur, white = (0.9, 0.5, 0.15), (0.95, 0.92, 0.85)
    stripe, dark = (0.1, 0.07, 0.05), (0.2, 0.12, 0.08)
    coat("tiger", fur)
    body_size = (0.5, 0.5, 1.7)
    stripes = [part("Stripe%d" % i, (0, 0.02, z), "Sphere", stripe,
                    (1.04 * cross_section(z), 1.04 * cross_section(z), 0.03))
               for i, z in enumerate([-0.36, -0.22, -0.08, 0.06, 0.2, 0.32])
               if not COAT["texture"]]
    head = head_part((0, 1.2, 0.98), 0.2, (0, 0, 0.03), [
        part("Skull", (0, 0, 0), "Sphere", fur, (0.32, 0.3, 0.34)),
        part("Muzzle", (0, -0.07, 0.17), "Sphere", white, (0.2, 0.15, 0.18)),
        part("Nose", (0, -0.03, 0.26), "Sphere", dark, (0.06, 0.045, 0.045)),
        part("Brow", (0, 0.11, 0.1), "Sphere", stripe, (0.05, 0.04, 0.12)),
        *pair("Eye", 0.08, 0.05, 0.14, shape="Sphere", colour=dark, scale=(0.04, 0.04, 0.04)),
        *pair("Ear", 0.12, 0.15, -0.04, shape="Sphere", colour=fur, scale=(0.08, 0.09, 0.03))])
    parts = [
        body((0, 0.92, 0), fur, body_size,
             [part("Belly", (0, -0.12, 0), "Sphere", white, (0.86, 0.8, 0.9))] + stripes),
        part("Neck", (0, 1.08, 0.7), "Cylinder", fur, (0.3, 0.2, 0.3), (45, 0, 0)),
        head,
        big_cat_tail((0, 1.0, -0.84), fur, stripe, rings=3),
        *legs(0.78, 0.16, 0.55, -0.55, 0.12, fur, white, ("Sphere", 0.08, 0.18, 0.15))]
    return root("tiger", "Tiger", (0, 0.92, 0), body_size,
                [agent(2.0, 0.5, 1.3, acceleration=12)], parts)


def bear():
    fur, muzzle, dark = (0.3, 0.2, 0.13), (0.5, 0.36, 0.25), (0.06, 0.05, 0.05)
    coat("bear", fur)
    body_size = (0.8, 0.78, 1.6)
    head = head_part((0, 1.12, 0.98), 0.26, (0, 0, 0.04), [
        part("Skull", (0, 0, 0), "Sphere", fur, (0.42, 0.4, 0.44)),
        part("Muzzle", (0, -0.07, 0.22), "Sphere", muzzle, (0.22, 0.18, 0.24)),
        part("Nose", (0, -0.03, 0.34), "Sphere", dark, (0.09, 0.06, 0.05)),
        *pair("Eye", 0.1, 0.06, 0.17, shape="Sphere", colour=dark, scale=(0.04, 0.04, 0.04)),
        *pair("Ear", 0.16, 0.18, -0.05, shape="Sphere", colour=fur, scale=(0.12, 0.12, 0.06))])
    parts = [
        body((0, 0.92, 0), fur, body_size,
             [part("Hump", (0, 0.32, 0.22), "Sphere", fur, (0.75, 0.5, 0.45))]),
        part("Neck", (0, 1.05, 0.72), "Cylinder", fur, (0.42, 0.16, 0.42), (60, 0, 0)),
        head,
        part("Tail", (0, 0.98, -0.8), "Sphere", fur, (0.12, 0.12, 0.1)),
        *legs(0.66, 0.25, 0.52, -0.52, 0.22, fur, dark, ("Sphere", 0.1, 0.3, 0.26))]
    return root("bear", "Beer", (0, 0.92, 0), body_size,
                [agent(1.6, 0.6, 1.6, acceleration=9)], parts)


def crow():
    black, beak, eye = (0.07, 0.07, 0.09), (0.2, 0.2, 0.22), (0.3, 0.2, 0.1)
    coat("crow", black)
    body_size = (0.16, 0.16, 0.34)

    # The wings are the front legs of the clips: each turns about the axis along the body, so the
    # clips' leg swing flaps it; at rest the wings are spread level.
    def wing(side, x, yaw):
        feathers = part("Feathers", (0, 0, -0.18), "Box", black, (0.16, 0.015, 0.36))
        return part("WingMount" + side, (x, 0.26, 0.02), rotation=(0, yaw, 0),
                    children=[part("Wing" + side, (0, 0, 0), children=[feathers])])

    def foot(side, x):
        return part("Leg" + side, (x, 0.16, 0), children=[
            part("Shank", (0, -0.06, 0), "Cylinder", beak, (0.015, 0.06, 0.015)),
            part("Toes", (0, -0.115, 0.02), "Box", beak, (0.03, 0.01, 0.05))])

    head = head_part((0, 0.32, 0.23), 0.075, (0, 0, 0.01), [
        part("Skull", (0, 0, 0), "Sphere", black, (0.11, 0.11, 0.13)),
        part("Beak", (0, -0.01, 0.09), "Cone", beak, (0.04, 0.08, 0.035), (90, 0, 0)),
        *pair("Eye", 0.04, 0.02, 0.04, shape="Sphere", colour=eye, scale=(0.02, 0.02, 0.02))])
    parts = [
        body((0, 0.22, 0), black, body_size),
        part("Neck", (0, 0.28, 0.14), "Cylinder", black, (0.09, 0.04, 0.09), (30, 0, 0)),
        head,
        part("Tail", (0, 0.22, -0.2), "Box", black, (0.1, 0.02, 0.14), (-10, 0, 0)),
        wing("L", -0.06, 90), wing("R", 0.06, -90), foot("L", -0.04), foot("R", 0.04)]
    # The character controller is the crow's body collider: flying crows patrol on it.
    controller = {"type": "CharacterController", "radius": 0.12, "height": 0.32,
                  "center": [0, 0.22, 0], "step_offset": 0, "slope_limit": 45,
                  "skin_width": 0.02}
    return {"name": "Crow", "tag": "Crow",
            "components": [controller,
                           {"type": "Health", "HP": 100, "destroyEffect": DEATH_EFFECT},
                           animation("Idle", "crow"), skin("crow")] + voice("crow"),
            "children": strip_covered(parts)}


# What makes a crow game: a visiting crow has none of it, only its meshes and its clips.
NOT_VISITING = {"CharacterController", "Health", "HeadShot", "SphereCollider", "AudioSource",
                "AnimalCalls"}


def without_game_parts(o):
    o = dict(o)
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] not in NOT_VISITING]
        if not o["components"]:
            del o["components"]
    if "children" in o:
        o["children"] = [without_game_parts(c) for c in o["children"]]
    return o


def carrion_crow():
    """A crow that circles a carcass: the crow's meshes and clips, untagged, with nothing a shot,
    a counter or a marker could find, flapping as it flies its circle."""
    bird = without_game_parts(crow())
    del bird["tag"]
    bird["name"] = "CarrionCrow"
    for c in bird["components"]:
        if c["type"] == "Animation":
            c["default_clip"] = "Run"
    bird["components"].append({"type": "CircleOver"})
    return bird


def death_blood():
    return {"name": "DeathBlood", "components": [
        {"type": "ParticleEmitter", "play_on_enable": True, "looping": False, "duration": 0.3,
         "burst_count": 60, "rate_per_second": 40, "lifetime": 0.9, "start_speed": 3.5,
         "start_size": 0.16, "end_size": 0.05, "start_colour": [0.55, 0.02, 0.02, 1],
         "end_colour": [0.3, 0.0, 0.0, 0], "gravity": 1.0, "shape": "Sphere", "radius": 0.25,
         "space": "World", "max_particles": 200},
        {"type": "DieTimer", "dieTime": 2}]}


# --- behaviour set-ups --------------------------------------------------------------------------

# Animals with a behaviour show on the minimap wherever they come from (spawners copy these).
# The marker rides on a child of its own: in a scene without a minimap a marker destroys the
# object that carries it, and that should be the icon's carrier, not the animal.
MARKER = {"type": "MapMarker", "markerSprite": "textures/minimap_dot.png", "markerSize": 6.5}
MAP_ICON = {"name": "MapIcon", "components": [MARKER]}


def variant(base, name, behaviours, clip, agent_overrides=None):
    overrides = {"Animation": {"default_clip": clip}}
    if agent_overrides:
        overrides["NavMeshAgent"] = agent_overrides
    return {"template": "@" + base, "name": name, "components": behaviours,
            "children": [MAP_ICON], "overrides": overrides}


def set_ups():
    run = lambda speed: {"speed": speed, "acceleration": 14}
    attack = lambda: [{"type": "Attacking"}, {"type": "Attack"}]
    return {
        # Patrols set `points` in the scene; the walkers and herds head for "path".
        "deer_patrol": variant("deer", "Deer", [{"type": "RandomPetroling"}], "Walk"),
        "deer_idle": variant("deer", "Deer", [{"type": "Idle_Walk"}], "Idle", run(6.5)),
        "deer_walker": variant("deer", "Deer", [{"type": "agantMove"}], "Walk"),
        "sheep_patrol": variant("sheep", "Sheep", [{"type": "RandomPetroling"}], "Walk"),
        "sheep_idle": variant("sheep", "Sheep", [{"type": "Idle_Walk"}], "Idle", run(4.5)),
        "sheep_walker": variant("sheep", "Sheep", [{"type": "agantMove"}], "Walk"),
        "lion_attack": variant("lion", "Lion", attack(), "Run", run(5.0)),
        "tiger_attack": variant("tiger", "Tiger", attack(), "Run", run(5.5)),
        "bear_attack": variant("bear", "Bear", attack(), "Run", run(4.5)),
        # Flying crows set `waypoint` in the scene and keep the height they are placed at.
        "crow_flying": {"template": "@crow", "name": "Crow",
                        "components": [{"type": "EnmyAiMovement", "patrolSpeed": 4,
                                        "dampingLook": 4, "loop": True, "pauseDuration": 0}],
                        "children": [MAP_ICON],
                        "overrides": {"Animation": {"default_clip": "Run"}}},
    }


def dumps(value, indent=0, lead=0, width=100):
    """JSON with every value that fits on the rest of its line kept on one line; `lead` is the
    length of the key written before it."""
    flat = json.dumps(value)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, len(k) + 4)
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(name, obj):
    path = os.path.join(CONTENT, "templates", name + ".json")
    with open(path, "w") as f:
        f.write(dumps(obj) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    os.makedirs(os.path.join(CONTENT, "templates"), exist_ok=True)
    for make in (deer, sheep, lion, tiger, bear, crow):
        write(make.__name__, make())
    write("carrion_crow", carrion_crow())
    write("death_blood", death_blood())
    for name, obj in set_ups().items():
        write(name, obj)


if __name__ == "__main__":
    main()
