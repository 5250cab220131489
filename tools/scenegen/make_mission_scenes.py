#!/usr/bin/env python3
"""Writes the two mission scenes (content/scenes/ordinary.json and elite.json).

Both scenes share one layout: the mission controller wired to its panels and texts, the player, the
two environment variants and the alternative sky, and per mission its content, introduction camera,
start point and statement. The mission table below says what each mission holds; run this script
again after changing it:  python3 tools/scenegen/make_mission_scenes.py
"""

import json
import math
import os

import mission_content
import mission_design
import player_rig
import world

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

# The missions themselves are designed in mission_design.py.
ORDINARY = mission_design.ORDINARY
ELITE = mission_design.ELITE

UI_LAYER = 5
GUN_COUNT = 7


# The smallest touch target in canvas units: 7 mm or more at every shape the layout check runs.
TOUCH = 90
# A canvas unit is never drawn smaller than a pixel of a 6.5-inch 2400 x 1080 phone (the canvas's
# min_unit_mm): on a smaller, denser screen the whole UI grows instead of the targets shrinking.
MIN_UNIT_MM = round(25.4 / 405, 4)


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), fit=None):
    """`fit`: "SafeArea" or "Screen" when the anchors are fractions of those, not the parent."""
    r = {"type": "RectTransform", "anchor_min": list(anchor_min), "anchor_max": list(anchor_max),
         "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}
    if fit:
        r["fit"] = fit
    return r


def ui(name, components, children=None, active=True, id=None):
    o = {"name": name, "layer": UI_LAYER, "components": components}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text(name, value, pos, size, font=28, colour=(1, 1, 1, 1), align="MiddleCenter",
         anchor=(0.5, 0.5), id=None, active=True):
    return ui(name, [rect(anchor, anchor, pos, size),
                     {"type": "Text", "text": value, "font_size": font, "alignment": align,
                      "color": list(colour)}], id=id, active=active)


def button(name, label, command, pos, size=(260, TOUCH), anchor=(0.5, 0.5), pad=None,
           focusable=True):
    """A mission button; `pad`: the controller's buttons that press it too. The controls of play
    are not `focusable`: the controller drives them, and a menu focus among them would only
    wander with the walking stick."""
    press = {"type": "Button",
             "on_click": {"target": "#gm/GameManager", "method": "btn_click", "arg": command}}
    if pad:
        press["pad_buttons"] = list(pad)
    if not focusable:
        press["focusable"] = False
    return ui(name, [rect(anchor, anchor, pos, size),
                     {"type": "Image", "color": [0.16, 0.24, 0.34, 0.92]}, press],
              [text("Label", label, (0, 0), size, font=30)])


def panel(name, id, title, buttons, colour=(0.05, 0.09, 0.14, 0.86), extra=None, title_y=190):
    children = [text("Title", title, (0, title_y), (800, 90), font=56)]
    children += [button(b[0], b[1], b[2], (0, 80 - 100 * i), pad=b[3] if len(b) > 3 else None)
                 for i, b in enumerate(buttons)]
    children += extra or []
    return ui(name, [rect((0, 0), (1, 1)), {"type": "Image", "color": list(colour)}], children,
              active=False, id=id)


def scene(missions, elite):
    n = len(missions)
    valley = world.Valley.load(elite)
    track = "elite" if elite else "ordinary"
    starts = [mission_design.start_pose(valley, m["start"]) for m in missions]
    contents = [mission_content.mission_content(valley, m, i, f"{track[0]}{i}")
                for i, m in enumerate(missions)]
    clips = [mission_content.write_intro_clip(ROOT, track, i, mission_content.intro_clip(valley, m, c))
             for i, (m, c) in enumerate(zip(missions, contents))]
    firsts = [mission_content.intro_keys(valley, m, c)[0] for m, c in zip(missions, contents)]
    objects = []
    gm = {"id": "gm", "name": "GameManager", "components": [{
        "type": "GameManager",
        "Player": "#player", "GamePly_btn": "#controls", "objPanel": "#objective",
        "tigerscor": "#score_tiger", "deerscor": "#score_deer", "beerscor": "#score_bear",
        "crowscore": "#score_crow", "lionscor": "#score_lion", "shepscor": "#score_sheep",
        "ClearLevel": "#clear", "Failedlvl": "#failed", "pauselvl": "#pause", "settingmenu": "#settings",
        "Alex": "#alex", "beforeFailed": "#failure_view", "targetsky": "#alt_sky",
        "lvls": [f"#mission{i}" for i in range(n)], "cams": [f"#cam{i}" for i in range(n)],
        "lvlpos": [f"#start{i}" for i in range(n)], "environment": ["#env_morning", "#env_dusk"],
        "mission_statment": [f"#statement{i}" for i in range(n)],
        "Guns": [f"#gun{g}" for g in range(GUN_COUNT)],
        "totalenemy": [mission_design.total_of(m) for m in missions],
        "lvlno_text": "#title/Text", "Enemycounter_txt": "#counter/Text", "anim": "#holster/Animation"},
        stars_component(missions)]}
    objects.append(gm)
    objects += world.ground(valley)
    objects.append(world.environment(valley))
    objects.append(world.camp(valley))
    objects.append(dict(player_rig.player(*starts[0]), children=world.player_snow(valley)))
    objects.append(player_rig.action_camera(round(sum(p[1] for p, _ in starts) / n + 1.6, 2),
                                            ["#controls", "#hud", "#minimap", "#lookout"], "#clear"))
    objects.append(player_rig.gun_buttons())
    # The valley's wind under everything, as in the menu.
    objects.append({"name": "Wind", "components": [
        {"type": "AudioSource", "clip": "sounds/wind_loop.wav", "volume": 0.25, "loop": True,
         "play_on_awake": True}]})
    objects.append({"name": "Missions", "children": [
        dict(c, id=f"mission{i}") for i, c in enumerate(contents)]})
    objects.append({"name": "IntroCameras", "children": [
        {"id": f"cam{i}", "name": f"IntroCamera{i + 1}", "active": False,
         "position": firsts[i][1], "rotation": firsts[i][2],
         "components": [{"type": "Camera", "field_of_view": 55, "depth": 1, "far_clip": 800},
                        {"type": "Animation", "clips": [clips[i]], "default_clip": "Take 001",
                         "play_automatically": True}]}
        for i in range(n)]})
    objects.append({"name": "StartPoints", "children": [
        {"id": f"start{i}", "name": f"Start{i + 1}", "position": starts[i][0], "rotation": [0, starts[i][1], 0]}
        for i in range(n)]})
    objects.append({"id": "deathpuff", "name": "DeathPuff", "active": False, "components": [
        {"type": "ParticleEmitter", "burst_count": 30, "lifetime": 0.8, "start_speed": 3,
         "start_size": 0.3, "end_size": 0.05, "start_colour": [0.6, 0.05, 0.05, 1],
         "end_colour": [0.4, 0.0, 0.0, 0], "gravity": 4, "looping": False},
        {"type": "DieTimer", "dieTime": 2}]})
    objects.append(canvas(missions, elite))
    objects.append(layout_screens(missions, elite))
    return {"objects": objects}


def layout_screens(missions, elite):
    """The mission scene's screens for the layout check (tundra --check-layout), each from the
    scene as it loads (the first mission's objective) and brought up by the controller's own
    commands. Texts and panels that take turns in one place are all shown at once, so each is
    checked; the figures the reward screen fills in are shown empty."""
    def command(s):
        return {"target": "#gm/GameManager", "method": "btn_click", "arg": s}

    def screen_of(title, calls=(), show=(), hide=()):
        c = {"type": "LayoutScreen", "title": title, "calls": [command(a) for a in calls]}
        if show:
            c["show"] = list(show)
        if hide:
            c["hide"] = list(hide)
        return c
    scores = ["#score_tiger", "#score_deer", "#score_bear", "#score_crow", "#score_lion",
              "#score_sheep"]
    rows = [f"#clear_row{k}" for k in range(5)] + ["#clear_buttons"]
    tips = [f"#tip{k}" for k in range(len(TIPS))]
    notices = ["#elite_end", "#rate_panel"] if elite else ["#unlock_new"]
    return {"name": "LayoutScreens", "components": [
        screen_of("mission objective", show=[f"#statement{i}" for i in range(len(missions))]),
        screen_of("hunting", ["objective"],
                  show=scores + ["#hit_marker", "#kill_popup", "#popup_head"]),
        screen_of("hunting, the last target", ["objective"], show=["#camera_shot_button"],
                  hide=["#fire_button"]),
        screen_of("through the scope", ["objective"], show=["#scope"], hide=["#crosshairs"]),
        screen_of("along the iron sights", ["objective"], show=["#iron_sight", "#landing_mark"],
                  hide=["#crosshairs"]),
        screen_of("through the red dot", ["objective"], show=["#red_dot"], hide=["#crosshairs"]),
        screen_of("paused", ["objective", "pause"]),
        screen_of("settings", ["objective", "pause", "setting"]),
        screen_of("mission cleared", show=["#clear"] + rows + tips),
    ] + [screen_of(f"mission cleared, notice {n[1:]}", show=["#clear", n]) for n in notices] + [
        screen_of("mission failed", show=["#failed"]),
    ]}


REWARD = "#clear/ClearReward"
GOLD = (1, 0.8, 0.3, 1)


def stars_component(missions):
    """The star rating of each mission, read by the HuntStars beside the mission controller."""
    rules = [mission_design.star_rules(m) for m in missions]
    return {"type": "HuntStars", "panel": "#clear",
            "secondRule": [r[0][0] for r in rules], "secondValue": [r[0][1] for r in rules],
            "thirdRule": [r[1][0] for r in rules], "thirdValue": [r[1][1] for r in rules],
            "starImages": [f"#clear_star{k}/Image" for k in range(3)],
            "reasonTexts": [f"#clear_reason{k}/Text" for k in range(3)],
            "bestText": "#clear_best/Text"}


def stars_card():
    """Three stars, each with the line that says what earned it, on the right of the reward card."""
    rows = []
    for k in range(3):
        y = 62 - 58 * k
        rows.append(ui(f"Star{k + 1}", [rect((0.5, 0.5), (0.5, 0.5), (-150, y), (48, 48)),
                                        {"type": "Image", "sprite": "textures/star.png",
                                         "color": [0.22, 0.27, 0.34, 1]}], id=f"clear_star{k}"))
        rows.append(text(f"Reason{k + 1}", "", (30, y), (290, 44), font=22, align="MiddleLeft",
                         id=f"clear_reason{k}"))
    return ui("Stars", [rect((0.5, 0.5), (0.5, 0.5), (330, -140), (380, 260)),
                        {"type": "Image", "color": [0.09, 0.15, 0.22, 1]}],
              [ui("Band", [rect((0, 0.5), (0, 0.5), (3, 0), (6, 260)),
                           {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}]),
               text("Heading", "STARS", (0, 100), (340, 36), font=20, colour=GOLD)] + rows +
              [text("Best", "", (0, -100), (340, 30), font=19, colour=(0.75, 0.82, 0.90, 1),
                    id="clear_best")])
# The tip for a mission's animals: the first species of this list that the mission hunts.
SPECIES_TIPS = [
    ("Tiger", "A tiger runs low and fast for the camp. Stop it far out: the arrow at the screen's "
              "edge shows where it comes from."),
    ("Beer", "A bear makes for the camp and does not turn back. Take it early, and go for the head "
             "when it comes straight at you."),
    ("Lion", "Lions come for the camp in waves. Shoot the nearest first and keep an eye on the arrow "
             "at the screen's edge."),
    ("Crow", "Crows wheel overhead and never keep still. Follow one with the crosshair and fire as "
             "it turns."),
    ("Deer", "Deer bolt at the first shot. Take the one that gives you the clearest line, and go for "
             "the head before the herd is off."),
    ("Sheep", "Sheep keep close and run together at a shot. Pick one at the edge of the flock, "
              "where no other stands in the line."),
]


def mission_tip(design):
    kinds = mission_design.kinds_of(design)
    for tag, tip in SPECIES_TIPS:
        if kinds.get(tag):
            return tip
    return "Aim for the head: a head shot takes an animal down at once."


ICONS = {"Deer": "deer", "Sheep": "sheep", "Lion": "lion", "Tiger": "tiger", "Beer": "bear",
         "Crow": "crow"}


def mission_icon(design):
    """The icon of the species a mission hunts most of (the first group's on a tie)."""
    kinds = [(tag, n) for tag, n in mission_design.kinds_of(design).items() if tag in ICONS]
    if not kinds:
        return None
    tag = max(kinds, key=lambda k: k[1])[0]
    return f"textures/icon_{ICONS[tag]}.png"


def counter_icon(missions):
    """Beside the "k/N" counter: the icon of the mission's game."""
    icon = ui("CounterIcon", [rect((1, 1), (1, 1), (-362, -140), (52, 52)),
                              {"type": "Image", "raycast_target": False}], id="counter_icon")
    icon["components"].append({"type": "MissionIcon", "icons": [mission_icon(m) for m in missions],
                               "image": "#counter_icon/Image"})
    return icon


def tip_for_missions(missions, text_id):
    return {"type": "MissionTip", "tips": [mission_tip(m) for m in missions],
            "text": f"#{text_id}/Text"}


TIPS = [("HUNTING TIP", "Aim for the head: a head shot takes an animal down at once and counts "
                        "apart on this screen."),
        # Rewritten for the mission's animals as it shows (MissionTip).
        ("HUNTING TIP", "Keep your distance from what you hunt, and reload before it closes in."),
        ("NEWS FROM THE LODGE", "Power rounds and a stronger scope zoom wait in the menu's "
                                "upgrades, paid with the coins of your hunts.")]


def reward_button(name, label, command, pos, size=(250, TOUCH), colour=(0.16, 0.24, 0.34, 0.96),
                  target=REWARD):
    return ui(name, [rect((0.5, 0.5), (0.5, 0.5), pos, size), {"type": "Image", "color": list(colour)},
                     {"type": "Button",
                      "on_click": {"target": target, "method": "btn_click", "arg": command}}],
              [text("Label", label, (0, 0), size, font=28)])


def notice(name, id, title, body, buttons):
    """A card over the reward screen; the reward screen shows it for some missions."""
    row = [reward_button(b[0], b[1], b[2], ((k - (len(buttons) - 1) / 2) * 280, -110),
                         colour=b[3] if len(b) > 3 else (0.16, 0.24, 0.34, 0.96))
           for k, b in enumerate(buttons)]
    card = ui("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (680, 340)),
                       {"type": "Image", "color": [0.06, 0.10, 0.16, 0.98]}],
              [text("Title", title, (0, 110), (620, 60), font=40, colour=(1, 0.8, 0.3, 1)),
               text("Body", body, (0, 15), (600, 110), font=24, colour=(0.80, 0.86, 0.92, 1))] + row)
    return ui(name, [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.02, 0.04, 0.07, 0.7]}],
              [card], active=False, id=id)


def level_clear(elite, missions):
    """The level-clear panel and its reward screen: the mission's figures appear one by one, a tip,
    and the notices the reward screen shows for some missions."""
    gold, muted = (1, 0.8, 0.3, 1), (0.75, 0.82, 0.90, 1)
    # label, the count's id, the coins' id: the coin rows add up to "Coins earned".
    figures = [("Kills", "clear_kill", None), ("Body shots", "clear_body", "clear_body_coins"),
               ("Head shots", "clear_head", "clear_head_coins"), ("Clear bonus", None, "clear_bonus"),
               ("Coins earned", None, "clear_earned"), ("Total coins", None, "clear_total")]

    def row(k, label, count_id, coins_id):
        children = [text("Label", label, (-110, 0), (300, 44), font=28, colour=muted, align="MiddleLeft")]
        if count_id and coins_id:
            children.append(text("Value", "", (20, 0), (90, 44), font=32, align="MiddleRight", id=count_id))
            children.append(text("Coins", "", (190, 0), (140, 44), font=28, colour=gold,
                                 align="MiddleRight", id=coins_id))
        else:
            children.append(text("Value", "", (160, 0), (200, 44), font=32,
                                 colour=gold if coins_id else (1, 1, 1, 1), align="MiddleRight",
                                 id=count_id or coins_id))
        return ui(f"Row{k + 1}", [rect((0.5, 0.5), (0.5, 0.5), (0, 128 - 48 * k), (520, 46))], children,
                  active=False, id=f"clear_row{k}")
    rows = [row(k, *f) for k, f in enumerate(figures)]
    if elite:
        buttons = [reward_button("Next", "Next hunt", "next2", (-190, 0), size=(180, TOUCH),
                                 colour=(0.93, 0.49, 0.12, 1), target="#gm/GameManager"),
                   reward_button("Replay", "Replay", "replay", (0, 0), size=(180, TOUCH)),
                   reward_button("Menu", "Menu", "Elite", (190, 0), size=(180, TOUCH))]
    else:
        buttons = [reward_button("Next", "Next mission", "next", (-190, 0), size=(180, TOUCH),
                                 colour=(0.93, 0.49, 0.12, 1), target="#gm/GameManager"),
                   reward_button("Replay", "Replay", "replay", (0, 0), size=(180, TOUCH)),
                   reward_button("Missions", "Missions", "play", (190, 0), size=(180, TOUCH))]
    button_row = ui("Buttons", [rect((0.5, 0.5), (0.5, 0.5), (0, -212), (560, 80))], buttons,
                    active=False, id="clear_buttons")
    card = ui("Card", [rect((0.5, 0.5), (0.5, 0.5), (-210, 0), (620, 540)),
                       {"type": "Image", "color": [0.06, 0.10, 0.16, 1]}],
              [ui("Band", [rect((0.5, 1), (0.5, 1), (0, -3), (620, 6)),
                           {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}]),
               text("Title", "MISSION CLEARED", (0, 205), (580, 70), font=48)] + rows + [button_row])
    # The tip above the stars, the two as tall together as the card beside them.
    tips = [ui(f"Tip{k + 1}", [rect((0.5, 0.5), (0.5, 0.5), (330, 140), (380, 260)),
                              {"type": "Image", "color": [0.09, 0.15, 0.22, 1]}],
               [ui("Band", [rect((0, 0.5), (0, 0.5), (3, 0), (6, 260)),
                            {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}]),
                text("Heading", heading, (0, 85), (340, 40), font=20, colour=gold),
                tip_body(k, body, missions)],
               active=False, id=f"tip{k}")
            for k, (heading, body) in enumerate(TIPS)]
    if elite:
        notices = [notice("EliteEnd", "elite_end", "The north is yours",
                          "You have cleared every elite hunt. The valley and the river will wait "
                          "for your next season.", [("Menu", "Back to the menu", "Elite",
                                                     (0.93, 0.49, 0.12, 1))]),
                   notice("Rate", "rate_panel", "Enjoying Tundra?",
                          "A rating on the store helps other hunters find the game.",
                          [("Rate", "Rate Tundra", "rate", (0.93, 0.49, 0.12, 1)),
                           ("NotNow", "Not now", "ratecancel")])]
    else:
        notices = [notice("EliteOpen", "unlock_new", "Elite hunts open",
                          "You have proved yourself in the valley: the elite hunts along the "
                          "frozen river are open now.",
                          [("See", "See them", "play", (0.93, 0.49, 0.12, 1)),
                           ("Later", "Later", "cancel")])]
    reward = {"type": "ClearReward", "kill": "#clear_kill", "bodyshot": "#clear_body",
              "headshot": "#clear_head", "totalcash": "#clear_total", "earncash": "#clear_earned",
              "bodycash": "#clear_body_coins", "headcash": "#clear_head_coins",
              "bonuscash": "#clear_bonus", "coinsound": "#clear_coins/AudioSource",
              "Myobjects": [f"#clear_row{k}" for k in range(len(rows))] + ["#clear_buttons"],
              "ads": [f"#tip{k}" for k in range(len(tips))],
              "unlock_new": None if elite else "#unlock_new",
              "Elite_end": "#elite_end" if elite else None,
              "rate_panel": "#rate_panel" if elite else None}
    return ui("LevelClear", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.02, 0.05, 0.09, 0.82]},
                             reward],
              [card, stars_card()] + tips + notices +
              [{"id": "clear_coins", "name": "CoinSound", "components": [
                  {"type": "AudioSource", "clip": "sounds/coins.wav", "volume": 0.8}]},
               {"name": "Fanfare", "components": [
                   {"type": "AudioSource", "clip": "sounds/level_clear.wav", "volume": 0.8,
                    "play_on_awake": True}]}],
              active=False, id="clear")


def tip_body(k, body, missions):
    """A tip card's text; the second card's says what suits the mission's animals."""
    t = text("Body", body, (0, -15), (330, 150), font=23, colour=(0.90, 0.94, 0.98, 1),
             id=f"tip{k}_body")
    if k == 1:
        t["components"].append(tip_for_missions(missions, f"tip{k}_body"))
    return t


def tip_line(missions, id, pos, beside_guide=False):
    """A line with the mission's hunting tip, as on the statement and the failed panel. Beside the
    guide's card (bottom left, 30 to 310 units into the safe area) the line keeps as far from both
    of the safe area's sides, so no shape puts its first words under the card."""
    t = text("Tip", "", pos, (860, 64), font=24, colour=(1, 0.85, 0.55, 1), id=id)
    if beside_guide:
        t["components"][0] = rect((0, 0.5), (1, 0.5), pos, (-660, 80), fit="SafeArea")
        t["components"][1]["font_size"] = 22
    t["components"].append(tip_for_missions(missions, id))
    return t


def shot_feedback():
    """Beside the crosshair: the hit marker (four ticks around it) and the kill popup to its right."""
    white = [1, 1, 1, 0.95]
    ticks = [ui(f"Tick{k + 1}", [rect((0.5, 0.5), (0.5, 0.5), (dx * 22, dy * 22), (4, 16)),
                                 {"type": "Image", "color": white, "raycast_target": False}])
             for k, (dx, dy) in enumerate([(-1, 1), (1, 1), (1, -1), (-1, -1)])]
    for tick, (dx, dy) in zip(ticks, [(-1, 1), (1, 1), (1, -1), (-1, -1)]):
        tick["components"][0]["rotation"] = 45 if dx * dy > 0 else -45
    marker = ui("HitMarker", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (64, 64))], ticks, active=False,
                id="hit_marker")
    gold = (1, 0.8, 0.3, 1)
    # Touches pass through it to the look pad: it is only read.
    popup = ui("KillPopup", [rect((0.5, 0.5), (0.5, 0.5), (80, 70), (240, 110), pivot=(0, 0.5)),
                             {"type": "Image", "color": [0.03, 0.06, 0.10, 0.62],
                              "raycast_target": False}],
               [ui("Band", [rect((0, 0.5), (0, 0.5), (2, 0), (4, 110)),
                            {"type": "Image", "color": list(gold), "raycast_target": False}]),
                text("Species", "", (14, 30), (220, 36), font=30, align="MiddleLeft", anchor=(0, 0.5),
                     id="popup_species"),
                text("HeadShot", "HEAD SHOT", (14, 0), (220, 28), font=22, colour=(1, 0.35, 0.25, 1),
                     align="MiddleLeft", anchor=(0, 0.5), id="popup_head", active=False),
                text("Reward", "", (14, -32), (220, 32), font=26, colour=gold, align="MiddleLeft",
                     anchor=(0, 0.5), id="popup_reward")],
               active=False, id="kill_popup")
    for child in popup["children"][1:]:
        child["components"][0]["pivot"] = [0, 0.5]
    return ui("ShotFeedback", [rect((0, 0), (1, 1)),
                               {"type": "KillPopup", "marker": "#hit_marker", "popup": "#kill_popup",
                                "species": "#popup_species/Text", "headshot": "#popup_head",
                                "reward": "#popup_reward/Text", "player": "#player"}],
              [marker, popup])


def wind_readout():
    """Under the minimap: the wind's speed and an arrow for its way across the hunter's view; shown
    only in missions with wind."""
    card = ui("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (210, 58)),
                       {"type": "Image", "color": [0.05, 0.09, 0.14, 0.7]}],
              [ui("Arrow", [rect((0.5, 0.5), (0.5, 0.5), (-70, 0), (44, 44)),
                            {"type": "Image", "sprite": "textures/minimap_arrow.png",
                             "color": [0.75, 0.90, 1.0, 1]}], id="wind_arrow"),
               text("Label", "", (25, 0), (150, 44), font=24, align="MiddleLeft", id="wind_label")],
              active=False, id="wind_card")
    return ui("Wind", [rect((1, 1), (1, 1), (-125, -252), (210, 58)),
                       {"type": "WindReadout", "card": "#wind_card", "label": "#wind_label/Text",
                        "arrow": "#wind_arrow/RectTransform", "view": "#player"}], [card])


def lookout():
    """The camp's lookout: a banner and an edge arrow while a predator closes on the camp, and the
    failed panel's reason."""
    banner = ui("Banner", [rect((0.5, 1), (0.5, 1), (0, -125), (460, 54)),
                           {"type": "Image", "color": [0.55, 0.06, 0.04, 0.85], "raycast_target": False}],
                [text("Text", "Predator approaching", (0, 0), (440, 50), font=32)],
                active=False, id="predator_banner")
    arrow = ui("Arrow", [rect((0.5, 0.5), (0.5, 0.5), (0, 250), (56, 56)),
                         {"type": "Image", "sprite": "textures/minimap_arrow.png",
                          "color": [1, 0.3, 0.2, 1], "raycast_target": False}],
               active=False, id="predator_arrow")
    return ui("Lookout", [rect((0, 0), (1, 1)),
                          {"type": "PredatorWarning", "banner": "#predator_banner",
                           "arrow": "#predator_arrow", "failure_view": "#failure_view",
                           "reason": "#fail_reason/Text", "warnDistance": 60},
                          {"type": "FailureLook", "failure_view": "#failure_view"}],
              [banner, arrow], id="lookout")


def canvas(missions, elite):
    n = len(missions)
    scores = [("TigerScore", "score_tiger", "Tiger down"), ("DeerScore", "score_deer", "Deer down"),
              ("BearScore", "score_bear", "Bear down"), ("CrowScore", "score_crow", "Crow down"),
              ("LionScore", "score_lion", "Lion down"), ("SheepScore", "score_sheep", "Sheep down")]
    # The counter sits under the pause button, clear of the jump button on the widest phones.
    hud = [text("Title", "", (0, -40), (700, 50), font=34, anchor=(0.5, 1), id="title"),
           text("Counter", "", (-290, -140), (160, 50), font=36, anchor=(1, 1), id="counter"),
           counter_icon(missions)]
    hud += [text(name, label, (160, -110 - 38 * k), (280, 36), font=26, colour=(1, 0.85, 0.4, 1),
                 anchor=(0, 1), id=id, active=False) for k, (name, id, label) in enumerate(scores)]
    hud.append(wind_readout())
    # The timed spawners write their warning here; it shows for a few seconds once the hunt starts.
    # Below the kill counter and above the crosshair, which it would cover in the middle; narrow
    # enough to wrap into two lines clear of Jump on the left.
    getready = text("GetReady", "", (0, -230), (340, 90), font=34, colour=(1, 0.85, 0.4, 1),
                    anchor=(0.5, 1), id="getready")
    getready["components"].append({"type": "autoflse", "timer": 6})
    controls = dict(player_rig.controls_overlay(), children=[
        # Start pauses, and so does a controller that goes away in the middle of a hunt.
        button("Pause", "II", "pause", (-290, -60), size=(TOUCH, TOUCH), anchor=(1, 1),
               pad=["Start", "Disconnected"], focusable=False), getready])
    minimap = {"template": "@minimap", "id": "minimap",
               # Animals stand 20 to 170 m from the start: the radar shows 120 m, fading to 200.
               "overrides": {"MapCanvasController": {"playerTransform": "#player",
                                                     "radarDistance": 120, "maxRadarDistance": 200}}}
    statements = [text(f"Statement{i + 1}", m["statement"], (0, 40), (900, 200), font=34, id=f"statement{i}",
                       active=False) for i, m in enumerate(missions)]
    objective = ui("Objective", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.03, 0.06, 0.10, 0.55]}],
                   statements + [tip_line(missions, "objective_tip", (0, -66), beside_guide=True),
                                 text("Heading", "Mission", (0, 200), (600, 80), font=52),
                                 button("Accept", "Go hunting", "objective", (0, -160), size=(320, TOUCH))],
                   id="objective")
    alex = ui("Alex", [rect((0, 0), (0, 0), (170, 190), (280, 320), fit="SafeArea"),
                       {"type": "Image", "color": [0.05, 0.09, 0.14, 0.75]}],
              [ui("Portrait", [rect((0.5, 1), (0.5, 1), (0, -130), (240, 240)),
                               {"type": "Image", "sprite": "textures/portrait_alex.png"}]),
               text("Name", "Alex", (0, -140), (260, 40), font=28)], id="alex")
    clear = level_clear(elite, missions)
    failed = panel("Failed", "failed", "Mission failed",
                   [("Retry", "Try again", "Restart" if elite else "Restart2"), ("Home", "Home", "home")],
                   # The title stands higher than on the other panels, so that the reason has a
                   # line of its own above the buttons, in the large text too.
                   colour=(0.18, 0.04, 0.04, 0.88), title_y=235,
                   extra=[text("Reason", "", (0, 168), (800, 44), font=30, colour=(1, 0.8, 0.7, 1),
                               id="fail_reason"), tip_line(missions, "fail_tip", (0, -135))])
    pause = panel("Pause", "pause", "Paused",
                  [("Resume", "Resume", "resume", ["Start"]), ("Settings", "Settings", "setting"),
                   ("Restart", "Restart", "Restart" if elite else "Restart2"), ("Home", "Home", "home")])
    settings = settings_panel()
    sting = {"name": "Sting", "components": [
        {"type": "AudioSource", "clip": "sounds/mission_failed.wav", "volume": 0.8, "play_on_awake": True}]}
    failure_view = ui("FailureView", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.6, 0.0, 0.0, 0.35]}],
                      [sting], active=False, id="failure_view")
    return ui("Canvas", [{"type": "Canvas", "min_unit_mm": MIN_UNIT_MM}, rect((0, 0), (1, 1))],
              player_rig.sights() +
              [ui("HUD", [rect((0, 0), (1, 1), fit="SafeArea")], hud, id="hud"), shot_feedback(), lookout(), minimap, controls, objective, alex, failure_view,
               clear, failed, pause, settings])


SETTINGS = "#settings/OptionsScreen"
# Touch targets: the layout check's 7 mm at every shape (see TOUCH).
TARGET = TOUCH


def settings_slider(name, label, pos, lo, hi, method, key):
    """A labelled slider of whole numbers bound to the settings screen, its value beside it."""
    # The handle is a thumb's size to take; the knob drawn in it is smaller.
    handle = ui("Handle", [rect((0, 0.5), (0, 0.5), (0, 0), (TARGET, TARGET))],
                [ui("Knob", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (40, 40)),
                             {"type": "Image", "color": [0.95, 0.97, 1.0, 1],
                              "circular_mask": True}])], id=f"{key}_handle")
    fill = ui("Fill", [rect((0, 0), (0, 1), pivot=(0, 0.5)),
                       {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}], id=f"{key}_fill")
    track = ui("Track", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360, 12)),
                         {"type": "Image", "color": [0.16, 0.22, 0.30, 1]}],
               [ui("FillArea", [rect((0, 0), (1, 1))], [fill])])
    slider = ui("Slider", [rect((0.5, 0.5), (0.5, 0.5), (90, 0), (360, TARGET)),
                           {"type": "Image", "color": [0, 0, 0, 0.01]},
                           {"type": "Slider", "min_value": lo, "max_value": hi, "value": hi,
                            "whole_numbers": True, "fill_rect": f"#{key}_fill",
                            "handle_rect": f"#{key}_handle",
                            "on_value_changed": {"target": SETTINGS, "method": method, "arg": 0}}],
                [track, ui("HandleArea", [rect((0, 0), (1, 1))], [handle])], id=f"{key}_slider")
    return ui(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (700, TARGET))],
              [text("Label", label, (-225, 0), (250, 50), font=26, align="MiddleLeft"),
               slider, text("Value", "", (325, 0), (60, 50), font=28, colour=(1, 0.8, 0.3, 1),
                            id=f"{key}_value")])


def settings_toggle(name, label, pos, method, mark_id, label_width=370, extra=(), width=500):
    """A labelled toggle, `width` wide and centred at `pos`: one of the card's two columns, or
    narrower beside a slider."""
    toggle_x = -width / 2 + label_width + 20 + TARGET / 2
    toggle = ui("Toggle", [rect((0.5, 0.5), (0.5, 0.5), (toggle_x, 0), (TARGET, TARGET)),
                           {"type": "Image", "color": [0.16, 0.24, 0.34, 1]},
                           {"type": "Button", "on_click": {"target": SETTINGS, "method": method}}],
                [ui("Tick", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48)),
                             {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}],
                    active=False, id=mark_id)])
    return ui(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (width, TARGET))],
              [text("Label", label, (-width / 2 + label_width / 2, 0), (label_width, 50), font=26,
                    align="MiddleLeft"), toggle] + list(extra))


def settings_panel():
    """The pause menu's settings: the options screen's settings on an opaque card that hides the
    pause panel beneath it, the sliders across it (mute beside the volume) and the toggles in two
    columns, so seven settings fit a 21:9 phone's 628 canvas units of height in four rows. A
    change takes effect at once in the running mission."""
    recentre = ui("Recentre", [rect((0.5, 0.5), (0.5, 0.5), (150, 0), (200, TARGET)),
                               {"type": "Image", "color": [0.16, 0.24, 0.34, 0.92]},
                               {"type": "Button",
                                "on_click": {"target": SETTINGS, "method": "recentre_gyro"}}],
                  [text("Label", "Recentre", (0, 0), (200, TARGET), font=26)])
    close = button("Close", "Close", "tap", (-150, -236), size=(270, TARGET), pad=["B"])
    card = ui("Card", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1060, 580)),
                       {"type": "Image", "color": [0.06, 0.10, 0.16, 1]}], [
        ui("Band", [rect((0.5, 1), (0.5, 1), (0, -3), (1060, 6)),
                    {"type": "Image", "color": [0.93, 0.49, 0.12, 1]}]),
        text("Title", "Settings", (0, 238), (700, 70), font=48),
        settings_slider("Sensitivity", "Look sensitivity", (-140, 150), 1, 10, "set_sensitivity",
                        "sensitivity"),
        settings_slider("Volume", "Sound volume", (-140, 58), 0, 10, "set_volume", "volume"),
        settings_toggle("Mute", "Mute", (385, 58), "toggle_mute", "mute_mark", label_width=130,
                        width=280),
        settings_toggle("LeftHanded", "Left-handed controls", (-255, -36), "toggle_lefthanded",
                        "lefthanded_mark"),
        settings_toggle("LargeText", "Large text", (255, -36), "toggle_largetext",
                        "largetext_mark"),
        settings_toggle("GyroAim", "Gyro aim", (-255, -130), "toggle_gyro", "gyro_mark",
                        label_width=150, extra=[recentre]),
        settings_toggle("Shadows", "Sun shadows", (255, -130), "toggle_shadows", "shadows_mark"),
        close,
        button("Quit", "Quit game", "quit", (150, -236), size=(270, TARGET))])
    return ui("Settings", [rect((0, 0), (1, 1)), {"type": "Image", "color": [0.02, 0.04, 0.07, 0.9]},
                           {"type": "OptionsScreen", "sensitivity_slider": "#sensitivity_slider",
                            "sensitivity_value": "#sensitivity_value",
                            "volume_slider": "#volume_slider", "volume_value": "#volume_value",
                            "mute_mark": "#mute_mark", "lefthanded_mark": "#lefthanded_mark",
                            "largetext_mark": "#largetext_mark", "gyro_mark": "#gyro_mark",
                            "shadows_mark": "#shadows_mark"}],
              [card], active=False, id="settings")


BEHAVIOURS = {"still": "grazing", "patrol": "patrol", "herd": "idle herd", "walkers": "walkers",
              "attackers": "attack the camp", "crows": "crow round", "drone": "hovering drone",
              "timed": "timed spawner", "population": "population spawner", "crates": "crates",
              "sled": "protected sled"}


def describe_groups(design):
    parts = []
    for g in design["groups"]:
        what = BEHAVIOURS[g["kind"]]
        if g["kind"] == "timed":
            parts.append(f"{what} ({g['number']} every {g['delay']} s)")
        elif g["kind"] == "population":
            parts.append(f"{what} ({g['template']}, {g['cap']} at a time)")
        elif g["kind"] in ("still", "patrol", "herd", "walkers", "attackers"):
            tag = "Bear" if g["tag"] == "Beer" else g["tag"]
            parts.append(f"{g['n']} {tag} {what}")
        elif g["kind"] in ("crows", "crates"):
            parts.append(f"{g['n']} {what}")
        else:
            parts.append(what)
        if g.get("wave"):
            parts[-1] += f" (wave {g['wave']}, after {g['wave'] * design['wave_gap']} s)"
    return "; ".join(parts)


def describe_path(design):
    if design["path"] is None:
        return "none"
    where = "the camp" if design["path"] == "camp" else f"animal point {design['path']}"
    return where + (f", escape zone fails at {design['zone']}" if design["zone"] is not None else "")


def describe_air(design):
    parts = [design["senses"]] if design["senses"] else []
    if design["wind"]:
        parts.append(f"wind {design['wind'][0]} m/s")
    names = {"Beer": "bear"}
    heads = design.get("tough_heads") or {}
    for tag, hp in sorted((design.get("tough") or {}).items()):
        head = f" (head {heads[tag]})" if tag in heads else ""
        parts.append(f"{names.get(tag, tag.lower())} {hp} hp{head}")
    return ", ".join(parts)


def describe_stars(design):
    words = {"noescape": lambda v: "no animal escaped", "within": lambda v: f"within {v} s",
             "heads": lambda v: "a head shot" if v == 1 else f"{v} head shots"}
    return ", ".join(["cleared"] + [words[r](v) for r, v in mission_design.star_rules(design)])


# The bot with a person's limits and each mission's suggested gun, one fresh store per mission:
#   tundra --headless --autoplay --human --seed 7 --mission TRACK:N --gun G
# (game seconds from "Go hunting" to the reward screen, and the stars it shows; the ordinary
# entries also lead with the line's play_s, a person's seconds at the screen). Rerun and update
# these after a change to the missions or the bot.
HUMAN_RUN = {
    "ordinary": [(7.47, 8.55, 3), (69.67, 64.80, 3), (73.38, 52.72, 3), (72.08, 67.96, 3),
                 (69.83, 57.69, 3), (88.47, 76.92, 2), (74.05, 65.87, 2), (70.72, 62.93, 3),
                 (79.88, 70.37, 2), (88.92, 72.64, 3), (73.60, 68.51, 2), (87.42, 77.81, 2),
                 (84.72, 65.00, 2)],
    "elite": [(82.28, 80.28, 3), (122.82, 109.81, 3), (113.30, 75.89, 2), (73.82, 61.57, 3),
              (93.03, 88.31, 2), (78.78, 69.86, 3), (101.22, 94.96, 3), (100.53, 86.83, 2),
              (75.23, 62.76, 2), (105.67, 98.36, 3), (91.45, 80.93, 2)],
}
# The ordinary track again (play seconds, game seconds, stars; None: failed, three attempts), with
# the first mission listed.
ORDINARY_CHECKS = {
    "seed 2, suggested guns": ("ordinary 1", [
        (12.47, 11.40, 3), (68.33, 63.52, 3), (71.28, 50.52, 3), (71.70, 68.34, 3),
        (78.12, 61.01, 3), (87.17, 76.12, 3), (67.17, 60.50, 2), (61.27, 54.00, 3),
        (79.73, 70.41, 2), (85.95, 72.36, 3), (74.93, 68.67, 2), (87.50, 78.11, 2),
        (83.80, 65.62, 2)]),
    "seed 7, pistol only": ("ordinary 9", [(86.88, 77.08, 2), (62.98, 55.06, 3), (80.73, 74.76, 2),
                                           (102.57, 79.10, 2), None]),
    "seed 2, pistol only": ("ordinary 9", [(84.18, 76.89, 2), (61.68, 54.39, 3), (83.95, 77.50, 2),
                                           (96.12, 71.05, 3), None]),
}
# The elite track again, seed 8 with the suggested guns, and seed 7 with the pistol alone (play
# seconds, game seconds, stars; None: failed, three attempts; the pistol cleared elite 8 at the
# third attempt and elite 11 at the second).
ELITE_CHECKS = {
    "seed 8, suggested guns": [(87.07, 82.86, 3), (121.72, 110.18, 3), (114.22, 76.15, 2),
                               (68.93, 55.65, 3), (92.27, 88.14, 2), (81.35, 72.16, 3),
                               (104.58, 96.28, 3), (102.78, 86.54, 2), (87.12, 67.55, 2),
                               (103.77, 96.85, 3), (90.68, 80.82, 2)],
    "seed 7, pistol only": [(84.22, 82.46, 3), (114.28, 104.10, 3), (79.77, 71.52, 3),
                            (55.18, 50.96, 3), (125.25, 118.95, 2), (78.38, 72.21, 3),
                            (97.13, 88.49, 2), (95.90, 86.34, 3), (84.75, 72.80, 3), None,
                            (104.02, 93.18, 3)],
}


def human_run_lines():
    lines = ["## The bot with a person's limits", "",
             "`--autoplay --human` gives the bot 0.8 s to react to a new target, turns of at most",
             "90 degrees a second and a hand that sways on the aim and never settles: 0.5 degree",
             "standing when it has just come onto a target, down to 45 % of that after 2.5 s held",
             "still, 65 % of it crouched (it kneels for game past 35 m), 0.8 degree more just after",
             "a turn of 30 degrees or more (worn off over 1.2 s), all narrowed by the zoom with the",
             "view. It taps the fire button every 0.6 s at most, and holds an automatic gun's",
             "trigger for a 0.4 s burst while the sights stay on game, each shot lined up for",
             "0.5 s and 0.5 s more per 100 m of range. It stalks a grazing herd crouched to",
             "within 60 % of its gun's range before the first shot (the plain bot too). It",
             "hunts only game it knows of: seen in the view (110 m unzoomed, farther zoomed, not",
             "behind cover), marked by the binoculars, within 40 m, or making for the camp or an",
             "escape (those it still reads from the game, as a person told of the danger watches",
             "for it). Knowing of none, it raises the binoculars and pans them at 30 degrees a",
             "second, setting off the way of the nearest game and panning on round past it, and",
             "after 10 s of glassing without a find it walks 6 s",
             "towards it. With each mission's suggested gun, one run per mission (`--mission",
             "TRACK:N --gun G --seed 7`), it clears all 24. A slip of the sights off the target",
             "of up to 0.25 s keeps a shot's line-up going, and after 8 s on one spot with game",
             "chosen and no shot it steps 2.5 s forward and aside. Play seconds are the line's",
             "`play_s`, a person's time at the screen from \"Go hunting\" to the reward (slow",
             "motion stretches it past the game seconds). On the elite track the pistol alone",
             "fails elite 10 and clears elite 8 only at the third attempt and 11 at the second:",
             "",
             "| mission | gun | play seconds | game seconds | stars |", "|---|---|---|---|---|"]
    for track in ("ordinary", "elite"):
        guns = mission_design.SUGGESTED_GUN[track]
        for i, run in enumerate(HUMAN_RUN[track]):
            play = f"{run[0]:.1f}" if len(run) == 3 else ""
            lines.append(f"| {track} {i + 1} | {mission_design.GUN_NAMES[guns[i]]} | {play} | "
                         f"{run[-2]:.1f} | {run[-1]} |")
    total = sum(r[-2] for t in HUMAN_RUN.values() for r in t)
    stars = sum(r[-1] for t in HUMAN_RUN.values() for r in t)
    lines += ["", f"In all {total:.0f} game seconds and {stars} of 72 stars. Game seconds run at half",
              "speed while the aim rests on an animal, and the bot never hesitates over which",
              "animal to take: a person takes longer.", ""]
    return lines + ordinary_check_lines() + elite_check_lines()


def ordinary_check_lines():
    lines = ["The ordinary track, run again (play seconds / game seconds / stars per mission):", ""]
    for label, (first, runs) in ORDINARY_CHECKS.items():
        cells = ", ".join("failed" if r is None else f"{r[0]:.1f}/{r[1]:.1f}/{r[2]}" for r in runs)
        lines.append(f"- {label}, {first} on: {cells}.")
    return lines + [""]


def elite_check_lines():
    lines = ["The elite track, run again (play seconds / game seconds / stars per hunt, 1 to 11):",
             ""]
    for label, runs in ELITE_CHECKS.items():
        cells = ", ".join("failed" if r is None else f"{r[0]:.1f}/{r[1]:.1f}/{r[2]}" for r in runs)
        lines.append(f"- {label}: {cells}.")
    return lines + [""]


def write_mission_table():
    """docs/missions.md: the design tables as a page, so that it never drifts from the scenes."""
    lines = ["# Missions", "",
             "Both tracks as the scenes hold them, written by tools/scenegen/make_mission_scenes.py from",
             "the tables in tools/scenegen/mission_design.py (edit them there and rerun the script).",
             "Every mission ends with the bullet-camera shot on its last target; predators that come",
             "within 10 m of the point named \"path\" fail the mission, and so does an escape zone",
             "there once enough animals have reached it. Each introduction camera flies its own",
             "\"Take 001\" clip (content/clips/intro/) from the hunted animals back to the hunter;",
             "the frozen missions hold its first pose as a still picture under the objective panel.",
             "",
             "Stars: the first for the clear, the second and third for the challenges in the",
             "table (no animal escaped; within N game seconds from \"Go hunting\" to the last",
             "target; head-shot kills). \"senses\": the herds and predators are wary (\"wary\" in",
             "the later ordinary missions, \"keen\" on the elite track; figures in",
             "docs/decisions.md, Animals); \"wind\": shots past 150 m are carried across by it (the",
             "HUD shows it under the minimap); \"hp\": the body hit points of a tougher species (100",
             "otherwise; a head shot kills whatever they are, unless the head is given hit points too:",
             "a head of 1500 takes two head shots). \"gun\" is the gun the mission asks for: the",
             "pistol does the first missions, and each gun of the shop answers some later one.",
             ""]
    frozen_ordinary = {4, 5, 6, 10, 12}  # the mission controller starts these at time scale 0
    for title, table, frozen in (("Ordinary track (scene 2)", ORDINARY, frozen_ordinary),
                                 ("Elite track (scene 3)", ELITE, set())):
        lines += [f"## {title}", "",
                  "| # | statement | content | \"path\" | total | frozen | senses, wind, hit points | stars | gun |",
                  "|---|---|---|---|---|---|---|---|---|"]
        guns = mission_design.SUGGESTED_GUN["elite" if table is ELITE else "ordinary"]
        for i, m in enumerate(table):
            lines.append(f"| {i + 1} | {m['statement']} | {describe_groups(m)} | {describe_path(m)} | "
                         f"{mission_design.total_of(m)} | {'yes' if i in frozen else ''} | "
                         f"{describe_air(m)} | {describe_stars(m)} | "
                         f"{mission_design.GUN_NAMES[guns[i]]} |")
        lines.append("")
    lines += human_run_lines()
    path = os.path.join(ROOT, "docs", "missions.md")
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print("wrote", os.path.relpath(path, ROOT))


def write_raise_clip():
    path = os.path.join(ROOT, "content", player_rig.RAISE_CLIP)
    with open(path, "w") as f:
        json.dump(player_rig.raise_clip(), f, indent=1)
        f.write("\n")


def main():
    write_raise_clip()
    for name, missions, elite in (("ordinary", ORDINARY, False), ("elite", ELITE, True)):
        path = os.path.join(ROOT, "content", "scenes", name + ".json")
        with open(path, "w") as f:
            json.dump(scene(missions, elite), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
    write_mission_table()
