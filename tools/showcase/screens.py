#!/usr/bin/env python3
"""The game as a player sees it, rendered offscreen at 1280x720 into docs/screenshots/screen_*.png:
the splash, the menu screens (of a returning player), a mission's introduction, aiming, the scope,
the bullet camera, a predator at the camp, an elite hunt scouted through the binoculars, the
reward screen (and an elite hunt's, the bot playing it to its end), the failed panel and the pause
menu's settings; each gun held (held_gun*.png) and the pistol's muzzle flash; a kill zoomed in (the
hit, the fall in three frames), the bullet camera (behind the bullet, the impact, the deer fallen)
and the look at the predator that reached the camp
(docs/screenshots/kill_*.png); the valley in the morning and at dusk, and the sun's shadows on and
off (valley_*.png, shadows_*.png). Each picture is one scripted run of
the built game:  python3 tools/showcase/screens.py [path/to/tundra]

The drags are those of tests/missions/scripts/clear_first_mission.txt: the look pad turns the view
0.08 degrees per pixel.
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")

ACCEPT = "wait 0.5\ntap Canvas/Objective/Accept\nwait 1.5\n"
# Two body shots take a deer down; the aim on an animal halves the game speed between them.
FIRE = "tap Canvas/Controls/FireButtonSlot/FireButton\nwait 1\n" * 2
# Ordinary mission 1: the three deer, from the start's view.
FIRST_DEER = "drag 900 400 -107 46 0.5\nwait 0.3\n"
SECOND_DEER = "drag 900 400 -37 -1 0.5\nwait 0.3\n"
LAST_DEER = "drag 900 400 -34 3 0.5\nwait 0.3\n"
# The zoom slider's handle, pushed to the top of its track.
ZOOM_IN = "drag 1210 640 0 -260 0.5\nwait 0.3\n"
# A store of a player some way into the game: a few missions cleared, coins to spend.
PLAYED = {"CoinsAded": 1850, "gunbuy0": 1, "gunbuy1": 1, "Unlock0": 1, "Unlock1": 1, "Unlock2": 1,
          "unlock": 1, "updated": 1, "Stars0": 3, "Stars1": 2, "Stars2": 1}

SHOTS = [  # name, arguments, script, store
    ("splash", ["--scene", "0"], "wait 0.4\n", {}),
    ("menu", ["--scene", "1"], "wait 1\n", PLAYED),
    ("missions", ["--scene", "1"],
     "wait 1\ntap Canvas/MainMenu/Play\nwait 0.5\ntap Canvas/TrackSelection/Ordinary\nwait 0.5\n", PLAYED),
    ("guns", ["--scene", "1"],
     "wait 1\ntap Canvas/MainMenu/Play\nwait 0.5\ntap Canvas/TrackSelection/Ordinary\nwait 0.5\n"
     "tap Canvas/OrdinaryMissions/Grid/Mission4\nwait 1.5\n", PLAYED),
    ("intro", ["--mission", "ordinary:2"], "wait 4.2\n", {}),
    ("aim", ["--mission", "ordinary:0"], ACCEPT + "drag 900 400 -60 30 0.5\nwait 0.3\n", {}),
    ("on_target", ["--mission", "ordinary:0"], ACCEPT + FIRST_DEER, {}),
    ("scope", ["--mission", "ordinary:0", "--gun", "6"], ACCEPT + FIRST_DEER + ZOOM_IN, {}),
    ("bullet_camera", ["--mission", "ordinary:0", "--gun", "1"],
     ACCEPT + FIRST_DEER + FIRE + SECOND_DEER + FIRE + LAST_DEER +
     "tap Canvas/Controls/CameraShotButtonSlot/CameraShotButton\nwait 0.9\n", {}),
    ("predator", ["--mission", "ordinary:8"], ACCEPT + "wait 33\n", {}),
    ("reward", ["--mission", "ordinary:0", "--gun", "1"],
     ACCEPT + FIRST_DEER + FIRE + SECOND_DEER + FIRE + LAST_DEER +
     "tap Canvas/Controls/CameraShotButtonSlot/CameraShotButton\nwait 16\n", {}),
    # Elite hunt 2 played to its end by the bot within a person's limits, with its suggested
    # sniper rifle: the reward card with the stars it earned and the reason for each.
    ("reward_elite", ["--mission", "elite:1", "--gun", "6"], "play-mission human\nwait 1.5\n", {}),
    ("failed", ["--mission", "ordinary:4"], ACCEPT + "wait 110\n", {}),
    # A glass of the valley marks the three deer on the HUD and the minimap.
    ("binoculars", ["--mission", "ordinary:0"],
     ACCEPT + "tap Canvas/Controls/BinocularsButton\nwait 0.3\ntap Canvas/Controls/BinocularsButton\n"
     "wait 0.6\n", {}),
    # The binoculars up on the deer: the narrow view behind the lenses, the Glass button lit.
    ("binoculars_up", ["--mission", "ordinary:0"],
     ACCEPT + FIRST_DEER + "tap Canvas/Controls/BinocularsButton\nwait 0.6\n", {}),
    # Scouting an elite hunt: through the binoculars, the herd marked past the camp's cabin, the
    # lions' round out of the picture to the left.
    ("scout_elite", ["--mission", "elite:1", "--gun", "6"],
     ACCEPT + "drag 900 400 112 0 0.5\nwait 0.3\ntap Canvas/Controls/BinocularsButton\nwait 0.8\n", {}),
    # Crouched: the Crouch button is lit while it lasts.
    ("crouch", ["--mission", "ordinary:0"],
     ACCEPT + "tap Canvas/Controls/CrouchButton\nwait 0.6\n", {}),
    # Ordinary mission 10 blows at 5 m/s: the readout under the minimap, through the sniper's view.
    ("wind", ["--mission", "ordinary:9", "--gun", "6"], ACCEPT + "drag 900 400 -60 10 0.5\nwait 0.5\n",
     {}),
    ("pause_settings", ["--mission", "ordinary:0"],
     ACCEPT + "tap Canvas/Controls/Pause\nwait 0.3\ntap Canvas/Pause/Settings\nwait 0.3\n",
     {"sensitivity": 7, "volume": 6}),
    # A game controller in the options: the d-pad has taken the focus down to the toggles.
    ("controller", ["--scene", "1"],
     "wait 1\ntap Canvas/MainMenu/Options\nwait 0.5\npad connect\n" +
     "pad-button DpadDown down\npad-button DpadDown up\n" * 3 + "wait 0.2\n", PLAYED),
]


# Each gun's sight on the first deer, zoomed in, written as docs/screenshots/sight_<gun>.png; the
# grenade launcher also as it is held, with the mark where its grenade comes down.
SIGHT_SHOTS = [(name, ["--mission", "ordinary:0", "--gun", str(gun)], ACCEPT + FIRST_DEER + zoom, {})
               for name, gun, zoom in [("pistol", 0, ZOOM_IN), ("rifle", 1, ZOOM_IN),
                                       ("shotgun", 2, ZOOM_IN), ("gatling", 3, ZOOM_IN),
                                       ("grenade", 4, ZOOM_IN), ("grenade_held", 4, ""),
                                       ("missile", 5, ZOOM_IN), ("sniper", 6, ZOOM_IN)]]


# Each gun in the gloved hands, looking out over the first mission's valley, written as
# docs/screenshots/held_gun<index>.png; and the pistol's shot, its flash at the muzzle, as
# docs/screenshots/muzzle_flash.png.
LOOK_OUT = ACCEPT + "drag 900 400 -60 30 0.5\nwait 0.3\n"
HELD_SHOTS = [(f"held_gun{gun}", ["--mission", "ordinary:0", "--gun", str(gun)], LOOK_OUT, {})
              for gun in range(7)]
# The rifle's brass after a few shots: the hunter looks down to the right, where it lies.
HELD_SHOTS.append(("casings", ["--mission", "ordinary:0", "--gun", "1"],
                   ACCEPT + "tap Canvas/Controls/FireButtonSlot/FireButton\nwait 0.4\n" * 4 +
                   "drag 500 100 700 600 0.4\nwait 0.5\n", {}))
HELD_SHOTS.append(("muzzle_flash", ["--mission", "ordinary:0", "--gun", "0"],
                   LOOK_OUT + "press Canvas/Controls/FireButtonSlot/FireButton\nframes 2\n", {}))


# A kill as the player sees it, zoomed in on the first deer with the rifle: the first shot's hit
# (marker, flinch, blood), the killing shot with its popup, the fall halfway and the carcass.
ZOOMED = ACCEPT + FIRST_DEER + ZOOM_IN
FIRE_ONCE = "tap Canvas/Controls/FireButtonSlot/FireButton\n"
BULLET_CAMERA = (ACCEPT + FIRST_DEER + FIRE + SECOND_DEER + FIRE + LAST_DEER +
                 "tap Canvas/Controls/CameraShotButtonSlot/CameraShotButton\n")
KILL_SHOTS = [
    ("hit", ["--mission", "ordinary:0", "--gun", "1"], ZOOMED + FIRE_ONCE + "wait 0.12\n", {}),
    ("fall_1", ["--mission", "ordinary:0", "--gun", "1"],
     ZOOMED + FIRE_ONCE + "wait 1\n" + FIRE_ONCE + "wait 0.1\n", {}),
    ("fall_2", ["--mission", "ordinary:0", "--gun", "1"],
     ZOOMED + FIRE_ONCE + "wait 1\n" + FIRE_ONCE + "wait 0.85\n", {}),
    ("fall_3", ["--mission", "ordinary:0", "--gun", "1"],
     ZOOMED + FIRE_ONCE + "wait 1\n" + FIRE_ONCE + "wait 4\n", {}),
    # The bullet camera on the last deer: behind the bullet, its side view at the impact, then the deer
    # in the snow.
    ("flight", ["--mission", "ordinary:0", "--gun", "1"], BULLET_CAMERA + "wait 2.8\n", {}),
    ("impact", ["--mission", "ordinary:0", "--gun", "1"], BULLET_CAMERA + "wait 3.2\n", {}),
    ("fallen", ["--mission", "ordinary:0", "--gun", "1"], BULLET_CAMERA + "wait 5.2\n", {}),
    # Ordinary mission 5: the view turns to the tiger that reached the camp.
    ("predator_look", ["--mission", "ordinary:4"], ACCEPT + "wait 51.2\n", {}),
]


# The mission HUD, the main menu and the gun screen on a wide phone (with its camera holes) and on
# a 4:3 tablet, written as docs/screenshots/shape_<name>_<W>x<H>.png.
SHAPES = [(2400, 1080, ["--safe-area", "96,0,96,0"]), (2048, 1536, ["--dpi", "264"])]
SHAPE_SHOTS = [
    ("hud", ["--mission", "ordinary:0"], ACCEPT + "drag 1500 500 -60 30 0.5\nwait 0.3\n", {}),
    ("menu", ["--scene", "1"], "wait 1\n", {}),
    ("guns", ["--scene", "1"],
     "wait 1\ntap Canvas/MainMenu/Play\nwait 0.5\ntap Canvas/TrackSelection/Ordinary\nwait 0.5\n"
     "tap Canvas/OrdinaryMissions/Grid/Mission4\nwait 1.5\n", PLAYED),
]


# The valley in the morning and at dusk (the mission's parity picks the sky), and the camp's sled
# through the sniper's view with the sun's shadows on and off (docs/screenshots/valley_*.png,
# shadows_*.png).
TO_THE_SLED = "drag 900 400 440 40 0.5\nwait 0.3\n"
VALLEY_SHOTS = [
    ("valley_morning", ["--mission", "ordinary:0"], ACCEPT, {}),
    ("valley_dusk", ["--mission", "ordinary:1"], ACCEPT, {}),
    ("shadows_on", ["--mission", "ordinary:8", "--gun", "6"], ACCEPT + TO_THE_SLED, {}),
    ("shadows_off", ["--mission", "ordinary:8", "--gun", "6"], ACCEPT + TO_THE_SLED,
     {"shadows": 0}),
]


def shoot(tundra, env, tmp, target, size, args, script, store):
    name = os.path.splitext(os.path.basename(target))[0]
    prefs, path = os.path.join(tmp, name + ".prefs"), os.path.join(tmp, name + ".txt")
    with open(prefs, "w") as f:
        json.dump(store, f)
    with open(path, "w") as f:
        f.write(script + f"screenshot {target}\nquit\n")
    subprocess.run([tundra, "--offscreen", "--width", str(size[0]), "--height", str(size[1]),
                    "--frame-dt", "0.0166667", "--seed", "1", "--prefs", prefs, "--script", path] +
                   args, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print("wrote", os.path.relpath(target, ROOT))


def main():
    tundra = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/app/tundra")
    only = set(sys.argv[2:])
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, XDG_STATE_HOME=tmp, XDG_DATA_HOME=tmp, XDG_CACHE_HOME=tmp)
        for name, args, script, store in SHOTS:
            if not only or name in only:
                shoot(tundra, env, tmp, os.path.join(OUT, f"screen_{name}.png"), (1280, 720), args,
                      script, store)
        for name, args, script, store in SIGHT_SHOTS:
            if not only or f"sight_{name}" in only:
                shoot(tundra, env, tmp, os.path.join(OUT, f"sight_{name}.png"), (1280, 720), args,
                      script, store)
        for name, args, script, store in HELD_SHOTS:
            if not only or name in only:
                shoot(tundra, env, tmp, os.path.join(OUT, f"{name}.png"), (1280, 720), args,
                      script, store)
        for name, args, script, store in KILL_SHOTS:
            if not only or f"kill_{name}" in only:
                shoot(tundra, env, tmp, os.path.join(OUT, f"kill_{name}.png"), (1280, 720), args,
                      script, store)
        for name, args, script, store in VALLEY_SHOTS:
            if not only or name in only:
                shoot(tundra, env, tmp, os.path.join(OUT, f"{name}.png"), (1280, 720), args,
                      script, store)
        for w, h, flags in SHAPES:
            for name, args, script, store in SHAPE_SHOTS:
                shot = f"shape_{name}_{w}x{h}"
                if not only or shot in only:
                    shoot(tundra, env, tmp, os.path.join(OUT, shot + ".png"), (w, h), args + flags,
                          script, store)

if __name__ == "__main__":
    main()
