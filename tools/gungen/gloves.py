"""The hunter's gloved hands, each closed round a bar, in metres. A hand's origin is the middle of
the bar it holds, the bar runs along x, the knuckles lie towards +z and the back of the hand faces
+y: a gun marks where a hand goes with an object in the same frame. The wrist is bent, as a
shooter's is, so the forearm comes to the hand along a way of its own (`forearm`).
"""

from shapes import Mesh, apply, ball, capsule, cylinder, euler_of, normalised, turn_matrix

# Where the wrist meets the hand, behind the back of the hand.
WRIST = (0, 0.012, -0.07)

FINGER_RADIUS = 0.0092
# The joints of a middle finger curled round the bar, seen from the side (z, y): knuckle,
# middle joint, last joint, tip.
FINGER = [(0.012, 0.03), (0.036, 0.005), (0.027, -0.021), (0.006, -0.032)]
# Each finger from the thumb's side: across the hand, length, knuckle drop.
FINGERS = [(0.026, 0.97, 0.0), (0.0085, 1.05, 0.0), (-0.0085, 1.0, 0.002), (-0.025, 0.85, 0.006)]


def bone(mesh, a, b, radius, sides=8):
    """A rounded segment from `a` to `b`."""
    d = [b[i] - a[i] for i in range(3)]
    length = sum(x * x for x in d) ** 0.5
    mesh.add(capsule(radius, length + 2 * radius * 0.6, sides, 2),
             [a[i] - d[i] / length * radius * 0.6 for i in range(3)], euler_of(d, (1, 0, 0)))


def finger(mesh, x, length, drop):
    k = FINGER[0]
    joints = [(x, k[1] - drop + (y - k[1]) * length, k[0] + (z - k[0]) * length)
              for z, y in FINGER]
    for a, b in zip(joints, joints[1:]):
        bone(mesh, a, b, FINGER_RADIUS)


def glove(thumb_side, forearm):
    """A gloved hand with its thumb on the `thumb_side` of the bar (+1 towards +x), its cuff
    round a forearm that comes to the wrist along `forearm`."""
    hand = Mesh()
    # The back of the hand, from the wrist to the knuckles, and the heel of the palm behind the
    # bar.
    hand.add(ball(1, 12, 6), (0, 0.024, -0.028), scale=(0.047, 0.019, 0.05))
    hand.add(ball(1, 12, 6), (0, -0.004, -0.036), scale=(0.04, 0.022, 0.03))
    hand.add(ball(1, 10, 5), (thumb_side * 0.03, 0.004, -0.04), scale=(0.017, 0.02, 0.028))
    for across, length, drop in FINGERS:
        finger(hand, thumb_side * across, length, drop)
    # The thumb wraps the bar the other way, under it and forward.
    thumb = [(thumb_side * 0.036, -0.002, -0.036), (thumb_side * 0.03, -0.028, -0.012),
             (thumb_side * 0.017, -0.031, 0.012)]
    bone(hand, thumb[0], thumb[1], 0.0115)
    bone(hand, thumb[1], thumb[2], 0.0102)
    # The cuff over the sleeve's end.
    hand.add(cylinder(0.041, -0.065, 0.0, 14, 0.008, front_radius=0.037), WRIST,
             euler_of(forearm, _across(forearm)))
    return hand


def _across(way):
    """Some direction at right angles to `way`."""
    side = (1, 0, 0) if abs(way[0]) < 0.9 else (0, 1, 0)
    d = sum(a * b for a, b in zip(way, side))
    return normalised([side[i] - d * way[i] for i in range(3)])


def on_arm(forearm, sleeve_end):
    """The glove's place and turn on its arm (whose sleeve runs along +z to `sleeve_end`), so the
    cuff sits on the sleeve's end and the hand is bent at the wrist as `forearm` says."""
    f = normalised(forearm)
    m = turn_matrix(euler_of(f, _across(f)))  # arm space into hand space
    inverse = [[m[j][i] for j in range(3)] for i in range(3)]
    turn = euler_of([inverse[i][2] for i in range(3)], [inverse[i][0] for i in range(3)])
    wrist = apply(turn_matrix(turn), WRIST)
    return [round(-wrist[0], 5), round(-wrist[1], 5), round(sleeve_end - wrist[2], 5)], turn
