"""The hunts of both tracks: what each mission holds and how its animals behave.

Each mission is a statement, a start, the point named "path" and a list of groups. A group is one
kind of content on one spot of the valley (an anchor: one of the valley's animal points, or the
camp): animals that stand, patrol, bolt at the first shot, walk off or attack, crows on a round,
a hovering drone, spawners, crates that break and protected things the predators must not reach.
make_mission_scenes.py turns the tables at the end into each scene's mission content.
"""

import math

import world

SPECIES_TEMPLATES = {"Deer": "deer", "Sheep": "sheep", "Lion": "lion", "Tiger": "tiger",
                     "Beer": "bear", "Crow": "crow"}
# The templates whose animals carry a behaviour of their own (spawners copy these).
WALKER = {"Deer": "deer_walker", "Sheep": "sheep_walker"}
HERD = {"Deer": "deer_idle", "Sheep": "sheep_idle"}
ATTACKER = {"Lion": "lion_attack", "Tiger": "tiger_attack", "Beer": "bear_attack"}


# --- groups -------------------------------------------------------------------------------------
# Every group is a dict with "kind"; the helpers below keep the tables short.

def still(tag, n, at, spread=7):
    """Animals that graze where they stand, whatever happens, over `spread` metres."""
    return {"kind": "still", "tag": tag, "n": n, "at": at, "spread": spread}


def patrol(tag, n, at, radius=14):
    """Animals that walk a round of four points about the anchor, one after another."""
    return {"kind": "patrol", "tag": tag, "n": n, "at": at, "radius": radius}


def herd(tag, n, at, spread=8):
    """An idle herd over `spread` metres: it grazes until the first shot, then bolts for the
    point named "path"."""
    return {"kind": "herd", "tag": tag, "n": n, "at": at, "spread": spread}


def walkers(tag, n, at):
    """Animals that walk for the point named "path" from the start."""
    return {"kind": "walkers", "tag": tag, "n": n, "at": at}


def attackers(tag, n, at, speed=None):
    """Predators that make for the point named "path" and fail the mission within 10 m of it;
    `speed` slows them to a stalking walk (the template's run is the default)."""
    return {"kind": "attackers", "tag": tag, "n": n, "at": at, "speed": speed}


def crows(n, at, height=9, radius=16):
    """Crows flying a round of eight waypoints above the anchor."""
    return {"kind": "crows", "tag": "Crow", "n": n, "at": at, "height": height, "radius": radius}


def drone(at, height=7):
    """The poachers' drone, hovering on its thrusters above the anchor; it counts as a target."""
    return {"kind": "drone", "n": 1, "at": at, "height": height}


def timed(templates, number, delay, at, spread=10):
    """A spawner that releases `number` animals, one every `delay` seconds, drawn from four
    templates, from two points beside the anchor."""
    assert len(templates) == 4
    return {"kind": "timed", "templates": templates, "number": number, "delay": delay, "at": at,
            "spread": spread}


def population(template, cap, interval, at, radius=8):
    """A spawner that keeps `cap` animals of its template's tag in the valley."""
    return {"kind": "population", "template": template, "cap": cap, "interval": interval, "at": at,
            "radius": radius}


def crates(n, at):
    """Poachers' supply crates that break when shot and count for nothing."""
    return {"kind": "crates", "n": n, "at": at}


def sled(at, toward, distance):
    """The day's catch on a sled, `distance` metres from the anchor towards `toward`: protected,
    so a predator walking over it fails the mission."""
    return {"kind": "sled", "at": at, "toward": toward, "distance": distance}


def wave(k, group):
    """The group comes in the k-th wave: switched on k x the mission's wave gap after it starts."""
    return dict(group, wave=k)


def mission(statement, start, groups, path=None, zone=None, total=None, wave_gap=15, stars=None,
            senses=None, wind=None, tough=None, tough_heads=None, within=None):
    """`start` is a player start of the valley (an int) or ("camp", anchor): at the camp, facing
    the anchor. `path` is the anchor of the point named "path"; `zone` the number of animals that
    may reach it before the mission fails (an escape zone there), None for no zone. `total` is
    the mission's target count; by default every target in it. `stars` names the challenges of
    the second and third star, two of ("noescape", 0), ("within", seconds), ("heads", n); by
    default those of star_rules(). `senses` makes the herds and predators wary: a key of SENSES,
    None for animals that react only as their behaviour says. `wind` is (metres a second, the
    compass heading it blows to): it carries bullets sideways past 150 m. `tough` gives the
    bodies of some species more hit points than the 100 of the first missions ({"Lion": 250}):
    the pistol then needs several hits where a head shot or a heavier gun needs one;
    `tough_heads` gives the heads of some of those species hit points too ({"Lion": 1500}: two
    head shots of 1000, where a heavy gun's stream of body hits still kills fast). `within`
    is the time challenge's game seconds, set to the mission's pace; by default 30 s and 12 s
    a target."""
    return {"statement": statement, "start": start, "groups": groups, "path": path, "zone": zone,
            "total": total, "wave_gap": wave_gap, "stars": stars, "senses": senses,
            "wind": wind, "tough": tough, "tough_heads": tough_heads, "within": within}


# What wary animals sense (the Wary behaviour; docs/decisions.md gives the same figures). A herd
# that senses the hunter bolts as at the first shot; a predator charges at `chargeSpeed`.
SENSES = {
    # The later ordinary missions: a standing hunter is seen at 60 m in a 110 degree cone, a
    # still one at 36 m, a crouching still one at 18 m; steps are heard at 15 m.
    "wary": {"sightRange": 60, "sightAngle": 55, "stillFactor": 0.6, "crouchFactor": 0.5,
             "hearing": 1.0, "footsteps": 15, "chargeSpeed": 5.0},
    # The elite hunts: 80 m in a 130 degree cone, shots heard 20 % further, steps at 20 m.
    "keen": {"sightRange": 80, "sightAngle": 65, "stillFactor": 0.6, "crouchFactor": 0.5,
             "hearing": 1.2, "footsteps": 20, "chargeSpeed": 5.5},
    # The last elite hunts: game that has been hunted all season. Even a pistol shot carries to
    # it (180 m), it sees a standing hunter at 100 m, and a predator charges at 6 m/s.
    "hunted": {"sightRange": 100, "sightAngle": 70, "stillFactor": 0.6, "crouchFactor": 0.5,
               "hearing": 2.0, "footsteps": 25, "chargeSpeed": 6.0},
}


ORDINARY = [
    mission("Three deer graze by the frozen lake. Take them down.", 3,
            [still("Deer", 3, 7)],
            within=45),
    # From here on the game stands 80 to 200 m out and apart, and some comes later (waves) from
    # another side, so the hunter glasses, walks and chooses where to shoot from. In the last
    # third the predators are tougher, and in 9, 11 and 13 a pack crosses the valley for the camp
    # 80 to 150 m from the hunter's stand: near the pistol's reach, and many at once, so the
    # missile launcher's blast answers it (the plain bot, which keeps the pistol, must still clear
    # them).
    mission("A flock of sheep strays on the hillside. Hunt four of them.", 0,
            [patrol("Sheep", 2, 13, 22), wave(1, patrol("Sheep", 2, 10, 22))], wave_gap=50,
            within=80),
    mission("Deer and sheep share the valley floor. They bolt at the first shot: "
            "take four before they reach the far side of the lake.", 3,
            [herd("Deer", 3, 13, 20), herd("Sheep", 2, 5, 20)], path=14, zone=2, total=4,
            within=65),
    mission("A lion has come down from the ridge. Stop it before it reaches the camp, "
            "and take the deer with it.", ("camp", 13),
            [wave(1, attackers("Lion", 1, 13, 2.2)), patrol("Deer", 3, 9, 22)], path="camp",
            wave_gap=55,
            within=85),
    mission("A tiger prowls towards the camp. Find it before it finds you.", ("camp", 1),
            [wave(1, attackers("Tiger", 1, 1, 3.0)), still("Deer", 2, 3, 24)], path="camp",
            wave_gap=45,
            within=75),
    mission("Two bears wander the birch wood. Hunt them both, and the sheep they follow.", 3,
            [patrol("Beer", 2, 3, 28), wave(1, still("Sheep", 2, 2, 28))], wave_gap=45,
            within=95),
    mission("Crows circle over the carcasses. Clear the sky and the herd.", 0,
            [crows(3, 12, 12, 20), patrol("Deer", 3, 13, 24), wave(1, crows(2, 10, 12, 18))],
            wave_gap=45,
            within=80),
    mission("The herd is nervous: it keeps coming out of the wood and heads for the pass. "
            "Six deer, one shot each, and let no more than two slip away.", 1,
            [population("deer_walker", 2, 30, 0), herd("Deer", 2, 7, 16)], path=10, zone=3, total=6,
            within=80),
    mission("A pride of lions crosses the valley for the camp. Protect it.", 3,
            [attackers("Lion", 3, 2, 1.8), wave(1, attackers("Lion", 2, 12, 1.8)),
             patrol("Sheep", 3, 14, 20), sled("camp", 2, 16)],
            path="camp", wave_gap=60,
            senses="wary", tough={"Lion": 300}, tough_heads={"Lion": 1500},
            within=85),
    mission("A tiger and a bear roam the same slope, and deer keep crossing it. Take them all.", 3,
            [patrol("Tiger", 1, 12, 20), patrol("Beer", 1, 0, 20),
             timed(["deer_walker", "deer_walker", "deer_walker", "deer_walker"], 3, 15, 10)],
            path=2, zone=1,
            senses="wary", wind=(5, 90), tough={"Tiger": 300, "Beer": 400},
            within=90),
    mission("Snow is falling and the predators are bold. Hold the camp.", 2,
            [attackers("Lion", 3, 9, 3.0), attackers("Tiger", 1, 13, 3.5), still("Deer", 2, 14, 20),
             wave(1, attackers("Lion", 2, 10, 3.0))],
            path="camp", wave_gap=60,
            senses="wary", wind=(6, 270), tough={"Lion": 300, "Tiger": 300},
            tough_heads={"Lion": 1500, "Tiger": 1500},
            within=90),
    mission("The big hunt: every kind of game walks the valley today.", 0,
            [herd("Deer", 2, 13, 16), patrol("Sheep", 2, 2, 22), wave(1, attackers("Beer", 1, 5, 2.0)),
             crows(2, 10, 10, 14), crates(2, 11)], path="camp", wave_gap=55,
            senses="wary", wind=(7, 60), tough={"Beer": 400, "Deer": 150},
            tough_heads={"Beer": 1500},
            within=90),
    mission("The last hunt of the season. The predators come in waves: leave nothing standing.",
            3,
            [attackers("Lion", 3, 13, 3.5), still("Deer", 2, 14, 20), sled("camp", 13, 18),
             timed(["tiger_attack", "bear_attack", "tiger_attack", "bear_attack"], 4, 12, 12)],
            path="camp",
            senses="wary", wind=(8, 300), tough={"Lion": 300, "Tiger": 300, "Beer": 400},
            within=80),
]

ELITE = [
    # Pairs of deer come down the river one after another, each from further upstream: the
    # hunter glasses the bends for the next pair while the last walks on towards the lake.
    mission("Elite hunt: deer come down the frozen river in pairs. None may reach the lake.", 0,
            [walkers("Deer", 2, 12), wave(1, walkers("Deer", 2, 4)), wave(2, walkers("Deer", 2, 2))],
            path=11, zone=1, wave_gap=30, stars=[("noescape", 0), ("within", 115)],
            senses="keen"),
    # Two lions walk a round between the hunter and the herd, which runs for the ford at the
    # first shot; two more come down to the far bank later and two to the far end of the valley
    # after them, and each pair must be found with the glass.
    mission("Elite hunt: lions guard the river crossing, and the deer graze behind them.", 1,
            [patrol("Lion", 2, 14, 20), herd("Deer", 4, 11, 20), wave(1, patrol("Lion", 2, 3, 22)),
             wave(2, patrol("Lion", 2, 6, 22))],
            path=1, zone=1, wave_gap=40, stars=[("noescape", 0), ("within", 155)],
            senses="keen"),
    mission("Elite hunt: bears come out of the spruce forest for the camp, pair after pair.",
            ("camp", 4),
            [attackers("Beer", 2, 4, 3.0), wave(1, attackers("Beer", 2, 2, 3.0)),
             wave(2, attackers("Beer", 2, 9, 3.2))], path="camp", wave_gap=30, tough={"Beer": 200},
            stars=[("within", 105), ("heads", 2)],
            senses="keen"),
    # A second pair of tigers comes up the far end of the pass once the first is down.
    mission("Elite hunt: tigers in the narrow pass, and sheep between them and you.", ("camp", 13),
            [attackers("Tiger", 2, 13, 3.5), patrol("Sheep", 3, 8, 10), sled("camp", 13, 18),
             wave(1, attackers("Tiger", 2, 1, 3.5))],
            path="camp", wave_gap=40, stars=[("within", 85), ("heads", 2)],
            senses="keen"),
    # More crows come over the northern ridge later, and a second drone after them.
    mission("Elite hunt: crows and the poachers' drone over the ridge. Bring them all down.", 0,
            [crows(4, 12, 10, 18), drone(7), patrol("Deer", 2, 3, 18), crates(3, 7),
             wave(1, crows(3, 4, 12, 16)), wave(2, drone(9, 8))],
            wave_gap=40, stars=[("within", 125), ("heads", 2)],
            senses="keen", wind=(5, 120)),
    mission("Elite hunt: a mixed pack closes on the camp from three sides.", ("camp", 4),
            [attackers("Lion", 2, 4, 3.2), wave(1, attackers("Tiger", 1, 6, 3.4)),
             wave(2, attackers("Beer", 1, 13, 3.0))],
            path="camp", wave_gap=25, stars=[("within", 100), ("heads", 1)],
            senses="keen", wind=(6, 240)),
    # The herd grazes far down the valley, beyond the point where it would see the hunter: it is
    # found with the binoculars and taken from afar, before it runs. Later, deer walk down from
    # the north woods for the same way out, in two waves the hunter has to find.
    mission("Elite hunt: the herd runs at the first shot. Let no more than one reach the forest.", 1,
            [herd("Deer", 6, 11, 20), herd("Sheep", 2, 14, 16), wave(1, walkers("Deer", 3, 12)),
             wave(2, walkers("Deer", 2, 4))], path=2, zone=2, total=12, wave_gap=40,
            stars=[("noescape", 0), ("within", 135)],
            senses="keen", wind=(6, 80)),
    # The hunter stands west of the camp, 63 m off, and the predators come from its east side
    # across the open floor, 90 to 190 m out: side on to the hunter and never near enough for a
    # quick head shot. Four come at once, then two more pairs.
    mission("Elite hunt: predators from both banks, and deer in the crossfire.", 1,
            [attackers("Lion", 2, 6, 3.5), attackers("Tiger", 2, 2, 3.5), patrol("Deer", 2, 11, 18),
             wave(1, attackers("Lion", 2, 3, 3.5)), wave(2, attackers("Tiger", 2, 9, 3.5))],
            path="camp", wave_gap=35, stars=[("within", 120), ("heads", 2)],
            senses="hunted", wind=(7, 200), tough={"Lion": 250, "Tiger": 300}),
    # The hunter stands on the north slope, 110 m from the camp; the bears come out of the
    # southern wood three at a time, 170 m beyond the camp, each taking four pistol bullets in
    # the body.
    mission("Elite hunt: a storm sky and hungry bears, three at a time. They keep coming until "
            "six are down.", 0,
            [population("bear_attack", 3, 12, 13), crows(3, 14, 11, 14)], path="camp", total=9,
            stars=[("within", 95), ("heads", 2)],
            senses="hunted", wind=(7, 300), tough={"Beer": 200}),
    # The herd walks away across the valley for the pass, 90 to 220 m from the hunter: long
    # shots across the wind, and more come down behind it.
    mission("Elite hunt: the river valley's last herd makes for the pass, a lion on its heels.", 1,
            [walkers("Deer", 2, 15), walkers("Sheep", 2, 3), attackers("Lion", 1, 11, 3.0), crates(2, 14),
             timed(["deer_walker", "sheep_walker", "deer_walker", "sheep_walker"], 6, 15, 11)],
            path=6, zone=1, stars=[("noescape", 0), ("within", 140)],
            senses="hunted", wind=(8, 30), tough={"Lion": 300}),
    # The hunter stands west of the camp, 63 m off, and everything comes from the east side of
    # it, in the open: lions from the south-east, then tigers from the east bank and bears from
    # the north-east, so each crosses the view on its way in.
    mission("Elite hunt: the final trial of the north. Everything the valley holds comes for the "
            "camp.", 1,
            [attackers("Lion", 2, 6, 3.0), wave(1, attackers("Tiger", 3, 3, 3.2)),
             wave(2, attackers("Beer", 3, 7, 3.0)),
             crows(2, 14, 10, 12), drone(0, 8), sled("camp", 6, 17)], path="camp", wave_gap=35,
            stars=[("within", 115), ("heads", 2)],
            senses="hunted", wind=(8, 140), tough={"Lion": 300, "Tiger": 300, "Beer": 400}),
]


# --- where things stand ---------------------------------------------------------------------------

def anchor_point(valley, at):
    """An anchor's ground point: an animal point by index, or the camp's centre."""
    if at == "camp":
        x, _, z = valley.points["camp"]["centre"]
    else:
        x, _, z = valley.points["animal_points"][at]
    return x, z


def on_ground(valley, x, z, lift=0.0):
    return world.rounded([x, valley.ground_at(x, z) + lift, z], 2)


def around(valley, at, k, n, spread, lift=0.0):
    """Member k of n placed on a small sunflower about the anchor, `spread` metres across."""
    x, z = anchor_point(valley, at)
    if n > 1 or k > 0:
        r = spread * 0.5 * math.sqrt((k + 0.5) / max(n, 1))
        a = math.radians(k * 137.5 + 20)
        x, z = x + r * math.sin(a), z + r * math.cos(a)
    return on_ground(valley, x, z, lift)


def ring(valley, at, radius, count, lift=0.0, turn=0.0):
    x, z = anchor_point(valley, at)
    return [on_ground(valley, x + radius * math.sin(math.radians(turn + 360.0 * k / count)),
                      z + radius * math.cos(math.radians(turn + 360.0 * k / count)), lift)
            for k in range(count)]


def yaw_towards(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360, 1)


def start_pose(valley, spec):
    """The player's start of a mission: a position on the ground and a yaw."""
    if isinstance(spec, int):
        return world.start(valley, spec)
    _, at = spec
    cx, cz = anchor_point(valley, "camp")
    tx, tz = anchor_point(valley, at)
    d = math.hypot(tx - cx, tz - cz)
    # In front of the camp, 11 m out on the side the danger comes from and a little to the left
    # of its line, so the protected point is behind the hunter and the sled ahead on the right.
    a = math.radians(-35)
    ux, uz = (tx - cx) / d, (tz - cz) / d
    ux, uz = ux * math.cos(a) + uz * math.sin(a), -ux * math.sin(a) + uz * math.cos(a)
    px, pz = cx + ux * 11, cz + uz * 11
    pos = on_ground(valley, px, pz, 0.05)
    return pos, yaw_towards(pos, [tx, 0, tz])


def path_position(valley, design):
    return None if design["path"] is None else on_ground(valley, *anchor_point(valley, design["path"]))


def main_anchor(design):
    """The anchor the introduction looks at: the first group's."""
    return design["groups"][0]["at"]


def targets_in(design):
    """How many targets can die in the mission: every animal and drone, with the spawners'
    supply (a population spawner's is endless)."""
    n = 0
    for g in design["groups"]:
        if g["kind"] in ("still", "patrol", "herd", "walkers", "attackers", "crows", "drone"):
            n += g["n"]
        elif g["kind"] == "timed":
            n += g["number"]
        elif g["kind"] == "population":
            n += 1000
    return n


def total_of(design):
    return design["total"] if design["total"] is not None else targets_in(design)


def kinds_of(design):
    """The targets of a mission by species, for the mission table: {"Deer": 3, ...}."""
    out = {}
    for g in design["groups"]:
        if "tag" in g:
            out[g["tag"]] = out.get(g["tag"], 0) + g["n"]
        elif g["kind"] == "drone":
            out["Drone"] = out.get("Drone", 0) + 1
    return out


# --- stars ----------------------------------------------------------------------------------------
# The first star is the clear. A mission with an escape zone asks for no escape and a time; any
# other for a time and head shots. The time allows a person 30 s and 12 s a target, well past the
# bot's pace; a head shot needs an animal with a head receiver (every kind but the sheep).

def star_rules(design):
    if design["stars"] is not None:
        return design["stars"]
    total = total_of(design)
    within = ("within", design.get("within") or 30 + 12 * total)
    if design["zone"] is not None:
        return [("noescape", 0), within]
    return [within, ("heads", 1 if total <= 4 else 2)]


# --- the gun each mission asks for ------------------------------------------------------------------
# By gun index (player_rig.GUNS): 0 pistol, 1 rifle, 2 shotgun, 3 gatling, 4 grenade launcher,
# 5 missile launcher, 6 sniper rifle. Early missions are the pistol's; from there each gun answers
# the mission it suits: the shotgun a big cat's charge, the rifle a flock or a herd on the run,
# the gatling a pack at the camp, the grenade launcher a stream of bears, the missile launcher
# drones and waves, the sniper far game in the wind.
GUN_NAMES = ["pistol", "rifle", "shotgun", "gatling", "grenade launcher", "missile launcher",
             "sniper rifle"]
SUGGESTED_GUN = {
    "ordinary": [0, 0, 0, 0, 2, 1, 1, 1, 5, 6, 5, 6, 5],
    "elite": [1, 6, 4, 2, 5, 3, 6, 6, 5, 6, 5],
}
