#!/usr/bin/env python3
"""Writes the menu scene (content/scenes/menu.json) and the upgrade burst it spawns.

The menu's screens are wired to the MainMenu behaviour: the main screen with the two guides, the
track selection with each ordinary mission's objective, the two mission lists with their locks, the
gun screen with a display model and a details panel per gun, the shop, the options, the
upgrade offer, the loading screen and the fade. Behind the UI lies a snowy valley of primitive
shapes. The missions' objectives and targets come from the mission table of
make_mission_scenes.py, so the menu always matches the mission scenes; run this script again after
changing either:  python3 tools/scenegen/make_menu_scene.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_mission_scenes as missions  # noqa: E402
import mission_design  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
UI_LAYER = 5
GUN_LAYER = 8  # only the gun camera draws this layer
MENU = "#menu/MainMenu"
OPTIONS = "#options/OptionsScreen"
# Lock lists: the menu reads a cleared-mark for each of these indices of both tracks.
MARKED_MISSIONS = 20

# Palette.
WHITE = (0.95, 0.97, 1.0, 1)
MUTED = (0.70, 0.78, 0.86, 1)
ICE = (0.58, 0.80, 0.96, 1)
ORANGE = (0.93, 0.49, 0.12, 1)
GOLD = (0.99, 0.78, 0.22, 1)
PANEL = (0.05, 0.09, 0.14, 0.92)
PANEL_SOLID = (0.06, 0.10, 0.16, 0.97)
CARD = (0.09, 0.15, 0.22, 1)
SECONDARY = (0.15, 0.24, 0.34, 0.96)
DIM = (0.02, 0.04, 0.07, 0.72)
TOPBAR = (0.04, 0.08, 0.13, 0.82)
NAVY = (0.07, 0.14, 0.24, 1)
LOCKED = (0.07, 0.10, 0.14, 1)
TILE = (0.17, 0.31, 0.45, 1)

# The gun screen's 3D view: where the gun camera draws, x, y, width, height as fractions of the
# screen from its bottom-left.
GUN_VIEW = (0.28, 0.30, 0.50, 0.49)
STAGE = (0, 200, 0)


# ---- UI building blocks --------------------------------------------------------------------------

def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), rotation=0,
         fit=None):
    """`fit`: "SafeArea" or "Screen" when the anchors are fractions of those, not the parent."""
    r = {"type": "RectTransform", "anchor_min": list(anchor_min),
         "anchor_max": list(anchor_max or anchor_min), "pivot": list(pivot),
         "anchored_position": list(pos), "size_delta": list(size)}
    if rotation:
        r["rotation"] = rotation
    if fit:
        r["fit"] = fit
    return r


def node(name, components=(), children=(), active=True, id=None):
    o = {"name": name, "layer": UI_LAYER, "components": list(components)}
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def image(colour, raycast=False, circle=False, fill=None):
    c = {"type": "Image", "color": list(colour), "raycast_target": raycast}
    if circle:
        c["circular_mask"] = True
    if fill is not None:
        c["fill_method"] = "Horizontal"
        c["fill_amount"] = fill
    return c


def box(name, colour, pos, size, anchor=(0.5, 0.5), children=(), raycast=False, circle=False,
        id=None, active=True, pivot=(0.5, 0.5), rotation=0, fill=None):
    return node(name, [rect(anchor, anchor, pos, size, pivot, rotation),
                       image(colour, raycast, circle, fill)], children, active, id)


def stretch(name, colour, children=(), raycast=True, id=None, active=True):
    return node(name, [rect((0, 0), (1, 1)), image(colour, raycast)], children, active, id)


def group(name, children, id=None, active=True):
    return node(name, [rect((0, 0), (1, 1))], children, active, id)


def screen(name, children, id=None, active=True):
    """A screen: its content lies in the safe area, clear of a notch and rounded corners (its
    dim and bands reach the screen's edges on their own)."""
    return node(name, [rect((0, 0), (1, 1), fit="SafeArea")], children, active, id)


def backdrop(o):
    """Marks an element as scenery the layout check leaves alone (it may run off the screen)."""
    o["components"].append({"type": "Backdrop"})
    return o


# The smallest touch target in canvas units: 7 mm or more at every shape the layout check runs.
TOUCH = 90
# A canvas unit is never drawn smaller than a pixel of a 6.5-inch 2400 x 1080 phone (the canvas's
# min_unit_mm): on a smaller, denser screen the whole UI grows instead of the targets shrinking.
MIN_UNIT_MM = round(25.4 / 405, 4)


def text(name, value, pos, size, font=28, colour=WHITE, align="MiddleCenter", anchor=(0.5, 0.5),
         id=None, active=True, pivot=(0.5, 0.5), spacing=1.0):
    t = {"type": "Text", "text": value, "font_size": font, "alignment": align,
         "color": list(colour)}
    if spacing != 1.0:
        t["line_spacing"] = spacing
    return node(name, [rect(anchor, anchor, pos, size, pivot), t], active=active, id=id)


def call(method, arg=None, target=MENU):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, binding, pos, size=(300, TOUCH), anchor=(0.5, 0.5), colour=SECONDARY,
           font=30, id=None, active=True, children=(), label_colour=WHITE, pad=None):
    """A flat button with a light top edge and a darker bottom edge; `pad`: the controller's
    buttons that press it too ("B" for going back)."""
    w, h = size
    edge_hi = tuple(min(1, c * 1.35 + 0.05) for c in colour[:3]) + (colour[3],)
    edge_lo = tuple(c * 0.55 for c in colour[:3]) + (colour[3],)
    parts = [box("Shine", edge_hi, (0, h / 2 - 2), (w, 4)),
             box("Shade", edge_lo, (0, -h / 2 + 3), (w, 6))]
    if label:
        parts.append(text("Label", label, (0, 0), (w - 16, h), font=font, colour=label_colour))
    press = {"type": "Button", "on_click": binding}
    if pad:
        press["pad_buttons"] = list(pad)
    return node(name, [rect(anchor, anchor, pos, size), image(colour, raycast=True), press],
                parts + list(children), active, id)


def chevron(name, pos, arm, thickness, right=True, colour=WHITE):
    """An arrow head drawn from two turned bars: ">" when `right`, else "<"."""
    x, y = pos
    d = arm / 2 * 0.7071
    side = 1 if right else -1
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (arm, arm))], [
        box("Upper", colour, (-side * d, d), (arm, thickness), rotation=-45 * side),
        box("Lower", colour, (-side * d, -d), (arm, thickness), rotation=45 * side)])


def back_button(binding, label="Back"):
    return button("Back", None, binding, (125, -60), size=(200, TOUCH), anchor=(0, 1), pad=["B"],
                  children=[
        chevron("Arrow", (-68, 0), 20, 5, right=False),
        text("Label", label, (-46, 0), (140, 60), font=26, align="MiddleLeft", pivot=(0, 0.5))])


def heading(value, sub=None):
    """The bar across the top of a screen with its title; the back button and coins sit in it."""
    parts = [node("TopBar", [rect((0, 1), (1, 1), (0, -60), (0, 120), fit="Screen"),
                             image(TOPBAR)]),
             box("TopEdge", ORANGE, (0, -121), (0, 3), anchor=(0.5, 1)),
             text("Heading", value, (0, -50 if sub else -58), (760, 64), font=44,
                  anchor=(0.5, 1))]
    parts[1]["components"][0].update(anchor_min=[0, 1], anchor_max=[1, 1], fit="Screen")
    if sub:
        parts.append(text("Subheading", sub, (0, -95), (760, 30), font=18, colour=ICE,
                          anchor=(0.5, 1)))
    return parts


def dim():
    """Darkens the valley behind a screen, so its panels stand out."""
    d = stretch("Dim", (0.02, 0.05, 0.09, 0.38), raycast=False)
    d["components"][0]["fit"] = "Screen"
    return d


def coin(name, pos, radius=18, anchor=(0.5, 0.5)):
    d = radius * 2
    return box(name, (0.80, 0.52, 0.08, 1), pos, (d, d), anchor, circle=True, children=[
        box("Face", GOLD, (0, 1), (d - 6, d - 6), circle=True),
        box("Mark", (0.86, 0.58, 0.10, 1), (0, 1), (d * 0.36, d * 0.36), circle=True),
        box("Glint", (1, 0.95, 0.75, 1), (-radius * 0.4, radius * 0.4), (d * 0.18, d * 0.18),
            circle=True)])


def lock_icon(name, pos, scale=1.0, colour=(0.86, 0.90, 0.95, 1)):
    s = scale
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (60 * s, 70 * s))], [
        box("ShackleLeft", colour, (-13 * s, 14 * s), (7 * s, 26 * s)),
        box("ShackleRight", colour, (13 * s, 14 * s), (7 * s, 26 * s)),
        box("ShackleTop", colour, (0, 26 * s), (33 * s, 7 * s)),
        box("Body", colour, (0, -10 * s), (46 * s, 36 * s)),
        box("Keyhole", (0.10, 0.14, 0.20, 1), (0, -6 * s), (10 * s, 10 * s), circle=True),
        box("KeySlot", (0.10, 0.14, 0.20, 1), (0, -15 * s), (4 * s, 12 * s))])


def modal(name, id, title, body, buttons, width=700, height=380):
    """A dimmed full screen with a centred card: it takes every touch while it is shown."""
    n = len(buttons)
    # The last button dismisses the card; a controller's B presses it too.
    row = [button(b[0], b[1], b[2], ((i - (n - 1) / 2) * 300, -height / 2 + 75), size=(270, TOUCH),
                  colour=b[3] if len(b) > 3 else SECONDARY, pad=["B"] if i == n - 1 else None)
           for i, b in enumerate(buttons)]
    card = box("Card", PANEL_SOLID, (0, 0), (width, height), children=[
        box("Band", ORANGE, (0, height / 2 - 3), (width, 6)),
        text("Title", title, (0, height / 2 - 60), (width - 60, 60), font=38),
        text("Body", body, (0, 20), (width - 80, height - 200), font=24, colour=MUTED,
             spacing=1.15)] + row, raycast=True)
    m = stretch(name, DIM, [card], id=id, active=False)
    m["components"][0]["fit"] = "Screen"
    return m


def species(design):
    """The targets a mission starts with as words: "3 deer, 1 lion"."""
    names = {"Deer": ("deer", "deer"), "Sheep": ("sheep", "sheep"), "Lion": ("lion", "lions"),
             "Tiger": ("tiger", "tigers"), "Beer": ("bear", "bears"), "Crow": ("crow", "crows"),
             "Drone": ("drone", "drones")}
    kinds = mission_design.kinds_of(design)
    words = [f"{n} {names[t][0 if n == 1 else 1]}" for t, n in kinds.items()]
    if any(g["kind"] in ("timed", "population") for g in design["groups"]):
        words.append("more to come")
    return ", ".join(words)


# ---- Guides --------------------------------------------------------------------------------------

def portrait(name, parka, trim, hair, extra_front, extra_back=()):
    """A guide drawn from circles and bars: parka, fur-trimmed hood, face."""
    skin = (0.95, 0.79, 0.67, 1)
    eye = (0.12, 0.10, 0.10, 1)
    figure = [
        box("Body", parka, (0, -92), (170, 120)),
        box("ShoulderLeft", parka, (-62, -52), (60, 60), circle=True),
        box("ShoulderRight", parka, (62, -52), (60, 60), circle=True),
        box("Zip", tuple(c * 0.7 for c in parka[:3]) + (1,), (0, -92), (6, 120)),
        box("Hood", parka, (0, 22), (150, 150), circle=True),
        box("Fur", trim, (0, 18), (124, 124), circle=True),
    ] + list(extra_back) + [
        box("Hair", hair, (0, 26), (98, 98), circle=True),
        box("Face", skin, (0, 14), (88, 96), circle=True),
        box("EyeLeft", eye, (-16, 20), (10, 12), circle=True),
        box("EyeRight", eye, (16, 20), (10, 12), circle=True),
        box("Cheeks", (0.96, 0.62, 0.56, 0.55), (0, 4), (70, 14), circle=True),
        box("Mouth", (0.55, 0.25, 0.22, 1), (0, -12), (22, 6)),
    ] + list(extra_front)
    return box(name, (0.12, 0.20, 0.28, 0.95), (0, 0), (230, 290), children=[
        box("Window", (0.32, 0.48, 0.62, 1), (0, 30), (210, 200)),
        box("Snow", (0.86, 0.91, 0.96, 1), (0, -50), (210, 40)),
        node("Figure", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (200, 260))], figure),
    ])


def guide(name, id, text_id, who, role, speech, parka, trim, hair, extras=(), back=(), active=False):
    # The bubble fills the room between the portrait and the menu's column of buttons, up to half
    # the screen's height: narrow screens get a narrower, taller bubble, so nothing overlaps.
    left, right, bottom, top = 300, COLUMN_LEFT + 20, 40, 10
    bubble = node("Bubble", [rect((0, 0), (1, 0.5), ((left - right) / 2, (bottom - top) / 2),
                                  (-(left + right), -(bottom + top)), fit="SafeArea"),
                             image(PANEL_SOLID, raycast=True)], [
        box("Tail", PANEL_SOLID, (0, 110), (34, 34), anchor=(0, 0), rotation=45),
        text("Name", who, (24, -30), (300, 36), font=26, colour=ORANGE, align="MiddleLeft",
             anchor=(0, 1), pivot=(0, 0.5)),
        text("Role", role, (-24, -30), (300, 36), font=18, colour=MUTED, align="MiddleRight",
             anchor=(1, 1), pivot=(1, 0.5)),
        node("Speech", [rect((0, 0), (1, 1), (0, 28), (-44, -168)),
                        {"type": "Text", "text": speech, "font_size": 19, "alignment": "UpperLeft",
                         "color": list(WHITE), "line_spacing": 1.1}], id=text_id),
        button("Next", None, call("Btn", "assitnt"), (-105, 60), size=(170, TOUCH),
               anchor=(1, 0), colour=ORANGE,
               children=[text("Label", "Next", (-14, 0), (100, 46), font=24),
                         chevron("Arrow", (44, 0), 16, 4)])])
    return node(name, [rect((0, 0), (0, 0), (160, 185), (230, 290))],
                [portrait("Portrait", parka, trim, hair, extras, back), bubble], active=active,
                id=id)


def guides():
    sarah = guide("Sarah", "sara", "sara_text", "Sarah", "your guide", "", (0.74, 0.16, 0.15, 1),
                  (0.93, 0.92, 0.88, 1), (0.45, 0.26, 0.13, 1),
                  back=[box("Braid", (0.45, 0.26, 0.13, 1), (46, -18), (22, 60), circle=True)])
    alex = guide("Alex", "alex", "alex_text", "Alex", "hunting master", "", (0.20, 0.34, 0.22, 1),
                 (0.62, 0.50, 0.36, 1), (0.30, 0.20, 0.12, 1),
                 extras=[box("Beard", (0.36, 0.22, 0.12, 1), (0, -22), (70, 40), circle=True),
                         box("Mouth2", (0.55, 0.25, 0.22, 1), (0, -12), (20, 5)),
                         box("Beanie", ORANGE, (0, 60), (96, 70), circle=True),
                         box("BeanieBand", (0.75, 0.36, 0.08, 1), (0, 40), (100, 18)),
                         box("Bobble", (0.98, 0.86, 0.60, 1), (0, 96), (24, 24), circle=True)])
    return [sarah, alex]


# ---- Screens -------------------------------------------------------------------------------------

# The coin chip and the bars' back buttons stand this far in from the safe area's edges; the main
# menu's column of buttons lines up with the coin chip above it.
EDGE_INSET = 25
COLUMN_WIDTH = 340
COLUMN_X = -(EDGE_INSET + COLUMN_WIDTH // 2)
# How far the main menu's column of buttons reaches in from the safe area's right edge.
COLUMN_LEFT = EDGE_INSET + COLUMN_WIDTH


def main_screen():
    title = [
        text("Title", "TUNDRA", (70, -30), (620, 150), font=118, anchor=(0, 1), pivot=(0, 1),
             align="MiddleLeft", colour=NAVY),
        box("TitleRule", ORANGE, (76, -178), (120, 6), anchor=(0, 1), pivot=(0, 0.5)),
        text("Tagline", "HUNTING IN THE FAR NORTH", (76, -210), (620, 40), font=25,
             colour=(0.14, 0.27, 0.42, 1), anchor=(0, 1), pivot=(0, 0.5), align="MiddleLeft"),
    ]
    # Hung from the top right, under the coins; the guide's bubble keeps left of it.
    column = [
        button("Play", "PLAY", call("Btn", "play"), (COLUMN_X, -145), size=(COLUMN_WIDTH, 96),
               anchor=(1, 1), colour=ORANGE, font=44),
        box("MissionChip", PANEL, (COLUMN_X, -215), (COLUMN_WIDTH, 36), anchor=(1, 1), children=[
            text("MissionLine", "", (0, 0), (320, 34), font=21, colour=ICE, id="mission_line")]),
        button("Shop", "UPGRADES", call("Btn", "shp"), (COLUMN_X, -285),
               size=(COLUMN_WIDTH, TOUCH), anchor=(1, 1)),
        button("Options", "OPTIONS", call("Btn", "opt"), (COLUMN_X, -381),
               size=(COLUMN_WIDTH, TOUCH), anchor=(1, 1)),
        button("Exit", "EXIT", call("quit", target=OPTIONS), (COLUMN_X, -477),
               size=(COLUMN_WIDTH, TOUCH), anchor=(1, 1), colour=(0.10, 0.16, 0.23, 0.92), font=24,
               label_colour=MUTED),
    ]
    return screen("MainMenu", title + column + guides(), id="mainmenu")


def track_card(name, title, count, body, binding, pos, colour, extra=()):
    return button(name, None, binding, pos, size=(450, 300), colour=CARD, children=[
        box("Picture", colour, (0, 80), (450, 140), children=[
            box("Peak1", (0.86, 0.91, 0.97, 1), (-80, -40), (130, 130), rotation=45),
            box("Peak2", (0.74, 0.82, 0.92, 1), (90, -45), (100, 100), rotation=45),
            box("Ground", (0.93, 0.96, 1.0, 1), (0, -58), (450, 24)),
        ]),
        # The peaks are squares turned on end: this hides their lower halves below the picture.
        box("Cover", CARD, (0, -35), (450, 90)),
        box("Band", ORANGE, (0, 7), (450, 6)),
        text("Title", title, (-205, -25), (410, 44), font=34, align="MiddleLeft", pivot=(0, 0.5)),
        text("Count", count, (-205, -58), (410, 30), font=20, colour=GOLD, align="MiddleLeft",
             pivot=(0, 0.5)),
        text("Body", body, (0, -110), (410, 72), font=18, colour=MUTED, align="UpperLeft",
             spacing=1.1),
    ] + list(extra))


def track_screen():
    ordinary = track_card("Ordinary", "ALASKA VALLEY", f"{len(missions.ORDINARY)} missions",
                          "Deer and sheep on the valley floor, bears in the birch wood and big "
                          "cats coming down from the ridge.",
                          call("Btn", "ordinary"), (-250, 40), (0.36, 0.55, 0.72, 1))
    lock = node("EliteLock", [rect((0, 0), (1, 1)), image(LOCKED, raycast=True),
                              {"type": "Button", "on_click": call("Btn", "elit")}],
                [lock_icon("Icon", (0, 92), 1.2),
                 text("Note", "LOCKED", (0, 36), (400, 36), font=24, colour=WHITE)],
                id="elite_unlock")
    elite = track_card("Elite", "ELITE HUNTS", f"{len(missions.ELITE)} missions",
                       "Hard game along the frozen river, for hunters who have proved "
                       "themselves.",
                       call("Btn", "iselite"), (250, 40), (0.30, 0.34, 0.52, 1), [lock])
    # Each objective covers the ones before it, should an earlier one still be shown.
    board_colour = PANEL[:3] + (1,)
    objectives = [box(f"Objective{i + 1}", board_colour, (0, -16), (880, 92), id=f"objective{i}",
                      active=False, children=[
                          text("Text", f"Mission {i + 1}:  {m['statement']}\nTargets: {species(m)}",
                               (-10, 0), (860, 92), font=21, align="MiddleLeft", colour=WHITE,
                               spacing=1.2)])
                  for i, m in enumerate(missions.ORDINARY)]
    board = box("NextMission", board_colour, (0, -214), (940, 130), children=[
        box("Accent", ORANGE, (-467, 0), (6, 130)),
        text("Label", "NEXT MISSION", (-440, 46), (300, 30), font=17, colour=GOLD,
             align="MiddleLeft", pivot=(0, 0.5))] + objectives)
    notice = modal("EliteNotice", "elite_notice", "The elite hunts are locked",
                   "Clear the first three missions of the Alaska valley and the elite hunts "
                   "along the frozen river open for you.",
                   [("Ok", "OK", call("Btn", "elitok"), ORANGE)])
    return screen("TrackSelection", [dim()] + heading("CHOOSE YOUR HUNT") +
                 [back_button(call("Btn", "home"), "Menu")] + [ordinary, elite, board, notice],
                 id="lvlselection", active=False)


def tile_stars(prefix, i):
    """The mission's best rating: three small stars along the top of its button."""
    return node("Stars", [rect((0.5, 0.5), (0.5, 0.5), (0, 46), (96, 28))], [
        node(f"Star{k + 1}", [rect((0.5, 0.5), (0.5, 0.5), ((k - 1) * 30, 0), (26, 26)),
                              {"type": "Image", "sprite": "textures/star.png",
                               "color": [0.30, 0.36, 0.44, 0.9], "raycast_target": False}],
             id=f"{prefix}{i}_{k}")
        for k in range(3)])


def mission_grid(name, id, title, table, method, lock_prefix, back, per_row, star_prefix):
    size, gap = 126, 14
    buttons, locks = [], []
    for i, m in enumerate(table):
        row, col = divmod(i, per_row)
        in_row = min(per_row, len(table) - row * per_row)
        x = (col - (in_row - 1) / 2) * (size + gap)
        y = 40 - row * (size + gap + 10)
        buttons.append(button(f"Mission{i + 1}", None, call(method, i), (x, y), size=(size, size),
                              colour=TILE, children=[
                                  tile_stars(f"{lock_prefix}_star", i),
                                  text("Number", str(i + 1), (0, 8), (size, 60), font=50),
                                  text("Targets", species(m), (0, -36), (size - 8, 54),
                                       font=14, colour=(0.82, 0.88, 0.94, 1), spacing=1.05)]))
        if i > 0:  # the lock over mission i opens once mission i - 1 is cleared
            buttons.append(box(f"Lock{i + 1}", LOCKED, (x, y), (size, size), raycast=True,
                               id=f"{lock_prefix}{i - 1}",
                               children=[lock_icon("Icon", (0, 18), 0.9),
                                         text("Number", str(i + 1), (0, -46), (size, 30),
                                              font=22, colour=MUTED)]))
    # Marks beyond the missions have nothing to lock.
    spare = [node(f"Spare{n}", id=f"{lock_prefix}{n}", active=False)
             for n in range(len(table) - 1, MARKED_MISSIONS)]
    stars = {"type": "MissionListStars", "prefix": star_prefix,
             "starImages": [f"#{lock_prefix}_star{i}_{k}/Image" for i in range(len(table))
                            for k in range(3)]}
    grid = node("Grid", [rect((0, 0), (1, 1)), stars], buttons)
    hint = box("Hint", PANEL, (0, 56), (760, 44), anchor=(0.5, 0), children=[
        text("Text", "Clear a mission to open the next one.  Every clear pays 100 coins.",
             (0, 0), (740, 40), font=19, colour=MUTED)])
    return screen(name, [dim()] + heading(title, "CHOOSE A MISSION") + [back] +
                 [grid, hint, node("SpareLocks", children=spare, active=False)],
                 id=id, active=False)


def gun_spec(g, gun):
    w = 280  # narrow enough to stay left of the gun's view on a 4:3 tablet
    inner, left = w - 30, -(w - 30) / 2
    rows = []
    for k, (label, value) in enumerate(zip(("Damage", "Fire rate", "Magazine", "Range"),
                                           gun["stats"])):
        y = -26 - 46 * k
        rows += [text(f"{label}Label", label, (left, y + 14), (200, 26), font=18, colour=MUTED,
                      align="MiddleLeft", pivot=(0, 0.5)),
                 box(f"{label}Track", (0.16, 0.22, 0.30, 1), (0, y - 8), (inner, 10)),
                 box(f"{label}Bar", ORANGE, (0, y - 8), (inner, 10), fill=value / 10)]
    return box(f"Spec{g + 1}", PANEL, (15 + w / 2, 0), (w, 380), anchor=(0, 0.5), id=f"spec{g}",
               active=False, children=[
                   box("Band", ORANGE, (0, 187), (w, 6)),
                   text("Kind", gun["kind"].upper(), (left, 152), (inner, 28), font=17,
                        colour=GOLD, align="MiddleLeft", pivot=(0, 0.5)),
                   text("Name", gun["name"], (left, 114), (inner, 50), font=24,
                        align="MiddleLeft", pivot=(0, 0.5)),
                   text("About", gun["about"], (0, 46), (inner, 60), font=18, colour=MUTED,
                        align="UpperLeft", spacing=1.1),
               ] + rows)


def gun_screen():
    # The camera's view is a fraction of the screen whatever its shape, so the controls around it
    # are anchored to the same fractions of the screen (not of its safe area).
    x, y, w, h = GUN_VIEW
    left, right, middle = (x, y + h / 2), (x + w, y + h / 2), (x + w / 2, y)
    band = node("CaseBand", [rect((x, y + h), (x + w, y + h), (0, -3), (0, 6), fit="Screen"),
                             image(ORANGE)])
    browse = group("Browse", [
        button("Previous", None, call("BtnGun", "Back"), (48, 0), size=(TOUCH, 120), anchor=left,
               colour=(0.10, 0.16, 0.23, 0.85), children=[chevron("Arrow", (-4, 0), 36, 8, False)]),
        button("Next", None, call("BtnGun", "next"), (-48, 0), size=(TOUCH, 120), anchor=right,
               colour=(0.10, 0.16, 0.23, 0.85), children=[chevron("Arrow", (4, 0), 36, 8)]),
    ], id="weapons_selection")
    browse["components"][0]["fit"] = "Screen"
    price = box("PriceTag", PANEL, (0, -28), (240, 56), anchor=middle, active=False, children=[
        coin("Coin", (-80, 0), 17),
        text("Price", "", (20, 0), (150, 50), font=30, colour=GOLD, id="price_text")])
    price["components"][0]["fit"] = "Screen"
    select = button("Select", "HUNT WITH THIS GUN", call("Btn", "select"), (0, -118),
                    size=(400, TOUCH), anchor=middle, colour=ORANGE, font=32, id="select")
    buy = button("Buy", "BUY GUN", call("BtnGun", "Unlock"), (0, -118), size=(400, TOUCH),
                 anchor=middle, colour=(0.18, 0.52, 0.30, 1), font=32, id="unlock", active=False)
    for o in (select, buy):
        o["components"][0]["fit"] = "Screen"
    # Narrow enough to stay right of the gun's view on a 4:3 tablet.
    upgrades = box("Upgrades", PANEL, (-125, 10), (220, 270), anchor=(1, 0.5), children=[
        box("Band", ORANGE, (0, 132), (220, 6)),
        text("Label", "UPGRADES", (0, 106), (200, 30), font=18, colour=GOLD),
        upgrade_button("Zoom", "Scope zoom", 500, call("BtnUpdate", "zoom"), 35, "zoom"),
        upgrade_button("Power", "Power rounds", 1000, call("BtnUpdate", "Power"), -65, "power"),
    ])
    specs = [gun_spec(g, gun) for g, gun in enumerate(GUNS)]
    bonus = bonus_panel()
    return screen("GunScreen", [gun_camera()] + heading("CHOOSE YOUR GUN") +
                 [back_button(call("Btn", "go"), "Missions")] + specs +
                 [band, browse, price, select, buy, upgrades, bonus],
                 id="gunslection", active=False)


def owned_marks(key, id_prefix):
    """The UpgradeCard that shows an upgrade's price until it is bought and "Owned" after."""
    return {"type": "UpgradeCard", "key": key, "price": f"#{id_prefix}_price",
            "owned": f"#{id_prefix}_owned"}


def upgrade_button(name, label, price, binding, y, key):
    ids = f"gun_{key}"
    b = button(name, None, binding, (0, y), size=(196, TOUCH), font=24, children=[
        text("Label", label, (0, 16), (186, 36), font=22),
        node("Price", [rect((0.5, 0.5), (0.5, 0.5), (0, -20), (180, 26))], [
            coin("Coin", (-24, 0), 10),
            text("Cost", str(price), (16, 0), (70, 24), font=18, colour=GOLD, align="MiddleLeft",
                 pivot=(0, 0.5))], id=f"{ids}_price"),
        text("Owned", "Owned", (0, -20), (180, 26), font=18, colour=ICE, id=f"{ids}_owned",
             active=False),
    ])
    b["components"].append(owned_marks(key, ids))
    return b


def upgrade_card(name, title, body, price, binding, pos, colour, key):
    ids = f"shop_{key}"
    card = box(name, PANEL, pos, (400, 400), children=[
        box("Picture", colour, (0, 125), (400, 150)),
        box("Band", ORANGE, (0, 48), (400, 6)),
        text("Title", title, (0, 10), (360, 50), font=32),
        text("Body", body, (0, -60), (350, 80), font=19, colour=MUTED, spacing=1.1),
        button("Buy", "", binding, (0, -145), size=(240, TOUCH), colour=ORANGE, children=[
            node("Price", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (240, TOUCH))], [
                coin("Coin", (-50, 0), 14), text("Price", str(price), (20, 0), (120, 50), font=30)],
                id=f"{ids}_price"),
            text("Owned", "OWNED", (0, 0), (220, 50), font=28, id=f"{ids}_owned",
                 active=False)]),
    ])
    card["components"].append(owned_marks(key, ids))
    return card


def bonus_panel():
    """The "Not enough coins" panel of a refused gun purchase. The hunters' lodge gives 1000
    bonus coins once after each cleared mission (there is no video); until a mission has been
    cleared since the last time, the panel says how to earn them."""
    ready = node("Ready", [rect((0, 0), (1, 1))], [
        text("Body", "This gun costs more than you have. For your last cleared hunt the "
             "hunters' lodge gives you 1000 bonus coins.", (0, 20), (640, 180), font=24,
             colour=MUTED, spacing=1.15),
        button("Take", "Take 1000 coins", call("Btn", "watchvide"), (-150, -115),
               size=(270, TOUCH), colour=ORANGE),
        button("No", "No, thanks", call("Btn", "no"), (150, -115), size=(270, TOUCH))],
        id="bonus_ready")
    waiting = node("Waiting", [rect((0, 0), (1, 1))], [
        text("Body", "This gun costs more than you have. Clear a mission and the hunters' "
             "lodge gives you 1000 bonus coins, once for every cleared hunt.", (0, 20),
             (640, 180), font=24, colour=MUTED, spacing=1.15),
        button("Ok", "OK", call("Btn", "no"), (0, -115), size=(270, TOUCH), colour=ORANGE)],
        id="bonus_waiting", active=False)
    card = box("Card", PANEL_SOLID, (0, 0), (720, 380), raycast=True, children=[
        box("Band", ORANGE, (0, 187), (720, 6)),
        text("Title", "Not enough coins", (0, 130), (660, 60), font=38), ready, waiting])
    panel = stretch("BonusCoins", DIM, [card], id="watch_video", active=False)
    panel["components"][0]["fit"] = "Screen"
    panel["components"].append({"type": "LodgeBonusPanel", "ready": "#bonus_ready",
                                "waiting": "#bonus_waiting"})
    return panel


def scope_picture():
    return [box("Lens", (0.08, 0.10, 0.12, 1), (0, 0), (110, 110), circle=True),
            box("Glass", (0.35, 0.55, 0.70, 1), (0, 0), (90, 90), circle=True),
            box("CrossH", (0.05, 0.05, 0.05, 1), (0, 0), (90, 3)),
            box("CrossV", (0.05, 0.05, 0.05, 1), (0, 0), (3, 90))]


def round_picture():
    return [box(f"Round{k}", (0.85, 0.62, 0.20, 1), (-60 + 60 * k, -10), (26, 80))
            for k in range(3)] + [
            box(f"Tip{k}", (0.72, 0.45, 0.20, 1), (-60 + 60 * k, 40), (26, 26), circle=True)
            for k in range(3)]


def shop_screen():
    zoom = upgrade_card("ZoomCard", "SCOPE ZOOM", "Doubles the reach of every scope: the far "
                        "slopes come close.", 500, call("BtnUpdate", "zoom"), (-330, -40),
                        (0.20, 0.30, 0.40, 1), "zoom")
    zoom["children"][0]["children"] = scope_picture()
    power = upgrade_card("PowerCard", "POWER ROUNDS", "Every shot of every gun deals 100 "
                         "damage.", 1000, call("BtnUpdate", "Power"), (330, -40),
                         (0.36, 0.22, 0.16, 1), "power")
    power["children"][0]["children"] = round_picture()
    note = box("Note", PANEL, (0, 56), (620, 44), anchor=(0.5, 0), children=[
        text("Text", "Coins come with every cleared mission.", (0, 0), (600, 40), font=19,
             colour=MUTED)])
    # What a refused purchase lacks ("You need 500 coins"), over the note for a few seconds.
    refused = box("Refused", (0.45, 0.10, 0.06, 0.96), (0, 56), (620, 44), anchor=(0.5, 0),
                  active=False, children=[
                      text("Text", "", (0, 0), (600, 40), font=21, id="shop_notice")])
    refused["components"].append({"type": "autoflse", "timer": 3})
    return screen("Shop", [dim()] + heading("UPGRADES") + [back_button(call("Btn", "bck"))] +
                  [zoom, power, note, refused], id="shop", active=False)


def slider_row(name, label, y, lo, hi, method, value_id, slider_id):
    # The handle is a thumb's size to take; the knob drawn in it is smaller.
    handle = node("Handle", [rect((0, 0.5), (0, 0.5), (0, 0), (TOUCH, TOUCH))],
                  [box("Knob", WHITE, (0, 0), (36, 36), circle=True)], id=f"{slider_id}_handle")
    fill = node("Fill", [rect((0, 0), (0, 1), (0, 0), (0, 0), pivot=(0, 0.5)),
                         image(ORANGE)], id=f"{slider_id}_fill")
    slider = node("Slider", [rect((0.5, 0.5), (0.5, 0.5), (80, 0), (340, TOUCH)),
                             image((0, 0, 0, 0.01), raycast=True),
                             {"type": "Slider", "min_value": lo, "max_value": hi, "value": hi,
                              "whole_numbers": True, "fill_rect": f"#{slider_id}_fill",
                              "handle_rect": f"#{slider_id}_handle",
                              "on_value_changed": call(method, 0, target=OPTIONS)}],
                  [box("Track", (0.16, 0.22, 0.30, 1), (0, 0), (340, 10), children=[
                      node("FillArea", [rect((0, 0), (1, 1))], [fill])]),
                   node("HandleArea", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [handle])],
                  id=slider_id)
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (0, y), (660, TOUCH))], [
        text("Label", label, (-320, 0), (230, 50), font=24, align="MiddleLeft", pivot=(0, 0.5)),
        slider,
        text("Value", "", (300, 0), (60, 50), font=26, colour=GOLD, id=value_id)])


def toggle_row(name, label, pos, method, mark_id, label_width=360, extra=()):
    """A labelled toggle in one of the card's two columns (500 wide, centred at `pos`), the toggle
    at the column's right whatever the label's width, so that the toggles stand in line."""
    toggle_x = -240 + 360 + 20 + TOUCH / 2
    toggle = button("Toggle", None, call(method, target=OPTIONS), (toggle_x, 0),
                    size=(TOUCH, TOUCH), colour=(0.16, 0.22, 0.30, 1), children=[
                        box("Tick", ORANGE, (0, 0), (50, 50), id=mark_id, active=False)])
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (500, TOUCH))], [
        text("Label", label, (-240, 0), (label_width, 50), font=24, align="MiddleLeft",
             pivot=(0, 0.5)),
        toggle] + list(extra))


def options_screen():
    # In gyro aim's row, its recentre: the phone as it is held now is the rest.
    recentre = button("Recentre", "Recentre", call("recentre_gyro", target=OPTIONS),
                      (15, 0), size=(200, TOUCH), font=24)
    # Five rows fit under the top bar of the flattest phones (21:9, 628 canvas units high): the
    # sliders across the card, the toggles in two columns. Sun shadows cost a phone the most of
    # any setting; they sit beside large text.
    card = box("Card", PANEL, (0, -60), (1060, 490), children=[
        box("Band", ORANGE, (0, 242), (1060, 6)),
        slider_row("Sensitivity", "Look sensitivity", 180, 1, 10, "set_sensitivity",
                   "sensitivity_value", "sensitivity_slider"),
        slider_row("Volume", "Sound volume", 88, 0, 10, "set_volume", "volume_value",
                   "volume_slider"),
        toggle_row("Mute", "Mute sound", (-265, -4), "toggle_mute", "mute_mark"),
        toggle_row("LeftHanded", "Left-handed controls", (265, -4), "toggle_lefthanded",
                   "lefthanded_mark"),
        toggle_row("LargeText", "Large text", (-265, -96), "toggle_largetext",
                   "largetext_mark"),
        toggle_row("Shadows", "Sun shadows", (265, -96), "toggle_shadows", "shadows_mark"),
        toggle_row("GyroAim", "Gyro aim", (-265, -188), "toggle_gyro", "gyro_mark",
                   label_width=130, extra=[recentre]),
        # Open sights magnify little and a scope a lot, and a gun carries only so far; off, every
        # gun zooms the slider's whole way and its shot goes as far as the ray.
        toggle_row("GunLimits", "Sights and range", (265, -188), "toggle_gunlimits",
                   "gunlimits_mark"),
    ])
    options = screen("Options", [dim()] + heading("OPTIONS") +
                     [back_button(call("Btn", "bck")), card], id="options", active=False)
    options["components"].append({
        "type": "OptionsScreen", "sensitivity_slider": "#sensitivity_slider",
        "sensitivity_value": "#sensitivity_value", "volume_slider": "#volume_slider",
        "volume_value": "#volume_value", "mute_mark": "#mute_mark",
        "lefthanded_mark": "#lefthanded_mark", "largetext_mark": "#largetext_mark",
        "shadows_mark": "#shadows_mark", "gyro_mark": "#gyro_mark",
        "gunlimits_mark": "#gunlimits_mark"})
    return options


def coin_chip():
    coins = box("Coins", PANEL, (-(EDGE_INSET + 105), -56), (210, 60), anchor=(1, 1), children=[
        coin("Coin", (-70, 0), 18),
        text("Cash", "0", (22, 0), (130, 50), font=30, colour=GOLD, id="cash",
             align="MiddleLeft")])
    coins["components"][0]["fit"] = "SafeArea"
    return coins


def upgrade_offer():
    return modal("UpgradeOffer", "upg_pnl", "Power rounds before you go?",
                 "Big predators walk the valley from here on. Power rounds make every shot deal "
                 "100 damage, for 1000 coins. This offer comes only once.",
                 [("Buy", "Buy for 1000", call("BtnUpdate", "Power"), ORANGE),
                  ("NoThanks", "No, thanks", call("Btn", "noupgrade"))], width=760)


LOADING_SEGMENTS = 12


def loading_screen():
    segments = [box(f"Segment{k + 1}", ORANGE, (-330 + 60 * k, 0), (52, 14), id=f"load{k}",
                    active=False) for k in range(LOADING_SEGMENTS)]
    bar = box("Bar", (0.12, 0.18, 0.26, 1), (0, -40), (720, 22), children=segments)
    ridge = (0.08, 0.14, 0.22, 1)
    peaks = [backdrop(box(f"Peak{k + 1}", ridge, (x, -250), (w, w), rotation=45))
             for k, (x, w) in enumerate(((-560, 300), (-300, 380), (-40, 260), (240, 420),
                                         (520, 320)))]
    screen = stretch("Loading", (0.04, 0.08, 0.13, 1), peaks + [
        backdrop(box("Ground", (0.11, 0.18, 0.27, 1), (0, -330), (4000, 170))),
        text("Title", "TUNDRA", (0, 150), (800, 110), font=86),
        text("Heading", "Heading out to the valley...", (0, 60), (800, 50), font=28, colour=ICE),
        bar,
        text("Tip", "Tip: a shot to the head takes an animal down at once.", (0, -255),
             (900, 40), font=22, colour=MUTED),
    ], id="loading", active=False)
    # The bar fills over the three seconds before the mission loads.
    screen["components"].append({"type": "active", "my_val": 0.22,
                                 "Myobjects": [f"#load{k}" for k in range(LOADING_SEGMENTS)]})
    return screen


def fade():
    f = stretch("Fade", (0.01, 0.02, 0.04, 0.45), raycast=False, id="fade")
    f["components"].append({"type": "autoflse", "timer": 0.18})
    return f


def layout_screens():
    """The menu's screens for the layout check (tundra --check-layout): each starts from the scene
    as it loads (a first visit: no mission cleared, no coins) and is brought up by the menu's own
    commands. Texts that take turns in one place are all shown at once, so each is checked."""
    def screen_of(title, calls=(), show=(), hide=()):
        c = {"type": "LayoutScreen", "title": title, "calls": [call(*a) for a in calls]}
        if show:
            c["show"] = list(show)
        if hide:
            c["hide"] = list(hide)
        return c
    gun = [("lvlSelection", 0)]
    specs = [f"#spec{g}" for g in range(len(GUNS))]
    objectives = [f"#objective{i}" for i in range(len(missions.ORDINARY))]
    return {"name": "LayoutScreens", "components": [
        screen_of("main menu, Sarah's welcome"),
        screen_of("main menu, Sarah's second words", [("Btn", "assitnt")]),
        screen_of("main menu, Alex", [("Btn", "assitnt")]),
        screen_of("main menu", hide=["#sara", "#alex"]),
        screen_of("track selection", [("Btn", "play")], show=objectives),
        screen_of("elite hunts locked", [("Btn", "play"), ("Btn", "elit")]),
        screen_of("ordinary missions", [("Btn", "ordinary")]),
        screen_of("elite missions", [("Btn", "iselite")]),
        screen_of("gun screen", gun, show=specs),
        screen_of("gun screen, a gun to buy", gun + [("BtnGun", "next")]),
        screen_of("not enough coins", gun + [("BtnGun", "next"), ("BtnGun", "Unlock")]),
        screen_of("upgrades", [("Btn", "shp")]),
        screen_of("options", [("Btn", "opt")]),
        screen_of("upgrade offer", [("lvlSelection", 3), ("Btn", "select")]),
        screen_of("loading", gun + [("Btn", "select")]),
    ]}


def canvas():
    return node("Canvas", [{"type": "Canvas", "min_unit_mm": MIN_UNIT_MM},
                           rect((0, 0), (1, 1))], [
        main_screen(), track_screen(),
        mission_grid("OrdinaryMissions", "mylevels", "ALASKA VALLEY", missions.ORDINARY,
                     "lvlSelection", "lock", back_button(call("Btn", "play")), 7, "Stars"),
        mission_grid("EliteMissions", "elitemission", "ELITE HUNTS", missions.ELITE, "Elite",
                     "elitelock", back_button(call("Btn", "home"), "Menu"), 6, "Starsj"),
        gun_screen(), shop_screen(), options_screen(), coin_chip(), upgrade_offer(),
        loading_screen(), fade()])


# ---- Guns ----------------------------------------------------------------------------------------

STEEL = (0.34, 0.36, 0.40, 1)
DARK = (0.17, 0.18, 0.20, 1)
WOOD = (0.46, 0.27, 0.13, 1)
OLIVE = (0.30, 0.34, 0.22, 1)
TAN = (0.62, 0.54, 0.38, 1)


def part(name, shape, pos, scale, colour, rotation=(0, 0, 0)):
    o = {"name": name, "layer": GUN_LAYER, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "shape": shape,
                         "material": {"colour": list(colour)}}]}
    if any(rotation):
        o["rotation"] = list(rotation)
    return o


def tube(name, x0, x1, y, z, d, colour):
    """A cylinder along x from x0 to x1."""
    return part(name, "Cylinder", ((x0 + x1) / 2, y, z), (d, (x1 - x0) / 2, d), colour, (0, 0, 90))


def pistol():
    return [part("Slide", "Box", (0.03, 0.05, 0), (0.21, 0.038, 0.03), STEEL),
            part("Frame", "Box", (0.02, 0.015, 0), (0.18, 0.03, 0.028), DARK),
            part("Grip", "Box", (-0.045, -0.05, 0), (0.055, 0.12, 0.032), DARK, (0, 0, -14)),
            part("Guard", "Box", (0.025, -0.018, 0), (0.05, 0.006, 0.012), DARK),
            part("GuardFront", "Box", (0.05, -0.005, 0), (0.006, 0.03, 0.012), DARK),
            part("Trigger", "Box", (0.02, -0.008, 0), (0.006, 0.02, 0.006), STEEL),
            tube("Muzzle", 0.13, 0.145, 0.05, 0, 0.016, DARK),
            part("SightRear", "Box", (-0.06, 0.073, 0), (0.012, 0.01, 0.022), DARK),
            part("SightFront", "Box", (0.125, 0.073, 0), (0.008, 0.01, 0.006), (0.95, 0.55, 0.1, 1))]


def rifle():
    return [tube("Barrel", 0.12, 0.74, 0.045, 0, 0.024, STEEL),
            part("Receiver", "Box", (0.0, 0.035, 0), (0.26, 0.065, 0.05), STEEL),
            part("Forend", "Box", (0.28, 0.018, 0), (0.32, 0.045, 0.048), WOOD),
            part("Wrist", "Box", (-0.21, 0.02, 0), (0.18, 0.05, 0.044), WOOD),
            part("Stock", "Box", (-0.42, 0.0, 0), (0.26, 0.10, 0.046), WOOD),
            part("Comb", "Box", (-0.36, 0.055, 0), (0.14, 0.02, 0.044), WOOD),
            part("Butt", "Box", (-0.56, 0.0, 0), (0.025, 0.11, 0.05), DARK),
            part("Magazine", "Box", (0.03, -0.035, 0), (0.06, 0.08, 0.034), DARK, (0, 0, 8)),
            part("Grip", "Box", (-0.13, -0.035, 0), (0.045, 0.085, 0.04), WOOD, (0, 0, -18)),
            part("Guard", "Box", (-0.06, -0.012, 0), (0.07, 0.006, 0.014), DARK),
            part("Trigger", "Box", (-0.065, -0.002, 0), (0.006, 0.02, 0.006), STEEL),
            part("Bolt", "Cylinder", (-0.04, 0.05, -0.045), (0.014, 0.025, 0.014), DARK, (90, 0, 0)),
            part("SightFront", "Box", (0.72, 0.07, 0), (0.01, 0.025, 0.006), DARK),
            part("SightRear", "Box", (0.10, 0.08, 0), (0.02, 0.016, 0.03), DARK)]


def shotgun():
    stock = (0.20, 0.16, 0.12, 1)
    return [tube("Barrel", 0.10, 0.76, 0.045, 0, 0.032, STEEL),
            tube("MagTube", 0.10, 0.64, 0.008, 0, 0.028, DARK),
            part("Pump", "Box", (0.42, 0.006, 0), (0.20, 0.045, 0.05), stock),
            part("Receiver", "Box", (0.0, 0.03, 0), (0.22, 0.075, 0.05), DARK),
            part("Wrist", "Box", (-0.19, 0.02, 0), (0.18, 0.05, 0.045), stock),
            part("Stock", "Box", (-0.40, 0.0, 0), (0.26, 0.10, 0.046), stock),
            part("Butt", "Box", (-0.54, 0.0, 0), (0.025, 0.11, 0.05), DARK),
            part("Grip", "Box", (-0.12, -0.03, 0), (0.045, 0.08, 0.04), stock, (0, 0, -18)),
            part("Guard", "Box", (-0.04, -0.01, 0), (0.07, 0.006, 0.014), DARK),
            part("Trigger", "Box", (-0.045, 0.0, 0), (0.006, 0.02, 0.006), STEEL),
            part("Bead", "Sphere", (0.75, 0.07, 0), (0.014, 0.014, 0.014), (0.95, 0.85, 0.4, 1))]


def gatling():
    parts = []
    for k in range(6):
        a = k * math.pi / 3
        parts.append(tube(f"Barrel{k + 1}", 0.0, 0.72, 0.05 * math.cos(a), 0.05 * math.sin(a),
                          0.026, STEEL))
    parts += [tube("ClampFront", 0.58, 0.61, 0, 0, 0.15, DARK),
              tube("ClampRear", 0.10, 0.14, 0, 0, 0.15, DARK),
              tube("Hub", 0.70, 0.72, 0, 0, 0.06, DARK),
              part("Housing", "Box", (-0.06, 0, 0), (0.30, 0.17, 0.17), OLIVE),
              tube("Motor", -0.28, -0.18, 0, 0, 0.12, DARK),
              part("Handle", "Box", (-0.06, 0.12, 0), (0.22, 0.02, 0.03), DARK),
              part("HandlePostA", "Box", (-0.15, 0.1, 0), (0.02, 0.05, 0.03), DARK),
              part("HandlePostB", "Box", (0.03, 0.1, 0), (0.02, 0.05, 0.03), DARK),
              part("Grip", "Box", (-0.16, -0.14, 0), (0.05, 0.12, 0.045), DARK, (0, 0, -12)),
              part("AmmoBox", "Box", (0.0, -0.15, -0.12), (0.2, 0.14, 0.1), OLIVE),
              part("Belt", "Box", (0.0, -0.07, -0.09), (0.12, 0.05, 0.02), (0.75, 0.55, 0.2, 1))]
    return parts


def grenade_launcher():
    return [tube("Barrel", 0.08, 0.48, 0.03, 0, 0.085, DARK),
            tube("Muzzle", 0.46, 0.49, 0.03, 0, 0.095, STEEL),
            tube("Drum", -0.06, 0.08, 0.0, 0, 0.2, OLIVE),
            tube("Axle", -0.12, 0.14, 0.0, 0, 0.04, STEEL),
            part("Frame", "Box", (-0.14, 0.02, 0), (0.16, 0.06, 0.05), DARK),
            part("Grip", "Box", (-0.17, -0.07, 0), (0.05, 0.13, 0.045), DARK, (0, 0, -14)),
            part("ForeGrip", "Box", (0.28, -0.06, 0), (0.045, 0.11, 0.045), DARK),
            part("StockBar", "Box", (-0.34, 0.02, 0), (0.28, 0.025, 0.02), STEEL),
            part("StockBarLow", "Box", (-0.34, -0.04, 0), (0.28, 0.02, 0.02), STEEL, (0, 0, 10)),
            part("ButtPad", "Box", (-0.48, -0.01, 0), (0.03, 0.13, 0.05), DARK),
            part("Sight", "Box", (0.2, 0.095, 0), (0.07, 0.04, 0.03), OLIVE),
            part("Lens", "Box", (0.235, 0.097, 0), (0.005, 0.025, 0.022), (0.9, 0.3, 0.1, 1))]


def missile_launcher():
    return [tube("Tube", -0.55, 0.62, 0.0, 0, 0.15, OLIVE),
            tube("RimFront", 0.55, 0.66, 0.0, 0, 0.175, DARK),
            tube("RimBack", -0.62, -0.52, 0.0, 0, 0.175, DARK),
            part("Warhead", "Cone", (0.70, 0.0, 0), (0.12, 0.14, 0.12), (0.78, 0.20, 0.14, 1),
                 (0, 0, -90)),
            tube("Band1", 0.15, 0.19, 0.0, 0, 0.16, TAN),
            tube("Band2", -0.20, -0.16, 0.0, 0, 0.16, TAN),
            part("Sight", "Box", (0.05, 0.04, -0.12), (0.16, 0.08, 0.07), DARK),
            part("SightLens", "Box", (0.135, 0.04, -0.12), (0.01, 0.05, 0.05), (0.3, 0.7, 0.9, 1)),
            part("Grip", "Box", (-0.02, -0.14, 0), (0.05, 0.12, 0.045), DARK, (0, 0, -10)),
            part("ForeGrip", "Box", (0.26, -0.13, 0), (0.045, 0.1, 0.045), DARK),
            part("Pad", "Box", (-0.35, -0.09, 0), (0.18, 0.04, 0.09), DARK)]


def sniper():
    return [tube("Barrel", 0.12, 0.82, 0.03, 0, 0.024, DARK),
            part("Brake", "Box", (0.84, 0.03, 0), (0.06, 0.034, 0.034), STEEL),
            part("Receiver", "Box", (0.0, 0.03, 0), (0.28, 0.065, 0.05), DARK),
            part("Forend", "Box", (0.28, 0.0, 0), (0.34, 0.055, 0.055), OLIVE),
            part("Stock", "Box", (-0.34, -0.02, 0), (0.40, 0.07, 0.048), OLIVE),
            part("Cheek", "Box", (-0.36, 0.04, 0), (0.2, 0.04, 0.04), OLIVE),
            part("Butt", "Box", (-0.52, -0.04, 0), (0.06, 0.15, 0.05), DARK),
            part("Grip", "Box", (-0.12, -0.07, 0), (0.045, 0.10, 0.04), DARK, (0, 0, -16)),
            part("Magazine", "Box", (0.04, -0.04, 0), (0.07, 0.07, 0.035), DARK),
            tube("Scope", -0.13, 0.20, 0.115, 0, 0.045, DARK),
            tube("ScopeFront", 0.17, 0.26, 0.115, 0, 0.065, DARK),
            tube("ScopeBack", -0.18, -0.12, 0.115, 0, 0.058, DARK),
            part("Turret", "Cylinder", (0.03, 0.15, 0), (0.03, 0.02, 0.03), STEEL),
            part("MountA", "Box", (-0.05, 0.075, 0), (0.025, 0.04, 0.03), STEEL),
            part("MountB", "Box", (0.12, 0.075, 0), (0.025, 0.04, 0.03), STEEL),
            part("BipodA", "Cylinder", (0.38, -0.09, 0.03), (0.012, 0.09, 0.012), STEEL,
                 (20, 0, -20)),
            part("BipodB", "Cylinder", (0.38, -0.09, -0.03), (0.012, 0.09, 0.012), STEEL,
                 (-20, 0, -20))]


GUNS = [
    {"kind": "Pistol", "name": "Field pistol", "model": pistol, "length": 0.75, "price": 0,
     "about": "A light sidearm for game close at hand.", "stats": (3, 4, 4, 3)},
    {"kind": "Rifle", "name": "Ridge rifle", "model": rifle, "length": 1.4, "price": 600,
     "about": "Automatic and accurate in short bursts.", "stats": (5, 7, 6, 6)},
    {"kind": "Shotgun", "name": "Pump shotgun", "model": shotgun, "length": 1.35, "price": 1200,
     "about": "Ten pellets a shot; deadly up close.", "stats": (8, 3, 3, 2)},
    {"kind": "Gatling gun", "name": "Six-barrel gatling", "model": gatling, "length": 1.3,
     "price": 2000, "about": "Spinning barrels and a storm of lead.", "stats": (5, 10, 10, 5)},
    {"kind": "Grenade launcher", "name": "Drum launcher", "model": grenade_launcher, "length": 1.15,
     "price": 2800, "about": "Grenades that burst where they land.", "stats": (9, 2, 4, 5)},
    {"kind": "Missile launcher", "name": "Guided launcher", "model": missile_launcher,
     "length": 1.45, "price": 3600, "about": "Missiles that lock on to the game.",
     "stats": (10, 1, 2, 9)},
    {"kind": "Sniper rifle", "name": "Long-scope sniper", "model": sniper, "length": 1.6,
     "price": 4500, "about": "A long scope for the far slopes.", "stats": (9, 2, 3, 10)},
]


def x_extent(p):
    """How far a part reaches along the gun (x), from its centre: (lowest, highest)."""
    shape, (x, _, _), (sx, sy, _) = (p["components"][0]["shape"], p["position"], p["scale"])
    along_x = abs(abs(p.get("rotation", [0, 0, 0])[2]) - 90) < 1
    half = {"Cylinder": sy, "Cone": sy / 2}.get(shape, sx / 2) if along_x else sx / 2
    return x - half, x + half


def displayed(gun):
    """The model scaled to its display length, with the middle of its length at the stage."""
    parts = gun["model"]()
    lo = min(x_extent(p)[0] for p in parts)
    hi = max(x_extent(p)[1] for p in parts)
    s = round(gun["length"] / (hi - lo), 3)
    return s, [-round((lo + hi) / 2 * s, 3), 0, 0], parts


def gun_stage():
    guns = []
    for g, gun in enumerate(GUNS):
        s, offset, parts = displayed(gun)
        guns.append({"id": f"gun{g}", "name": f"Gun{g + 1}", "layer": GUN_LAYER, "active": False,
                     "position": offset, "scale": [s, s, s], "children": parts})
    # The displayed gun turns slowly by itself and follows a drag (TouchRotation).
    turntable = {"id": "turntable", "name": "Turntable", "layer": GUN_LAYER, "rotation": [0, 0, 0],
                 "components": [{"type": "TouchRotation"}],
                 "children": guns}
    # A dark case behind the gun fills the gun camera's view, so the gun stands out from the valley.
    case = [{"name": name, "layer": GUN_LAYER, "position": pos, "rotation": rot, "scale": scale,
             "components": [{"type": "MeshRenderer", "shape": shape,
                             "material": {"colour": colour, "lit": False}}]}
            for name, shape, pos, rot, scale, colour in (
                ("CaseBack", "Quad", [0, 0.1, 1.5], [0, 0, 0], [5.5, 3.2, 1],
                 [0.20, 0.28, 0.37, 1]),
                ("CaseLight", "Cylinder", [0, 0.05, 1.45], [90, 0, 0], [2.6, 0.005, 1.5],
                 [0.33, 0.43, 0.53, 1]))]
    return {"name": "GunStage", "layer": GUN_LAYER, "position": list(STAGE),
            "children": case + [turntable]}


def gun_camera():
    """Draws the gun stage into the middle of the gun screen. It lives on the gun screen, so it
    draws only while that screen is shown (the screen's objects sit at the world's origin)."""
    return {"name": "GunCamera", "position": [STAGE[0], STAGE[1] + 0.25, STAGE[2] - 2.6],
            "rotation": [5, 0, 0],
            "components": [{"type": "Camera", "field_of_view": 30, "near_clip": 0.1,
                            "far_clip": 20, "depth": 1, "clear_flags": "DepthOnly",
                            "viewport_rect": list(GUN_VIEW), "culling_mask": 1 << GUN_LAYER},
                           # Orbits the displayed gun while the pointer is held, a little up and down.
                           {"type": "CameraHolder", "Holder": "#turntable", "currDistance": 2.6,
                            "yMinLimit": -5, "yMaxLimit": 35}]}


# ---- The valley behind the menu ------------------------------------------------------------------

SNOW = (0.90, 0.93, 0.97, 1)
ROCK = (0.42, 0.47, 0.55, 1)
PINE = (0.11, 0.26, 0.20, 1)
BARK = (0.30, 0.20, 0.12, 1)


def solid(name, shape, pos, scale, colour, rotation=(0, 0, 0)):
    o = {"name": name, "position": [round(v, 2) for v in pos],
         "scale": [round(v, 2) for v in scale],
         "components": [{"type": "MeshRenderer", "shape": shape,
                         "material": {"colour": list(colour)}}]}
    if any(rotation):
        o["rotation"] = list(rotation)
    return o


def mountain(i, x, z, w, h, rock=ROCK):
    return {"name": f"Mountain{i}", "children": [
        solid("Rock", "Cone", (x, h / 2, z), (w, h, w), rock),
        solid("Snow", "Cone", (x, h * 0.8 + 0.3, z), (w * 0.41, h * 0.41, w * 0.41), SNOW)]}


def pine(i, x, z, h):
    tiers = [solid("Trunk", "Cylinder", (x, h * 0.1, z), (h * 0.07, h * 0.1, h * 0.07), BARK)]
    for k, (y, s) in enumerate(((0.35, 0.55), (0.58, 0.42), (0.78, 0.28))):
        tiers.append(solid(f"Tier{k + 1}", "Cone", (x, h * y, z), (h * s, h * 0.42, h * s), PINE))
    tiers.append(solid("SnowCap", "Cone", (x, h * 0.93, z), (h * 0.12, h * 0.14, h * 0.12), SNOW))
    return {"name": f"Pine{i}", "children": tiers}


def deer(i, x, z, yaw, grazing):
    coat, dark = (0.50, 0.34, 0.20, 1), (0.32, 0.22, 0.14, 1)
    head_y = 0.9 if grazing else 1.65
    parts = [solid("Body", "Box", (0, 1.15, 0), (0.45, 0.5, 1.2), coat),
             solid("Neck", "Box", (0, 1.3 if not grazing else 1.0, 0.62), (0.2, 0.55, 0.22), coat,
                   (-30 if not grazing else 50, 0, 0)),
             solid("Head", "Box", (0, head_y, 0.85), (0.2, 0.22, 0.36), coat),
             solid("Tail", "Box", (0, 1.3, -0.62), (0.12, 0.18, 0.08), (0.92, 0.88, 0.8, 1))]
    for k, (lx, lz) in enumerate(((-0.15, 0.45), (0.15, 0.45), (-0.15, -0.45), (0.15, -0.45))):
        parts.append(solid(f"Leg{k + 1}", "Box", (lx, 0.45, lz), (0.09, 0.9, 0.09), dark))
    for side in (-1, 1):
        parts.append(solid(f"Antler{'LR'[side > 0]}", "Box", (side * 0.12, head_y + 0.25, 0.78),
                           (0.04, 0.4, 0.04), (0.80, 0.72, 0.58, 1), (0, 0, side * -25)))
    return {"name": f"Deer{i}", "position": [x, 0, z], "rotation": [0, yaw, 0], "children": parts}


def cabin(x, z):
    wood, roof = (0.40, 0.25, 0.14, 1), (0.25, 0.16, 0.10, 1)
    return {"name": "Cabin", "position": [x, 0, z], "rotation": [0, 25, 0], "children": [
        solid("Walls", "Box", (0, 1.6, 0), (6, 3.2, 4.5), wood),
        solid("RoofLeft", "Box", (-1.55, 3.75, 0), (3.6, 0.3, 5.2), roof, (0, 0, 35)),
        solid("RoofRight", "Box", (1.55, 3.75, 0), (3.6, 0.3, 5.2), roof, (0, 0, -35)),
        solid("SnowLeft", "Box", (-1.5, 3.95, 0), (3.5, 0.12, 5.3), SNOW, (0, 0, 35)),
        solid("SnowRight", "Box", (1.5, 3.95, 0), (3.5, 0.12, 5.3), SNOW, (0, 0, -35)),
        solid("Door", "Box", (0.8, 1.0, -2.27), (0.9, 2.0, 0.05), (0.22, 0.13, 0.07, 1)),
        solid("Window", "Box", (-1.5, 1.8, -2.27), (0.9, 0.8, 0.05), (0.98, 0.80, 0.45, 1)),
        solid("Chimney", "Box", (1.8, 4.6, 1.2), (0.6, 1.6, 0.6), (0.45, 0.45, 0.48, 1))]}


def foreground():
    """Drifts and snow-capped rocks on the near snow, so the ground below the horizon has shape."""
    stone = (0.38, 0.40, 0.45, 1)
    items = []
    for k, (x, z, w, h) in enumerate(((-22, -10, 12, 2.6), (14, -12, 14, 3.0), (28, 4, 10, 2.4),
                                      (-34, 10, 11, 2.8), (2, 16, 8, 1.6))):
        items.append(solid(f"Drift{k + 1}", "Sphere", (x, 0, z), (w, h, w * 0.7), SNOW))
    for k, (x, z, r) in enumerate(((-13, -9, 1.4), (-10.5, -8, 0.8), (19, -4, 1.2),
                                   (-26, 5, 1.0), (9, 8, 0.7))):
        items += [solid(f"Rock{k + 1}", "Sphere", (x, r * 0.25, z), (r * 1.7, r, r * 1.3), stone),
                  solid(f"RockSnow{k + 1}", "Sphere", (x, r * 0.62, z), (r * 1.2, r * 0.35, r * 0.9),
                        SNOW)]
    return items


def valley():
    objects = [
        {"name": "MenuCamera", "tag": "MainCamera", "position": [0, 7, -34], "rotation": [7, 0, 0],
         "components": [{"type": "Camera", "field_of_view": 55, "far_clip": 900,
                         "culling_mask": ~(1 << GUN_LAYER)}]},
        {"name": "Sun", "rotation": [28, -40, 0], "components": [
            {"type": "Light", "colour": [1.0, 0.93, 0.82, 1], "intensity": 1.05,
             "ambient_colour": [0.46, 0.52, 0.62, 1]},
            {"type": "RenderSettings", "fog_colour": [0.74, 0.82, 0.90, 1], "fog_start": 70,
             "fog_end": 520, "sky_top_colour": [0.22, 0.40, 0.66, 1],
             "sky_horizon_colour": [0.80, 0.86, 0.93, 1],
             "sky_bottom_colour": [0.80, 0.86, 0.93, 1]}]},
        solid("Ground", "Plane", (0, 0, 150), (80, 1, 80), SNOW),
        solid("FrozenLake", "Cylinder", (14, 0.02, 55), (46, 0.02, 22), (0.68, 0.82, 0.93, 1)),
    ]
    ranges = [(-260, 420, 260, 170), (-90, 480, 300, 230), (120, 440, 280, 200),
              (300, 400, 260, 160), (-180, 300, 170, 95), (200, 290, 160, 85),
              (30, 360, 200, 120)]
    objects.append({"name": "Mountains", "children": [
        mountain(i + 1, x, z, w, h, ROCK if i < 4 else (0.50, 0.55, 0.62, 1))
        for i, (x, z, w, h) in enumerate(ranges)]})
    trees = [(-28, 18, 9), (-36, 30, 12), (-22, 40, 8), (-44, 48, 13), (-30, 62, 10),
             (-52, 70, 12), (-18, 80, 9), (-60, 36, 11), (30, 20, 10), (40, 34, 13),
             (52, 50, 12), (36, 78, 9), (62, 66, 14), (48, 92, 10), (-8, 105, 11),
             (70, 110, 12), (-70, 100, 13), (22, 120, 10), (-40, 125, 11), (90, 60, 13)]
    objects.append({"name": "Forest", "children": [pine(i + 1, x, z, h)
                                                    for i, (x, z, h) in enumerate(trees)]})
    objects.append({"name": "Game", "children": [deer(1, 2, 42, 200, True),
                                                  deer(2, 8, 47, 150, False)]})
    objects.append(cabin(-16, 30))
    objects.append({"name": "Foreground", "children": foreground()})
    objects.append({"name": "Snowfall", "position": [0, 18, -10], "components": [
        {"type": "ParticleEmitter", "shape": "Sphere", "radius": 22, "rate_per_second": 90,
         "lifetime": 9, "start_speed": 0.3, "start_size": 0.09, "end_size": 0.09,
         "start_colour": [1, 1, 1, 0.9], "end_colour": [1, 1, 1, 0.0], "gravity": 0.04,
         "max_particles": 1200}]})
    return objects


# ---- The scene -----------------------------------------------------------------------------------

def menu_behaviour():
    n_ord = len(missions.ORDINARY)
    return {"id": "menu", "name": "Menu", "components": [{
        "type": "MainMenu",
        "mainmenu": "#mainmenu", "gunslection": "#gunslection", "lvlselection": "#lvlselection",
        "shop": "#shop", "options": "#options", "loading": "#loading", "fadeScren": "#fade",
        "Select": "#select", "Unlock": "#unlock", "WatchVideo_Panel": "#watch_video",
        "WeaponsSelection": "#weapons_selection", "elite_unlock": "#elite_unlock",
        "EliteObj": "#elite_notice", "sara": "#sara", "Alex": "#alex", "mylevels": "#mylevels",
        "Elitemission": "#elitemission", "btnClick": "#click", "Effects": "@upgrade_burst",
        "upg_pnl": "#upg_pnl",
        "guns": [f"#gun{g}" for g in range(len(GUNS))],
        "ObjeTexts": [f"#objective{i}" for i in range(n_ord)],
        "Gunspecfic": [f"#spec{g}" for g in range(len(GUNS))],
        "locks": [f"#lock{n}" for n in range(MARKED_MISSIONS)],
        "locks2": [f"#elitelock{n}" for n in range(MARKED_MISSIONS)],
        "gunNo": len(GUNS) - 1, "GunsPrices": [g["price"] for g in GUNS],
        "showText": "#mission_line", "Cash": "#cash", "PriceTExt": "#price_text",
        "SaraText": "#sara_text", "AlexText": "#alex_text", "shopNotice": "#shop_notice"}]}


def sounds():
    return [{"id": "click", "name": "ButtonClick", "components": [
                {"type": "AudioSource", "clip": "sounds/ui_click.wav", "volume": 0.8}]},
            {"name": "Wind", "components": [
                {"type": "AudioSource", "clip": "sounds/wind_loop.wav", "volume": 0.25,
                 "loop": True, "play_on_awake": True}]}]


def upgrade_burst():
    """The template spawned at the gun stage when an upgrade is bought: a golden burst."""
    return {"name": "UpgradeBurst", "layer": GUN_LAYER, "components": [
        {"type": "ParticleEmitter", "looping": False, "duration": 0.5, "burst_count": 80,
         "rate_per_second": 0, "lifetime": 1.1, "start_speed": 1.3, "start_size": 0.07,
         "end_size": 0.02, "start_colour": [1.0, 0.78, 0.18, 1], "end_colour": [0.95, 0.45, 0.08, 0],
         "gravity": 0.15, "shape": "Sphere", "radius": 0.1},
        {"type": "DieTimer", "dieTime": 2.0}]}


def scene():
    return {"objects": [menu_behaviour()] + sounds() + valley() +
            [gun_stage(), canvas(), layout_screens()]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    write("content/scenes/menu.json", scene())
    write("content/templates/upgrade_burst.json", upgrade_burst())


if __name__ == "__main__":
    main()
