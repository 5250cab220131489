#!/usr/bin/env python3
"""Close views of each species and each gun, rendered offscreen into docs/screenshots/.

Builds a throwaway content folder that links the game's content and lists one small scene per
subject (a snowy patch, the sun, a camera and the subject's template), then runs the built game
offscreen on each:  python3 tools/showcase/showcase.py [path/to/tundra] [subject ...]
(the subjects named, e.g. `deer gun_rifle`, or all of them).
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SUBJECTS = [  # template, camera distance, camera height, look-at height, turn of the subject
    ("deer", 5.0, 1.6, 1.1, 215), ("sheep", 3.4, 1.1, 0.6, 215), ("lion", 4.6, 1.4, 0.8, 215),
    ("tiger", 4.8, 1.4, 0.8, 215), ("bear", 5.2, 1.7, 1.0, 215), ("crow", 1.8, 0.8, 0.4, 215),
    # Guns from their right, a little from above and behind: the side with the bolt, the port
    # and the charging handle, the top with its sights.
    ("gun_pistol", 0.5, 0.16, 0.0, 105), ("gun_rifle", 1.05, 0.32, 0.0, 105),
    ("gun_shotgun", 1.05, 0.32, 0.0, 105), ("gun_gatling", 1.0, 0.32, 0.0, 105),
    ("gun_grenade", 0.95, 0.3, 0.0, 105), ("gun_missile", 1.15, 0.36, 0.0, 105),
    ("gun_sniper", 1.3, 0.38, 0.0, 105)]


def scene(template, distance, height, look, turn):
    import math
    pitch = math.degrees(math.atan2(height - look, distance))
    gun = template.startswith("gun_")
    lift = 1.0 if gun else 0.0
    return {"objects": [
        # Guns are lit over the viewer's shoulder, animals from the side.
        {"name": "Sun", "rotation": [45, 30, 0] if gun else [40, 140, 0], "components": [
            {"type": "Light", "colour": [1, 0.97, 0.9, 1], "intensity": 1.15,
             "ambient_colour": [0.45, 0.5, 0.6, 1]},
            {"type": "RenderSettings", "fog_start": 60, "fog_end": 400}]},
        {"name": "Snow", "scale": [4, 1, 4], "components": [
            {"type": "MeshRenderer", "shape": "Plane",
             "material": {"colour": [0.78, 0.82, 0.88, 1], "texture": "textures/snow.png"}}]},
        # A gun's model reaches forward of its origin: turned side-on, its middle lies towards +x.
        {"name": "Camera", "tag": "MainCamera",
         "position": [0.16 * distance if gun else 0, height + lift, -distance],
         "rotation": [pitch, 0, 0],
         "components": [{"type": "Camera", "field_of_view": 40, "near_clip": 0.05}]},
        {"template": "@" + template, "name": "Subject", "position": [0, lift, 0],
         "rotation": [0, turn, 0]}]}


def main():
    tundra = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/app/tundra")
    out = os.path.join(ROOT, "docs", "screenshots")
    with tempfile.TemporaryDirectory() as tmp:
        content = os.path.join(tmp, "content")
        os.makedirs(os.path.join(content, "scenes"))
        for entry in os.listdir(os.path.join(ROOT, "content")):
            if entry not in ("scenes", "scenes.json"):
                os.symlink(os.path.join(ROOT, "content", entry), os.path.join(content, entry))
        names = []
        for s in SUBJECTS:
            with open(os.path.join(content, "scenes", s[0] + ".json"), "w") as f:
                json.dump(scene(*s), f)
            names.append("scenes/" + s[0] + ".json")
        with open(os.path.join(content, "scenes.json"), "w") as f:
            json.dump({"scenes": names}, f)
        script = os.path.join(tmp, "shot.txt")
        env = dict(os.environ, TUNDRA_CONTENT=content, XDG_STATE_HOME=tmp, XDG_DATA_HOME=tmp,
                   XDG_CACHE_HOME=tmp)
        wanted = set(sys.argv[2:])
        for i, s in enumerate(SUBJECTS):
            if wanted and s[0] not in wanted:
                continue
            target = os.path.join(out, "close_" + s[0] + ".png")
            with open(script, "w") as f:
                f.write(f"frames 20\nscreenshot {target}\n")
            subprocess.run([tundra, "--offscreen", "--scene", str(i), "--prefs",
                            os.path.join(tmp, "prefs.json"), "--script", script], env=env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            print("wrote", os.path.relpath(target, ROOT))


if __name__ == "__main__":
    main()
