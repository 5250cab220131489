"""Builds one mission's scene content (the GameManager's `lvls` entry) and its introduction
fly-over from a design of mission_design.py."""

import json
import math
import os

import mission_design as md
import world

MARKER = {"type": "MapMarker", "markerSprite": "textures/minimap_dot.png", "markerSize": 6.5}
CAMP_MARKER = {"type": "MapMarker", "markerSprite": "textures/minimap_camp.png", "markerSize": 9}
ZONE_SIZE = [8, 5, 8]


class Builder:
    """Collects the objects of one mission; `prefix` keeps its ids apart from other missions'."""

    def __init__(self, valley, prefix):
        self.valley, self.prefix = valley, prefix
        self.children, self.count = [], 0
        self.senses = None  # the mission's senses for its herds and predators

    def name(self, tag):
        self.count += 1
        return f"{'Bear' if tag == 'Beer' else tag}{self.count}"

    def facing(self, k):
        return [0, (k * 71 + self.count * 29) % 360, 0]

    def animal(self, template, tag, position, k, extra=None, overrides=None, marker=False):
        o = {"template": "@" + template, "name": self.name(tag), "position": position,
             "rotation": self.facing(k)}
        components = list(extra or []) + ([MARKER] if marker else [])
        if components:
            o["components"] = components
        if overrides:
            o["overrides"] = overrides
        self.children.append(o)


def points_group(b, gi, positions):
    """Scene points for a patrol or a flight round, and references to them."""
    ids = [f"{b.prefix}_g{gi}_p{k}" for k in range(len(positions))]
    b.children.append({"name": f"Round{gi + 1}", "children": [
        {"id": i, "name": f"Point{k + 1}", "position": p} for k, (i, p) in enumerate(zip(ids, positions))]})
    return ["#" + i for i in ids]


def build_still(b, gi, g):
    for k in range(g["n"]):
        b.animal(md.SPECIES_TEMPLATES[g["tag"]], g["tag"], md.around(b.valley, g["at"], k, g["n"], g["spread"]),
                 k, marker=True)


def build_patrol(b, gi, g):
    refs = points_group(b, gi, md.ring(b.valley, g["at"], g["radius"], 4, turn=gi * 30))
    base = md.SPECIES_TEMPLATES[g["tag"]]
    for k in range(g["n"]):
        # Each animal starts on its own point of the round and walks on to the next.
        start = (k * 2) % 4
        pos = md.ring(b.valley, g["at"], g["radius"], 4, turn=gi * 30)[start]
        behaviour = {"type": "RandomPetroling", "points": refs, "destPoint": (start + 1) % 4}
        b.animal(base, g["tag"], pos, k, extra=[behaviour],
                 overrides={"Animation": {"default_clip": "Walk"}}, marker=True)


def build_mover(b, gi, g):
    table = {"herd": md.HERD, "walkers": md.WALKER, "attackers": md.ATTACKER}[g["kind"]]
    overrides = None
    if g.get("speed"):
        overrides = {"NavMeshAgent": {"speed": g["speed"]}, "Animation": {"default_clip": "Walk"}}
    # Only herds and predators have a reaction for the senses to start.
    senses = b.senses if g["kind"] in ("herd", "attackers") else None
    extra = [dict({"type": "Wary"}, **md.SENSES[senses])] if senses else None
    for k in range(g["n"]):
        b.animal(table[g["tag"]], g["tag"], md.around(b.valley, g["at"], k, g["n"], g.get("spread", 8)), k,
                 extra=extra, overrides=overrides)


def build_crows(b, gi, g):
    positions = md.ring(b.valley, g["at"], g["radius"], 8, lift=0)
    # The crows keep the height they start at: the round's points need only lie on the ground.
    refs = points_group(b, gi, positions)
    for k in range(g["n"]):
        first = (k * 8 // g["n"]) % 8
        x, y, z = positions[first]
        b.animal("crow_flying", "Crow", [x, round(y + g["height"] + k * 1.5, 2), z], k,
                 overrides={"EnmyAiMovement": {"waypoint": refs, "currentWaypoint": (first + 1) % 8}})


def build_drone(b, gi, g):
    b.count += 1
    b.children.append({"template": "@drone", "name": "Drone",
                       "position": md.on_ground(b.valley, *md.anchor_point(b.valley, g["at"]), g["height"]),
                       "components": [dict(MARKER, markerSize=8)]})


def build_timed(b, gi, g):
    x, z = md.anchor_point(b.valley, g["at"])
    ids = [f"{b.prefix}_g{gi}_s{k}" for k in range(2)]
    spots = [md.on_ground(b.valley, x - g["spread"] / 2, z), md.on_ground(b.valley, x + g["spread"] / 2, z)]
    b.children.append({"name": "TimedSpawner", "components": [
        {"type": "spawner", "Delaytime": g["delay"], "animals": ["@" + t for t in g["templates"]],
         "pos": ["#" + i for i in ids], "number": g["number"], "getready": "#getready/Text"}],
        "children": [{"id": i, "name": f"SpawnPoint{k + 1}", "position": p,
                      "rotation": [0, 90 + 180 * k, 0]} for k, (i, p) in enumerate(zip(ids, spots))]})


def build_population(b, gi, g):
    b.children.append({"name": "PopulationSpawner",
                       "position": md.on_ground(b.valley, *md.anchor_point(b.valley, g["at"])),
                       "components": [{"type": "Spawner", "template": "@" + g["template"],
                                       "maxAmount": g["cap"], "maxInterval": g["interval"],
                                       "maxRadius": g["radius"], "maxScale": 1}]})


def build_crates(b, gi, g):
    for k in range(g["n"]):
        b.children.append({"template": "@crate", "name": f"Crate{k + 1}",
                           "position": md.around(b.valley, g["at"], k + 3, g["n"] + 3, 9),
                           "rotation": [0, k * 37 % 90, 0]})


def build_sled(b, gi, g):
    cx, cz = md.anchor_point(b.valley, g["at"])
    tx, tz = md.anchor_point(b.valley, g["toward"])
    d = math.hypot(tx - cx, tz - cz)
    pos = md.on_ground(b.valley, cx + (tx - cx) / d * g["distance"], cz + (tz - cz) / d * g["distance"])
    b.children.append({"template": "@sled", "name": "Sled", "position": pos,
                       "rotation": [0, md.yaw_towards(pos, [tx, 0, tz]), 0], "components": [CAMP_MARKER]})


BUILDERS = {"still": build_still, "patrol": build_patrol, "herd": build_mover, "walkers": build_mover,
            "attackers": build_mover, "crows": build_crows, "drone": build_drone, "timed": build_timed,
            "population": build_population, "crates": build_crates, "sled": build_sled}


def path_object(valley, design):
    """The point named "path"; an escape zone there when the design has one."""
    pos = md.path_position(valley, design)
    if pos is None:
        return None
    o = {"name": "path", "position": pos}
    if design["zone"] is not None:
        o["components"] = [
            {"type": "BoxCollider", "is_trigger": True, "size": ZONE_SIZE, "center": [0, 1.5, 0]},
            {"type": "destroy", "mycount": design["zone"]}]
    return o


def mission_content(valley, design, i, prefix):
    b = Builder(valley, prefix)
    b.senses = design["senses"]
    waves = {}
    for gi, g in enumerate(design["groups"]):
        k = g.get("wave", 0)
        if k:
            # A later wave is built apart and hung under its own switched-off object.
            outer, b.children = b.children, waves.setdefault(k, [])
            BUILDERS[g["kind"]](b, gi, g)
            b.children = outer
        else:
            BUILDERS[g["kind"]](b, gi, g)
    if waves:
        ids = [f"{prefix}_wave{k}" for k in sorted(waves)]
        b.children.append({"name": "Waves", "components": [
            {"type": "active", "Myobjects": ["#" + i for i in ids], "my_val": design["wave_gap"]}],
            "children": [{"id": i, "name": f"Wave{k}", "active": False, "children": waves[k]}
                         for i, k in zip(ids, sorted(waves))]})
    if any(g["kind"] == "crows" for g in design["groups"]):
        # Where crows hunt, a few more come to circle each kill (pictures only).
        b.children.append({"name": "CarrionCrows", "components": [
            {"type": "CarrionCrows", "crow": "@carrion_crow"}]})
    path = path_object(valley, design)
    if path:
        b.children.append(path)
    if design["tough"]:
        tags = sorted(design["tough"])
        tough = {"type": "Toughness", "tags": tags, "hitPoints": [design["tough"][t] for t in tags]}
        heads = design.get("tough_heads") or {}
        if heads:
            tough["headHitPoints"] = [heads.get(t, 0) for t in tags]
        b.children.append({"name": "Toughness", "components": [tough]})
    if design["wind"]:
        speed, toward = design["wind"]
        b.children.append({"name": "Wind", "components": [
            {"type": "Wind", "speed": speed, "toward": toward}]})
    return {"name": f"Mission{i + 1}", "active": False, "children": b.children}


# --- the introduction ----------------------------------------------------------------------------

def look(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(math.degrees(math.atan2(dx, dz)) % 360, 1), 0]


def unwrap(rotations):
    """Keeps each key's yaw within half a turn of the one before, so the camera turns the short way."""
    out = [rotations[0]]
    for r in rotations[1:]:
        y = r[1]
        while y - out[-1][1] > 180:
            y -= 360
        while y - out[-1][1] < -180:
            y += 360
        out.append([r[0], round(y, 1), r[2]])
    return out


def first_target(valley, design, content):
    """Where the first hunted thing of the mission stands (the introduction opens on it)."""
    for o in content["children"]:
        if "template" in o and o["template"][1:] not in ("crate", "sled"):
            return o["position"]
    x, z = md.anchor_point(valley, md.main_anchor(design))
    return [x, valley.ground_at(x, z), z]


def intro_keys(valley, design, content):
    """The fly-over: close on the hunted animals first (the still picture a frozen mission holds,
    framed so the animal stands right of and below the objective panel's text), then up over the
    ground between, then down behind the hunter's start."""
    (sx, sy, sz), yaw = md.start_pose(valley, design["start"])
    ax, ay, az = first_target(valley, design, content)
    ay += 0.8
    dx, dz = sx - ax, sz - az
    d = max(math.hypot(dx, dz), 1.0)
    ux, uz = dx / d, dz / d
    # Close: 13 m from the animal on the hunter's side and a little aside, 3 m up.
    cx, cz = ax + ux * 13 - uz * 4, az + uz * 13 + ux * 4
    close = [cx, max(valley.ground_at(cx, cz) + 2.5, ay + 2.0), cz]
    framed = look(close, [ax, ay, az])
    framed = [framed[0] - 8, framed[1] - 18, 0]
    mx, mz = (sx + ax) / 2 - uz * 15, (sz + az) / 2 + ux * 15
    high = [mx, max(valley.ground_at(mx, mz), sy, ay) + 30, mz]
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    bx, bz = sx - fx * 8, sz - fz * 8
    behind = [bx, max(valley.ground_at(bx, bz) + 4, sy + 4), bz]
    ahead = [sx + fx * 60, valley.ground_at(sx + fx * 60, sz + fz * 60) + 1, sz + fz * 60]
    keys = [(0.0, close, framed), (2.5, close, framed),
            (6.0, high, look(high, [ax, ay, az])), (9.5, behind, look(behind, ahead))]
    rotations = unwrap([k[2] for k in keys])
    return [(t, world.rounded(p, 2), r) for (t, p, _), r in zip(keys, rotations)]


def intro_clip(valley, design, content):
    keys = intro_keys(valley, design, content)
    return {"name": "Take 001", "length": keys[-1][0], "wrap": "once", "tracks": [
        {"path": "", "property": "position", "keys": [{"time": t, "value": p} for t, p, _ in keys]},
        {"path": "", "property": "rotation", "keys": [{"time": t, "value": r} for t, _, r in keys]}]}


def write_intro_clip(root, track, i, clip):
    relative = f"clips/intro/{track}_{i + 1}.json"
    path = os.path.join(root, "content", relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")
    return relative
