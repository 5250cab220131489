"""The hunter in a mission scene: the player with the guns it carries, the follow camera of the
bullet-camera shot, and the in-mission controls overlay with its fire buttons, zoom slider, scope
and crosshairs. make_mission_scenes.py places these; the ids below are what its GameManager uses.
"""

import json
import math
import os

UI_LAYER = 5

# Gun index (MainMenu.GunCount) to template; the menu's gun screen shows the same seven.
GUNS = ["gun_pistol", "gun_rifle", "gun_shotgun", "gun_gatling", "gun_grenade", "gun_missile",
        "gun_sniper"]


def _rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchor_min": list(anchor_min), "anchor_max": list(anchor_max),
            "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}


def _image(sprite=None, colour=(1, 1, 1, 1), raycast=False):
    c = {"type": "Image", "color": list(colour), "raycast_target": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


# The sight each gun is looked through when zoomed in (the overlay its ZoomScope shows): iron
# sights on the pistol and shotgun, a red dot on the rifle, gatling and missile launcher, a leaf
# sight on the grenade launcher (with its landing mark), and the scope on the sniper rifle only.
SIGHTS = {"gun_pistol": "iron_sight", "gun_shotgun": "iron_sight", "gun_grenade": "iron_sight",
          "gun_rifle": "red_dot", "gun_gatling": "red_dot", "gun_missile": "red_dot",
          "gun_sniper": "scope"}


# Where the guns are held under the view, and the range at which each gun's bore crosses the aim
# ray: turned that little inward and up, every barrel points at the crosshair. The pistol is held
# higher and nearer the middle, out in front, so both hands on it are in view.
HELD_AT = (0.22, -0.22, 0.45)
HELD_AT_BY_GUN = {"gun_pistol": (0.16, -0.16, 0.43)}
ZEROED_AT_M = 25
TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates")


def _muzzle(template):
    with open(os.path.join(TEMPLATES, template + ".json")) as f:
        gun = json.load(f)
    return next(c["position"] for c in gun["children"] if c.get("id") == "muzzle")


def held_at(template):
    """Where `template`'s gun is held under the view."""
    return HELD_AT_BY_GUN.get(template, HELD_AT)


def _pointed_at_crosshair(template):
    """The gun's turn (pitch, yaw) that lays its muzzle's line through the aim ray at ZEROED_AT_M."""
    m = [h + o for h, o in zip(held_at(template), _muzzle(template))]
    d = (-m[0], -m[1], ZEROED_AT_M - m[2])
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 3), round(yaw, 3), 0]


def _gun(index, template):
    wiring = {
        "Shoot_Btn1": "#fire_button", "Shoot_btn2": "#camera_shot_button",
        "ActionCamera": "#action_camera", "Bullet": "@camera_bullet", "player": "#player",
        "Head": "#player:Head", "Blood": "@bullet_blood", "ZoomScope": "#" + SIGHTS[template],
        "Buttons": "#controls", "croshairParent": "#crosshairs",
        "croshairs": ["#crosshair", "#crosshair_on_target"], "sl": "#zoom_slider/Slider",
        "zoomable": True}
    # The gun is readied with a reload as it comes up (the hunt starts, or the hunter switches).
    reload = {"name": "ReloadSound", "components": [
        {"type": "AudioSource", "clip": "sounds/gun_reload.wav", "volume": 0.6, "play_on_awake": True}]}
    gun = {"id": f"gun{index}", "template": "@" + template, "active": False,
           "position": list(held_at(template)), "rotation": _pointed_at_crosshair(template),
           "overrides": {"Weapon": wiring}, "children": [reload]}
    if template == "gun_grenade":
        gun["components"] = [{"type": "LandingMark", "gun": f"#gun{index}/Weapon",
                              "mark": "#landing_mark/RectTransform"}]
    return gun


# The hunter brings the gun up from low and to the side as the hunt starts: the mission's
# "objective" command plays this clip (its name is the one the mission controller asks for).
RAISE_CLIP = "clips/player/raise.json"


def raise_clip():
    return {"name": "Take 001", "length": 0.9, "wrap": "once", "tracks": [
        {"path": "", "property": "rotation",
         "keys": [{"time": 0, "value": [38, -14, 10]}, {"time": 0.6, "value": [-3, 1, 0]},
                  {"time": 0.9, "value": [0, 0, 0]}]},
        {"path": "", "property": "position",
         "keys": [{"time": 0, "value": [0.05, -0.12, 0]}, {"time": 0.9, "value": [0, 0, 0]}]}]}


def player(position, yaw):
    """The player at its first start point, carrying every gun (switched off) under its view, in
    a holster object that the raise clip turns."""
    holster = {"id": "holster", "name": "Holster", "components": [
        {"type": "Animation", "clips": [RAISE_CLIP], "default_clip": "Take 001",
         "play_automatically": False}],
        "children": [_gun(i, t) for i, t in enumerate(GUNS)]}
    return {"id": "player", "template": "@player", "position": list(position),
            "rotation": [0, yaw, 0], "attach": {"Head/Guns": [holster]},
            "components": [{"type": "Crouch", "head": "#player:Head",
                            "button": "#controls:CrouchButton/Image"},
                           {"type": "Binoculars", "view": "#player:Head",
                            "ring": "textures/lock_on_marker.png", "mask": "#binocular_mask",
                            "hide": BINOCULARS_HIDE,
                            "button": "#controls:BinocularsButton/Image"}]}


# Put away while the binoculars are up: the gun and arms (they would fill the narrowed view), the
# sights, the fire buttons and the zoom slider (no shot is fired through binoculars), and Jump,
# which would stand inside the lenses over the game being glassed.
BINOCULARS_HIDE = ["#player:Head/Guns", "#player:Head/Arms", "#scope", "#iron_sight", "#red_dot",
                   "#crosshairs", "#landing_mark", "#fire_button", "#camera_shot_button",
                   "#zoom_slider", "#controls:JumpButton"]


# While the scope is up, the buttons beside the move stick would stand inside its lens over the
# game: Jump and Glass are put away (the binoculars put the scope away anyway), and Crouch, which
# a hunter may want behind the scope, steps up to the screen's edge above the stick. The fire
# button and the zoom slider stay: they work the scope.
SCOPE_MAKE_WAY = {"type": "MakeWayWhileShown",
                  "hide": ["#controls:JumpButton", "#controls:BinocularsButton"],
                  "move": ["#controls:CrouchButton/RectTransform"], "moveBy": [[-280, 290]]}


def action_camera(eye_height, hud, clear_panel):
    """The follow camera of the bullet-camera shot; outside the player, which the shot turns off.
    It rises to the bullet from where it waits, so it waits at the valley's eye height, and
    catches up with the bullet's height quickly in the slow-motion start. Its director hides the
    `hud` objects for the shot and holds on the kill until `clear_panel` comes up."""
    return {"id": "action_camera", "template": "@action_camera", "position": [0, eye_height, 0],
            "overrides": {"SmoothFollow": {"heightDamping": 10},
                          "ShotDirector": {"hide": hud, "clear_panel": clear_panel}}}


def gun_buttons():
    """The relay that hands the shared fire buttons' presses to the gun that is on."""
    return {"id": "gun_buttons", "name": "GunButtons", "components": [
        {"type": "WeaponButtons", "guns": [f"#gun{i}/Weapon" for i in range(len(GUNS))]}]}


def _fire_button():
    return {"id": "fire_button", "name": "FireButton", "layer": UI_LAYER, "components": [
        _rect((0.5, 0.5), (0.5, 0.5), size=(150, 150)),
        _image("textures/button_fire.png", raycast=True),
        {"type": "VirtualButton", "button_name": "Fire1", "pad_button": "RightTrigger",
         "on_held": {"target": "#gun_buttons/WeaponButtons", "method": "Fire"}}]}


def _camera_shot_button():
    return {"id": "camera_shot_button", "name": "CameraShotButton", "layer": UI_LAYER,
            "active": False, "components": [
                _rect((0.5, 0.5), (0.5, 0.5), size=(150, 150)),
                _image("textures/button_bullet_camera.png", raycast=True),
                {"type": "PrimaryControl"},
                {"type": "Button", "pad_buttons": ["RightTrigger"], "focusable": False,
                 "on_click": {"target": "#gun_buttons/WeaponButtons", "method": "Fire2"}}]}


def _zoom_slider():
    # The slider takes degrees off the field of view: 0 is no zoom, values above 1 zoom in. It
    # takes touches a thumb wide (its own faint image) and draws a narrower track; the handle
    # is a thumb's size to take, with a smaller grip drawn in it.
    return {"id": "zoom_slider", "name": "ZoomSlider", "layer": UI_LAYER, "components": [
        _rect((0.5, 0), (0.5, 0), size=(90, 280), pivot=(0.5, 0)),
        _image(colour=(0.05, 0.09, 0.14, 0.01), raycast=True),
        {"type": "Slider", "min_value": 0, "max_value": 45, "value": 0, "focusable": False,
         "direction": "BottomToTop", "handle_rect": "#zoom_handle/RectTransform"}],
            "children": [
                {"name": "Track", "layer": UI_LAYER, "components": [
                    _rect((0.5, 0), (0.5, 1), size=(44, 0)),
                    _image(colour=(0.05, 0.09, 0.14, 0.55))]},
                {"id": "zoom_handle", "name": "Handle", "layer": UI_LAYER, "components": [
                    _rect((0.5, 0), (0.5, 0), size=(90, 90))], "children": [
                    {"name": "Grip", "layer": UI_LAYER, "components": [
                        _rect((0.5, 0.5), (0.5, 0.5), size=(70, 40)),
                        _image(colour=(0.85, 0.90, 0.95, 0.95))]}]}]}


def controls_overlay():
    """The in-mission controls (GameManager.GamePly_btn): move, look, jump, fire, zoom."""
    return {"id": "controls", "name": "Controls", "template": "@touch_controls", "active": False,
            "attach": {"FireButtonSlot": [_fire_button()],
                       "CameraShotButtonSlot": [_camera_shot_button()],
                       "ZoomSliderSlot": [_zoom_slider()]}}


def sights():
    """The scope overlay (shown zoomed in) and the crosshairs (shown otherwise)."""
    black = (0, 0, 0, 1)
    scope = {"id": "scope", "name": "Scope", "layer": UI_LAYER, "active": False, "components": [
        _rect((0, 0), (1, 1)), SCOPE_MAKE_WAY], "children": [
        {"name": "Lens", "layer": UI_LAYER, "components": [
            _rect((0.5, 0.5), (0.5, 0.5), size=(880, 880)),
            _image("textures/scope_overlay.png")]},
        # Black beside the lens, however wide the screen is.
        {"name": "LeftBar", "layer": UI_LAYER, "components": [
            _rect((0, 0), (0.5, 1), size=(-440, 0), pivot=(0, 0.5)), _image(colour=black)]},
        {"name": "RightBar", "layer": UI_LAYER, "components": [
            _rect((0.5, 0), (1, 1), size=(-440, 0), pivot=(1, 0.5)), _image(colour=black)]}]}
    # Off during the introduction: the gun shows the group (and picks its crosshair) once it is on.
    crosshairs = {"id": "crosshairs", "name": "Crosshairs", "layer": UI_LAYER, "active": False,
                  "components": [
        _rect((0.5, 0.5), (0.5, 0.5), size=(64, 64))], "children": [
        {"id": "crosshair", "name": "Crosshair", "layer": UI_LAYER, "components": [
            _rect((0, 0), (1, 1)), _image("textures/crosshair.png")]},
        # Turned a quarter of a right angle, the ringed red cross on a target is an X: it reads by
        # its shape as well as its colour, which red-green colour blindness loses.
        {"id": "crosshair_on_target", "name": "OnTarget", "layer": UI_LAYER, "active": False,
         "components": [dict(_rect((0, 0), (1, 1)), rotation=45),
                        _image("textures/crosshair_on_target.png")]}]}
    return [scope, _iron_sight(), _overlay("red_dot", "RedDot", "textures/red_dot_sight.png", 880),
            crosshairs, _landing_mark(), _binocular_mask()]


def _binocular_mask():
    """The two joined lenses of the binoculars, black round them however wide the screen is;
    shown while they are up (Binoculars)."""
    black = (0, 0, 0, 1)
    return {"id": "binocular_mask", "name": "BinocularMask", "layer": UI_LAYER, "active": False,
            "components": [_rect((0, 0), (1, 1))], "children": [
        {"name": "Lenses", "layer": UI_LAYER, "components": [
            _rect((0.5, 0.5), (0.5, 0.5), size=(1440, 720)),
            _image("textures/binocular_mask.png")]},
        {"name": "LeftBar", "layer": UI_LAYER, "components": [
            _rect((0, 0), (0.5, 1), size=(-720, 0), pivot=(0, 0.5)), _image(colour=black)]},
        {"name": "RightBar", "layer": UI_LAYER, "components": [
            _rect((0.5, 0), (1, 1), size=(-720, 0), pivot=(1, 0.5)), _image(colour=black)]}]}


def _overlay(id, name, sprite, size):
    """A round sight drawn over the view while zoomed in, its aim point at the screen's centre.
    It is taller than any screen, so the controls lie over it as over the view itself."""
    return {"id": id, "name": name, "layer": UI_LAYER, "active": False, "components": [
        _rect((0, 0), (1, 1))], "children": [
        {"name": "Sight", "layer": UI_LAYER, "components": [
            _rect((0.5, 0.5), (0.5, 0.5), size=(size, size)), _image(sprite)]}]}


def _iron_sight():
    """The rear blade and front post at the centre, and the slide below them down to the screen's
    foot: narrow enough to stay clear of the thumbs' controls on every shape."""
    steel = (0.082, 0.09, 0.102, 0.97)
    return {"id": "iron_sight", "name": "IronSight", "layer": UI_LAYER, "active": False,
            "components": [_rect((0, 0), (1, 1))], "children": [
        {"name": "Slide", "layer": UI_LAYER, "components": [
            _rect((0.5, 0), (0.5, 0.5), size=(150, -85), pivot=(0.5, 0)),
            _image(colour=steel)]},
        {"name": "Blade", "layer": UI_LAYER, "components": [
            _rect((0.5, 0.5), (0.5, 0.5), size=(440, 110), pivot=(0.5, 1 - 48 / 256)),
            _image("textures/iron_sight.png")]}]}


def _landing_mark():
    """Where the grenade launcher's grenade comes down; its LandingMark places and shows it."""
    return {"id": "landing_mark", "name": "LandingMark", "layer": UI_LAYER, "active": False,
            "components": [_rect((0.5, 0.5), (0.5, 0.5), size=(48, 48)),
                           _image("textures/landing_mark.png")]}
