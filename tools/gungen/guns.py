"""The seven guns, part by part, in metres in each gun's own frame: +z along the bore, y up, the
origin at the firing hand's grip. Each gun keeps its muzzle where the mission scenes zero it.

A gun is drawn by one mesh per finish for its fixed parts, and one per finish for each moving
part (the slide, bolt, pump, barrel cluster, drum or sight its Weapon moves), so a gun costs a
handful of draws however many parts make it.
"""

import math

from shapes import Mesh, ball, box, capsule, cylinder, disc, euler_of, extrude, lathe, ribbed


class Gun:
    """The parts of one gun: `body[finish]` are fixed, `moving[finish]` ride the moving part."""

    def __init__(self, muzzle):
        self.muzzle = muzzle
        self.body, self.moving = {}, {}
        self.markers = {}  # marker name to (position, Euler turn)

    def add(self, finish, mesh, at=(0, 0, 0), turn=(0, 0, 0), scale=(1, 1, 1)):
        self.body.setdefault(finish, Mesh()).add(mesh, at, turn, scale)

    def move(self, finish, mesh, at=(0, 0, 0), turn=(0, 0, 0), scale=(1, 1, 1)):
        """A part of the moving piece, placed in the piece's own frame."""
        self.moving.setdefault(finish, Mesh()).add(mesh, at, turn, scale)

    def mark(self, name, at, forward, across):
        """Where a hand grips: the forearm's way `forward`, the gripped bar along `across`."""
        self.markers[name] = (list(at), euler_of(forward, across))

    def barrel(self, finish, radius, z0, bore, sides=16):
        """A barrel along the bore from z0 to the muzzle, its crown hollow."""
        m = self.muzzle
        self.add(finish, cylinder(radius, z0, m[2], sides, bore=bore), (m[0], m[1], 0))


# The way each forearm comes to its hand, in the hand's own frame (tools/gungen/gloves.py): the
# firing hand's from below and behind with the wrist bent down along the grip, the free hand's
# from below on the left.
FOREARMS = {"right": (-0.53, -0.15, 0.83), "left": (0.56, -0.2, 0.83)}


def _firing_grip(gun, at, rake_deg):
    """The firing hand round a pistol grip raked back by `rake_deg`, its knuckles forward."""
    a = math.radians(rake_deg)
    gun.mark("FiringGrip", at, (0, -math.sin(a), math.cos(a)), (0, -math.cos(a), -math.sin(a)))


def _fore_end(gun, at):
    """The free hand under a long gun's fore-end, the back of the hand down and its fingers up
    the right side."""
    gun.mark("SupportGrip", at, (0.98, 0.2, 0), (0, 0, 1))


def _fore_grip(gun, at, rake_deg=0):
    """The free hand round an upright grip (a fore grip, or the firing hand on a pistol), its
    thumb up and the back of the hand to the left."""
    a = math.radians(rake_deg)
    gun.mark("SupportGrip", at, (0, -math.sin(a), math.cos(a)), (0, math.cos(a), math.sin(a)))


def _iron_sights(gun, finish, rear_z, front_z, top_y, dot=True):
    """A notched rear sight and a front post on the line over the bore."""
    for x in (-0.006, 0.006):
        gun.add(finish, box([0.005, 0.009, 0.006], 0.001), (x, top_y + 0.0045, rear_z))
    gun.add(finish, box([0.004, 0.01, 0.006], 0.001), (0, top_y + 0.005, front_z))
    if dot:
        gun.add("dot", ball(0.0018, 8, 4), (0, top_y + 0.008, front_z - 0.003))


def _trigger(gun, finish, z, y, guard_len=0.05, guard_drop=0.032, width=0.012):
    """A trigger in its guard, the guard's front at z + guard_len * 0.6."""
    front, back = z + guard_len * 0.6, z - guard_len * 0.4
    t = 0.005
    guard = [(back, y), (back, y - guard_drop), (front, y - guard_drop), (front + 0.006, y),
             (front + 0.006 - t, y), (front - t, y - guard_drop + t), (back + t, y - guard_drop + t),
             (back + t, y)]
    gun.add(finish, extrude(guard, width, 0.0015, 0.004, 1))
    blade = [(z - 0.002, y), (z + 0.004, y), (z + 0.003, y - 0.012), (z - 0.003, y - 0.021),
             (z - 0.005, y - 0.019), (z - 0.001, y - 0.01)]
    gun.add(finish, extrude(blade, 0.006, 0.0012, 0.002, 1))


def pistol():
    g = Gun([0, 0.045, 0.17])
    # The slide rides its mount at (0, 0.046, 0.07): front sight, rear notch, ejection port.
    slide = [(-0.085, -0.012), (0.095, -0.012), (0.095, 0.008), (0.088, 0.013), (-0.08, 0.013),
             (-0.085, 0.006)]
    g.move("blued", extrude(slide, 0.028, 0.003, 0.002))
    for k in range(6):  # grip serrations at the back of the slide
        g.move("worn", box([0.0295, 0.014, 0.0018], 0.0006), (0, 0.002, -0.075 + k * 0.004))
    g.move("polymer", box([0.002, 0.009, 0.03], 0.0008), (0.0135, 0.006, 0.01))  # port
    for x in (-0.006, 0.006):
        g.move("blued", box([0.005, 0.008, 0.007], 0.001), (x, 0.017, -0.074))
    g.move("blued", box([0.004, 0.007, 0.006], 0.001), (0, 0.016, 0.085))
    g.move("dot", ball(0.0016, 8, 4), (0, 0.0185, 0.082))
    g.barrel("worn", 0.0068, 0.12, 0.0045)
    # The polymer frame: dust cover under the slide, the raked grip and its magazine's base.
    g.add("polymer", extrude([(-0.03, 0.034), (0.152, 0.034), (0.152, 0.016), (0.075, 0.012),
                              (0.02, 0.012), (-0.03, 0.015)], 0.027, 0.003, 0.003))
    grip = [(-0.042, 0.03), (-0.05, 0.02), (-0.061, -0.062), (-0.055, -0.076), (-0.012, -0.076),
            (-0.003, -0.06), (0.006, -0.01), (0.012, 0.016)]
    g.add("polymer", extrude(grip, 0.031, 0.005, 0.006))
    g.add("polymer", box([0.033, 0.008, 0.05], 0.002), (0, -0.078, -0.034), (-8, 0, 0))
    _trigger(g, "polymer", 0.03, 0.014, 0.048, 0.03, 0.013)
    g.add("worn", box([0.004, 0.004, 0.014], 0.001), (0.015, 0.03, 0.02))  # slide stop
    _firing_grip(g, [0, -0.03, -0.027], 14)
    _fore_grip(g, [-0.03, -0.045, -0.012], 14)
    return g


def rifle():
    """A scoped-less carbine: stock, pistol grip, receiver with a red-dot, magazine,
    handguard, barrel with a front sight and a muzzle brake."""
    g = Gun([0, 0.02, 0.6])
    stock = [(-0.34, -0.055), (-0.34, 0.03), (-0.31, 0.035), (-0.1, 0.03), (-0.06, 0.02),
             (-0.06, -0.01), (-0.13, -0.02), (-0.3, -0.06)]
    g.add("polymer", extrude(stock, 0.036, 0.008, 0.01))
    g.add("polymer", box([0.04, 0.1, 0.018], 0.004), (0, -0.012, -0.345), (-4, 0, 0))  # butt pad
    receiver = [(-0.07, -0.02), (-0.07, 0.035), (0.21, 0.035), (0.21, -0.015), (0.14, -0.03),
                (0.02, -0.03)]
    g.add("blued", extrude(receiver, 0.044, 0.006, 0.006))
    rail = [(-0.045, 0.035), (0.095, 0.035)]  # the rail on top, its slots seen side-on
    for k in range(10):
        z = 0.095 - k * 0.014
        rail += [(z, 0.041), (z - 0.009, 0.041), (z - 0.009, 0.038), (z - 0.014, 0.038)]
    g.add("blued", extrude(rail[:-1] + [(-0.045, 0.041)], 0.024, 0.001, 0))
    grip = [(-0.035, -0.025), (0.0, -0.025), (-0.012, -0.1), (-0.04, -0.105), (-0.05, -0.095)]
    g.add("polymer", extrude(grip, 0.03, 0.006, 0.008))
    _trigger(g, "blued", 0.03, -0.028, 0.055, 0.035, 0.014)
    mag = [(0.07, -0.03), (0.12, -0.03), (0.135, -0.085), (0.128, -0.13), (0.088, -0.125),
           (0.082, -0.08)]
    g.add("blued", extrude(mag, 0.026, 0.004, 0.01))
    g.add("olive", cylinder(0.026, 0.21, 0.42, 12, 0.006), (0, 0.005, 0), (0, 0, 22.5))
    for k in range(4):  # vents along the handguard
        g.add("polymer", box([0.054, 0.008, 0.022], 0.002), (0, 0.006, 0.25 + k * 0.045))
    g.barrel("blued", 0.0095, 0.42, 0.0035)
    g.add("blued", cylinder(0.013, 0.565, 0.6, 12, 0.003, bore=0.005), (0, 0.02, 0))  # brake
    g.add("blued", box([0.012, 0.035, 0.012], 0.002), (0, 0.04, 0.52))  # front sight post
    g.add("dot", ball(0.002, 8, 4), (0, 0.058, 0.52))
    # The red dot: a short tube on the rail, its lens tinted.
    g.add("blued", cylinder(0.016, 0.02, 0.09, 14, 0.004), (0, 0.065, 0))
    g.add("blued", box([0.02, 0.02, 0.05], 0.004), (0, 0.046, 0.055))
    g.add("glass", disc(0.0125, 0.0905, 1, 14), (0, 0.065, 0))
    g.add("glass", disc(0.0125, 0.0195, -1, 14), (0, 0.065, 0))
    g.move("worn", box([0.012, 0.018, 0.07], 0.003))  # the bolt carrier in its port
    g.move("blued", capsule(0.005, 0.03, 8), (0.006, 0, -0.02), (0, 90, 0))  # charging handle
    _firing_grip(g, [0, -0.06, -0.02], 15)
    _fore_end(g, [0, -0.028, 0.32])
    return g


def sniper():
    """A bolt-action rifle: walnut stock with cheek piece, long blued barrel, scope in two
    rings with its turrets, bolt handle and knob."""
    g = Gun([0, 0.02, 0.83])
    stock = [(-0.4, -0.075), (-0.4, 0.03), (-0.37, 0.038), (-0.16, 0.035), (-0.1, 0.0),
             (-0.06, 0.0), (0.0, -0.005), (0.42, -0.005), (0.45, -0.01), (0.45, -0.03),
             (0.1, -0.045), (0.02, -0.045), (-0.005, -0.1), (-0.04, -0.105), (-0.07, -0.045),
             (-0.16, -0.045), (-0.36, -0.08)]
    g.add("wood", extrude(stock, 0.044, 0.01, 0.012))
    g.add("polymer", box([0.046, 0.11, 0.02], 0.005), (0, -0.02, -0.405), (-6, 0, 0))  # butt pad
    g.add("wood", extrude([(-0.3, 0.03), (-0.17, 0.03), (-0.19, 0.05), (-0.28, 0.05)], 0.02,
                          0.005, 0.01), (-0.012, 0, 0))  # cheek piece, on the left for the face
    g.add("blued", cylinder(0.018, -0.06, 0.2, 16, 0.004), (0, 0.018, 0))  # receiver
    g.barrel("blued", 0.011, 0.2, 0.0045)
    g.add("blued", cylinder(0.0135, 0.2, 0.3, 16, 0.003, front_radius=0.011), (0, 0.02, 0))
    _trigger(g, "blued", 0.02, -0.045, 0.05, 0.03, 0.014)
    g.add("blued", box([0.03, 0.025, 0.06], 0.004), (0, -0.045, 0.1))  # magazine floor
    # The scope: eyepiece bell, tube, turrets, objective bell, lenses; two rings on bases.
    sy = 0.075
    g.add("polymer", cylinder(0.02, -0.075, -0.03, 16, 0.005, front_radius=0.016), (0, sy, 0))
    g.add("polymer", cylinder(0.015, -0.035, 0.18, 16, 0.002), (0, sy, 0))
    g.add("polymer", cylinder(0.016, 0.17, 0.25, 16, 0.004, front_radius=0.026), (0, sy, 0))
    g.add("polymer", cylinder(0.026, 0.25, 0.275, 16, 0.004), (0, sy, 0))
    g.add("polymer", cylinder(0.011, 0.0, 0.026, 12, 0.003), (0, sy, 0.07), (-90, 0, 0))
    g.add("polymer", cylinder(0.011, 0.0, 0.026, 12, 0.003), (0, sy, 0.07), (0, 90, 0))
    g.add("glass", disc(0.022, 0.2755, 1), (0, sy, 0))
    g.add("glass", disc(0.017, -0.0755, -1), (0, sy, 0))
    for z in (0.0, 0.14):
        g.add("blued", cylinder(0.0185, z - 0.011, z + 0.011, 14, 0.003), (0, sy, 0))
        g.add("blued", box([0.012, 0.04, 0.02], 0.0025), (0, sy - 0.03, z))
    # The bolt on its mount at (0.03, 0.03, 0): body along the receiver, handle out to the right.
    g.move("worn", cylinder(0.0085, -0.07, 0.03, 12, 0.002), (-0.03, -0.012, 0))
    g.move("worn", capsule(0.0045, 0.05, 8), (-0.02, -0.012, -0.03), (20, 90, 0))
    g.move("blued", ball(0.009, 12, 6), (0.027, -0.028, -0.03))
    _firing_grip(g, [0, -0.06, -0.03], 18)
    _fore_end(g, [0, -0.045, 0.34])
    return g


def shotgun():
    """A pump gun: walnut stock, receiver, barrel over the magazine tube, the ribbed pump."""
    g = Gun([0, 0.03, 0.6])
    stock = [(-0.37, -0.075), (-0.37, 0.025), (-0.34, 0.032), (-0.1, 0.03), (-0.06, 0.025),
             (-0.06, -0.02), (-0.03, -0.03), (-0.045, -0.08), (-0.075, -0.085), (-0.09, -0.04),
             (-0.15, -0.04), (-0.35, -0.08)]
    g.add("wood", extrude(stock, 0.042, 0.01, 0.012))
    g.add("polymer", box([0.044, 0.11, 0.018], 0.005), (0, -0.022, -0.375), (-6, 0, 0))
    receiver = [(-0.065, -0.025), (-0.065, 0.03), (-0.04, 0.045), (0.18, 0.045), (0.18, -0.03),
                (0.02, -0.03)]
    g.add("blued", extrude(receiver, 0.046, 0.006, 0.008))
    g.add("polymer", box([0.002, 0.025, 0.06], 0.001), (0.023, 0.02, 0.07))  # loading port
    _trigger(g, "blued", 0.0, -0.03, 0.055, 0.032, 0.014)
    g.barrel("blued", 0.0125, 0.16, 0.0095)
    g.add("blued", box([0.006, 0.004, 0.42], 0.001), (0, 0.0445, 0.38))  # sighting rib
    g.add("worn", ball(0.003, 8, 4), (0, 0.05, 0.59))  # bead sight
    g.add("blued", cylinder(0.011, 0.16, 0.55, 14, 0.003), (0, 0.0, 0))  # magazine tube
    g.add("blued", cylinder(0.0125, 0.53, 0.56, 14, 0.003), (0, 0.0, 0))  # its cap
    g.add("blued", box([0.012, 0.03, 0.012], 0.002), (0, 0.015, 0.54))  # barrel band
    # The pump rides the tube on its mount at (0, 0, 0.3).
    g.move("wood", ribbed(0.023, 0.003, -0.07, 0.07, 7), (0, -0.002, 0))
    _firing_grip(g, [0, -0.055, -0.055], 25)
    _fore_end(g, [0, -0.02, 0.3])
    return g


def gatling():
    """A hand-held rotary gun: a narrow receiver over the pistol grip, the motor housing ahead of
    it with a carry handle on top, a drum of ammunition on the right and a box under it, six
    barrels on a hub with two clamps spun by the motor, and a fore grip under a band well ahead
    of the housing.

    Seen from the shooter's eye (above and to the left of the grip) the housing hides whatever
    lies under or behind it, so it stands clear of both hands: the receiver over the grip is as
    narrow as a rifle's, and the fore grip hangs far enough ahead, and the housing a little to the
    right, that the free hand shows to the left of the housing."""
    g = Gun([0, 0, 0.56])
    g.add("olive", box([0.046, 0.065, 0.2], 0.006), (0, 0.0075, -0.07))  # receiver
    g.add("blued", cylinder(0.024, -0.2, -0.165, 14, 0.006), (0, 0.01, 0))  # back cap
    # The motor housing sits a little to the right of the bore, its left side clear of the fore
    # grip's hand as the eye sees it.
    g.add("olive", box([0.11, 0.11, 0.09], 0.016), (0.015, 0, 0.085))
    handle = [(0.0, 0.055), (0.02, 0.1), (0.14, 0.1), (0.16, 0.055), (0.135, 0.055),
              (0.122, 0.082), (0.035, 0.082), (0.025, 0.055)]
    g.add("blued", extrude(handle, 0.026, 0.005, 0.008), (0.015, 0, 0))
    grip = [(-0.035, -0.025), (0.0, -0.025), (-0.012, -0.1), (-0.04, -0.105), (-0.05, -0.095)]
    g.add("polymer", extrude(grip, 0.032, 0.006, 0.008))
    _trigger(g, "blued", 0.012, -0.028, 0.045, 0.03, 0.014)
    # The ammunition: a drum on the housing's right, a feed box under it.
    g.add("olive", cylinder(0.05, -0.024, 0.024, 18, 0.008), (0.094, -0.015, 0.085), (0, 90, 0))
    g.add("blued", cylinder(0.018, 0.024, 0.034, 12, 0.004), (0.094, -0.015, 0.085), (0, 90, 0))
    g.add("olive", box([0.06, 0.05, 0.08], 0.008), (0.025, -0.075, 0.085))
    g.add("blued", box([0.02, 0.04, 0.03], 0.004), (0.079, 0.03, 0.03))  # ejection chute
    # A band round the spinning barrels, held to the housing by a strut, and the fore grip
    # hanging under it.
    g.add("blued", cylinder(0.05, 0.375, 0.405, 18, 0.006), (0, 0, 0))
    g.add("blued", box([0.014, 0.014, 0.25], 0.003), (0, -0.05, 0.255))
    fore = [(0.37, -0.045), (0.41, -0.045), (0.4, -0.145), (0.375, -0.15), (0.365, -0.135)]
    g.add("polymer", extrude(fore, 0.03, 0.006, 0.008))
    # The barrels spin on their mount at (0, 0, 0.3): six round the hub, clamped twice.
    for k in range(6):
        a = math.radians(60 * k)
        g.move("blued", cylinder(0.0075, -0.16, 0.26, 10, bore=0.004),
               (0.03 * math.cos(a), 0.03 * math.sin(a), 0))
    g.move("blued", cylinder(0.04, -0.17, -0.12, 18, 0.008))
    g.move("worn", cylinder(0.041, 0.0, 0.016, 18, 0.003))
    g.move("worn", cylinder(0.041, 0.19, 0.205, 18, 0.003))
    g.move("blued", cylinder(0.012, -0.12, 0.2, 10, 0.002))
    _firing_grip(g, [0, -0.06, -0.02], 15)
    _fore_grip(g, [0, -0.095, 0.39], -10)
    return g


def grenade():
    """A revolver-drum grenade launcher: skeleton stock, frame, the big six-shot drum under a
    top strap, a fat barrel with a leaf sight, and a fore grip."""
    g = Gun([0, 0.03, 0.52])
    stock = [(-0.34, -0.075), (-0.34, 0.02), (-0.3, 0.02), (-0.3, -0.04), (-0.1, -0.0),
             (-0.06, 0.0), (-0.06, -0.03), (-0.1, -0.03), (-0.32, -0.075)]
    g.add("polymer", extrude(stock, 0.03, 0.006, 0.008))
    g.add("polymer", box([0.05, 0.1, 0.02], 0.006), (0, -0.028, -0.345))
    frame = [(-0.07, -0.03), (-0.07, 0.05), (0.04, 0.05), (0.04, -0.06), (0.02, -0.06)]
    g.add("olive", extrude(frame, 0.05, 0.006, 0.01))
    g.add("olive", box([0.034, 0.012, 0.2], 0.004), (0, 0.07, 0.1))  # top strap over the drum
    g.add("olive", extrude([(0.155, -0.05), (0.155, 0.075), (0.2, 0.075), (0.2, -0.02)], 0.05,
                           0.006, 0.008))  # the barrel's block before the drum
    grip = [(-0.035, -0.02), (0.0, -0.02), (-0.015, -0.11), (-0.045, -0.115), (-0.055, -0.1)]
    g.add("polymer", extrude(grip, 0.032, 0.006, 0.008))
    _trigger(g, "blued", 0.0, -0.026, 0.055, 0.032, 0.014)
    g.add("blued", cylinder(0.035, 0.2, 0.48, 18, 0.006), (0, 0.03, 0))
    g.barrel("blued", 0.038, 0.46, 0.029, 18)
    g.add("blued", box([0.014, 0.035, 0.008], 0.002), (0, 0.09, 0.03), (-15, 0, 0))  # leaf sight
    g.add("blued", box([0.01, 0.02, 0.008], 0.002), (0, 0.07, 0.44))  # front post
    g.add("dot", ball(0.0022, 8, 4), (0, 0.081, 0.44))
    # The fore grip hangs low on a mount under the barrel's front, where neither the drum nor the
    # barrel stands between the shooter's eye and the hand on it.
    g.add("blued", box([0.026, 0.032, 0.06], 0.0025), (0, -0.016, 0.415))
    fore = [(0.395, -0.028), (0.435, -0.028), (0.426, -0.125), (0.402, -0.13), (0.39, -0.115)]
    g.add("polymer", extrude(fore, 0.03, 0.006, 0.008))
    # The drum turns on its mount at (0, -0.01, 0.1): its top chamber lines up with the barrel.
    g.move("olive", cylinder(0.056, -0.055, 0.055, 20, 0.01))
    for k in range(6):
        a = math.radians(60 * k + 90)
        g.move("polymer", disc(0.013, 0.0552, 1, 10),
               (0.04 * math.cos(a), 0.04 * math.sin(a), 0))
    for k in range(6):  # flutes between the chambers
        a = math.radians(60 * k + 120)
        g.move("blued", box([0.01, 0.01, 0.09], 0.003),
               (0.054 * math.cos(a), 0.054 * math.sin(a), 0), (0, 0, 60 * k + 120))
    _firing_grip(g, [0, -0.06, -0.02], 15)
    _fore_grip(g, [0, -0.078, 0.412], -12)
    return g


def missile():
    """A shoulder-fired launcher: the long tube with flared ends, a grip and fore grip under it,
    a red-dot sight on its side mount (the part the launcher moves)."""
    g = Gun([0, 0.04, 0.55])
    ty = 0.04
    g.add("olive", cylinder(0.055, -0.43, 0.5, 18, 0.008), (0, ty, 0))
    g.add("blued", cylinder(0.068, 0.37, 0.45, 18, 0.01, bore=0.05), (0, ty, 0), (0, 180, 0))
    g.add("blued", cylinder(0.066, 0.47, 0.55, 18, 0.01, bore=0.052), (0, ty, 0))
    for z in (-0.2, 0.1, 0.35):
        g.add("polymer", cylinder(0.058, z - 0.012, z + 0.012, 18, 0.003), (0, ty, 0))
    g.add("polymer", box([0.03, 0.05, 0.3], 0.008), (0, -0.018, 0.0))  # under rail
    grip = [(-0.035, -0.03), (0.0, -0.03), (-0.015, -0.12), (-0.045, -0.125), (-0.055, -0.11)]
    g.add("polymer", extrude(grip, 0.032, 0.006, 0.008))
    _trigger(g, "blued", 0.03, -0.036, 0.055, 0.032, 0.014)
    fore = [(0.23, -0.03), (0.28, -0.03), (0.27, -0.12), (0.24, -0.125), (0.23, -0.11)]
    g.add("polymer", extrude(fore, 0.03, 0.006, 0.008))
    g.add("blued", box([0.05, 0.02, 0.06], 0.004), (-0.06, 0.075, 0.05))  # sight bracket
    # The sight on its mount at (-0.09, 0.1, 0.05).
    g.move("blued", box([0.03, 0.04, 0.1], 0.006))
    g.move("blued", cylinder(0.016, -0.05, 0.06, 14, 0.004), (0, 0.028, 0))
    g.move("glass", disc(0.013, 0.0605, 1, 14), (0, 0.028, 0))
    _firing_grip(g, [0, -0.07, -0.02], 15)
    _fore_grip(g, [0, -0.075, 0.255], -12)
    return g


# A spent rifle case, 5 cm long, about its middle along +z: the rim at the back, the body
# tapering to the shoulder, the neck with its open mouth at the front.
CASING_RADIUS = 0.006


def casing():
    r = CASING_RADIUS
    return lathe([(0, -0.025, 0, -1), (r, -0.025, 0, -1), (r, -0.025, 1, 0), (r, -0.022, 1, 0),
                   (r * 0.8, -0.021, 1, 0), (r * 0.8, -0.019, 1, 0), (r * 0.97, -0.018, 1, 0),
                   (r * 0.92, 0.011, 1, 0.1), (r * 0.7, 0.016, 0.7, 0.7), (r * 0.68, 0.017, 1, 0),
                   (r * 0.68, 0.025, 1, 0), (r * 0.68, 0.025, 0, 1), (r * 0.5, 0.025, 0, 1),
                   (r * 0.5, 0.025, -1, 0), (r * 0.5, 0.02, -1, 0), (r * 0.5, 0.02, 0, 1),
                   (0, 0.02, 0, 1)], 10)


GUNS = {"gun_pistol": pistol, "gun_rifle": rifle, "gun_sniper": sniper, "gun_shotgun": shotgun,
        "gun_gatling": gatling, "gun_grenade": grenade, "gun_missile": missile}
