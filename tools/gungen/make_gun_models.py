#!/usr/bin/env python3
"""The guns' and gloves' models. Each gun of tools/gungen/guns.py is built from its parts (stocks
and frames pressed out of side profiles, round barrels, scope tubes and knobs lathed, bevelled
boxes), merged into one mesh per finish for the fixed parts and one per finish for the part its
Weapon moves, and written into the gun's template under its Model with the markers where the
hunter's hands grip it. The hunter's gloves (tools/gungen/gloves.py) go into the player template.
    python3 tools/gungen/make_gun_models.py
The textures themselves are painted by tools/landgen (gun_blued, gun_worn, gun_wood,
gun_polymer, glove_leather).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gloves import glove, on_arm  # noqa: E402
from guns import CASING_RADIUS, FOREARMS, GUNS, casing  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
MESHES = "meshes/guns"

# Finish: material, metres one repeat of its texture covers.
FINISHES = {
    "wood": ({"texture": "textures/gun_wood.png"}, 0.3),
    "blued": ({"texture": "textures/gun_blued.png"}, 0.1),
    "worn": ({"texture": "textures/gun_worn.png"}, 0.1),
    "polymer": ({"texture": "textures/gun_polymer.png"}, 0.08),
    # Olive drab paint over the polymer's moulding.
    "olive": ({"texture": "textures/gun_polymer.png", "colour": [2.6, 3.0, 1.9, 1]}, 0.08),
    "leather": ({"texture": "textures/glove_leather.png"}, 0.06),
    # Coated lenses: dark, a little blue.
    "glass": ({"colour": [0.06, 0.1, 0.16, 1]}, 0.1),
    # Cartridge brass: the worn steel's wear, yellowed.
    "brass": ({"texture": "textures/gun_worn.png", "colour": [1.9, 1.45, 0.62, 1]}, 0.05),
    # Sight dots that catch the eye in any light.
    "dot": ({"colour": [1.0, 0.62, 0.2, 1], "lit": False}, 0.1),
}
# A gun stays cheap to draw: at most this many triangles.
MAX_TRIANGLES = 5000
# Where each gun's moving part rides: mount, its place on the model, the part and its id.
MOUNTS = {"gun_pistol": ("SlideMount", [0, 0.046, 0.07], "Slide", "slide"),
          "gun_rifle": ("BoltMount", [0.026, 0.03, 0.04], "Bolt", "bolt"),
          "gun_sniper": ("BoltMount", [0.03, 0.03, 0.0], "Bolt", "bolt"),
          "gun_shotgun": ("PumpMount", [0, 0, 0.3], "Pump", "pump"),
          "gun_gatling": ("BarrelMount", [0, 0, 0.3], "Barrels", "barrels"),
          "gun_grenade": ("DrumMount", [0, -0.01, 0.1], "Drum", "drum"),
          "gun_missile": ("SightMount", [-0.09, 0.1, 0.05], "Sight", "sight")}


# How far each gun's model jumps back (metres) and its muzzle up (degrees) at a shot: the
# heavy-recoiling shotgun and sniper most, the gatling's many small shots least.
KICKS = {"gun_pistol": (0.025, 5), "gun_rifle": (0.02, 2), "gun_shotgun": (0.05, 6),
         "gun_gatling": (0.008, 0.8), "gun_grenade": (0.03, 4), "gun_missile": (0.04, 3),
         "gun_sniper": (0.05, 5)}
# Where the guns that eject throw their casings from, on the model's right side; the port's
# forward is the way a casing flies out: right, up and a little back.
PORTS = {"gun_rifle": [0.03, 0.025, 0.08], "gun_gatling": [0.089, 0.03, 0.03],
         "gun_sniper": [0.03, 0.025, 0.1]}
PORT_TURN = [-35, 100, 0]
CASING_MESH = f"{MESHES}/casing.json"


def casing_port(position):
    """The ejection port: spent brass thrown out at each shot, a few casings at a time, each a
    mesh with no collider (nothing for a bullet or the aim to strike)."""
    return {"name": "EjectionPort", "id": "ejection_port", "position": position,
            "rotation": PORT_TURN, "components": [
                {"type": "CasingEjector", "casing": "@brass_casing"}]}


def casing_template(written):
    """The brass casing the ports throw: one small shared mesh, drawn by every casing."""
    written[CASING_MESH] = casing().to_json(FINISHES["brass"][1])
    return {"name": "BrassCasing", "layer": 2, "components": [
        {"type": "MeshRenderer", "mesh": CASING_MESH, "material": dict(FINISHES["brass"][0])},
        {"type": "Casing", "radius": CASING_RADIUS}]}


def add_kick(gun, template):
    """The gun's GunKick, and its ejection port on the model when it has one."""
    template["id"] = "gun"
    model = next(c for c in template["children"] if c.get("id") == "model")
    model["children"] = [c for c in model.get("children", []) if c.get("id") != "ejection_port"]
    kick = {"type": "GunKick", "gun": "#gun/Weapon", "model": "#model",
            "kick_back": KICKS[gun][0], "kick_up": KICKS[gun][1]}
    if gun in PORTS:
        model["children"].append(casing_port(PORTS[gun]))
        kick["casings"] = "#ejection_port/CasingEjector"
    template["components"] = [c for c in template["components"] if c["type"] != "GunKick"]
    template["components"].append(kick)


def renderers(meshes, owner, written):
    """One object drawing each finish's mesh, its file written under content/meshes/guns/."""
    out = []
    for finish, mesh in meshes.items():
        material, tile = FINISHES[finish]
        rel = f"{MESHES}/{owner}_{finish}.json"
        written[rel] = mesh.to_json(tile)
        out.append({"name": finish.capitalize(), "components": [
            {"type": "MeshRenderer", "mesh": rel, "material": dict(material)}]})
    return out


def build(name, template, written):
    """Rebuilds the gun's Model from its parts; the Weapon, the muzzle and the ids stay."""
    gun = GUNS[name]()
    muzzle = next(c for c in template["children"] if c.get("id") == "muzzle")
    assert muzzle["position"] == gun.muzzle, f"{name}: the muzzle moved"
    triangles = sum(m.triangles() for m in (*gun.body.values(), *gun.moving.values()))
    assert triangles <= MAX_TRIANGLES, f"{name}: {triangles} triangles"
    mount, at, part, part_id = MOUNTS[name]
    children = renderers(gun.body, name, written)
    children.append({"name": mount, "position": at, "children": [
        {"name": part, "id": part_id,
         "children": renderers(gun.moving, name + "_" + part.lower(), written)}]})
    for marker, (position, turn) in gun.markers.items():
        children.append({"name": marker, "position": position, "rotation": turn})
    model = next(c for c in template["children"] if c.get("id") == "model")
    model.pop("children", None)
    model.update({"position": [0, 0, 0], "children": children})
    return triangles


def dress_gloves(written):
    """The player's two gloves, and the firing hand laid on each gun's grip as the free hand is
    on its fore-end."""
    path = os.path.join(CONTENT, "templates", "player.json")
    with open(path) as f:
        player = json.load(f)
    tile = FINISHES["leather"][1]
    ends = {}  # each arm's sleeve end along the arm

    def walk(obj, side):
        name = obj.get("name", "")
        side = {"LeftArm": "left", "RightArm": "right"}.get(name, side)
        if name == "RightArm":
            obj["components"] = [{"type": "SupportHand", "guns": "#guns", "hand": "#right_glove",
                                  "grip": "FiringGrip"}]
        if name == "Sleeve" and side:
            ends[side] = obj["position"][2] + obj["scale"][1]
        if name == "Glove" and side:
            rel = f"{MESHES}/glove_{side}.json"
            obj["id"] = side + "_glove"
            obj["scale"] = [1, 1, 1]
            obj["position"], obj["rotation"] = on_arm(FOREARMS[side], ends[side])
            written[rel] = glove(1 if side == "left" else -1, FOREARMS[side]).to_json(tile)
            obj["components"] = [{"type": "MeshRenderer", "mesh": rel,
                                  "material": dict(FINISHES["leather"][0])}]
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
    for name in GUNS:
        path = os.path.join(CONTENT, "templates", name + ".json")
        with open(path) as f:
            template = json.load(f)
        triangles = build(name, template, written)
        add_kick(name, template)
        write_json(path, template)
        print(f"{name}: {triangles} triangles")
    dress_gloves(written)
    write_json(os.path.join(CONTENT, "templates", "brass_casing.json"), casing_template(written))
    folder = os.path.join(CONTENT, MESHES)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if f"{MESHES}/{old}" not in written:
            os.remove(os.path.join(folder, old))
    for rel, mesh in written.items():
        write_json(os.path.join(CONTENT, rel), mesh, compact=True)
    print(f"wrote {len(written)} meshes under content/{MESHES}")


if __name__ == "__main__":
    main()
