"""The land of the two mission scenes: the valleys' terrain, forests, ice, horizon, sky and weather,
the hunters' camp, and the valleys' player starts (mission_design.py places the hunts on them).

make_mission_scenes.py builds each scene's world from here. The horizon height maps and the world's
templates are written by make_world.py (run it after the valleys change):
    python3 tools/scenegen/make_world.py && python3 tools/scenegen/make_mission_scenes.py

The terrain object stands at the world origin, so the valleys' terrain-local points (content/terrain)
are world positions as they are.
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")

SNOW = [0.95, 0.96, 0.99, 1]
ICE = [0.72, 0.85, 0.95, 1]
IGNORE_RAYCAST = 2

# The horizon height map: a 1392 m square of 8 m cells round the valley, its grid lines on the
# valley's edges, sunk 80 m so that its middle lies hidden under the valley.
HORIZON_ORIGIN = -496.0
HORIZON_CELL = 8.0
HORIZON_SAMPLES = 175
HORIZON_BASE = -80.0
HORIZON_SCALE = 800.0


def rounded(values, digits=3):
    return [round(v, digits) for v in values]



def read_png_grey16(path):
    """The samples of a 16-bit grey PNG, row by row (the format tools/landgen writes)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        at += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 16 or colour != 0 or body[12] != 0:
                raise ValueError(path + " is not a plain 16-bit grey PNG")
        elif kind == b"IDAT":
            idat += body
    return width, height, unfilter(zlib.decompress(idat), width * 2, height, 2)


def unfilter(raw, stride, height, bpp):
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(struct.unpack(">%dH" % (stride // 2), bytes(line)))
        prev = line
    return rows


def write_png_grey16(path, rows):
    """Writes rows of 16-bit samples as a grey PNG (each row filtered against the one above)."""
    width, height = len(rows[0]), len(rows)
    raw, prev = bytearray(), bytes(width * 2)
    for row in rows:
        line = struct.pack(">%dH" % width, *row)
        raw.append(2)
        raw += bytes((line[i] - prev[i]) & 255 for i in range(len(line)))
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 16, 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class HeightMap:
    """A terrain's heights, sampled as the runtime's HeightMap::height_at does."""

    def __init__(self, relative):
        meta = json.load(open(os.path.join(CONTENT, relative)))
        png = os.path.join(os.path.dirname(os.path.join(CONTENT, relative)), meta["data"])
        self.columns, self.rows, samples = read_png_grey16(png)
        self.cell = meta["cell_size"]
        scale = meta["height_scale"] / 65535.0
        self.heights = [[v * scale for v in row] for row in samples]

    def size(self):
        return (self.columns - 1) * self.cell

    def height_at(self, x, z):
        gx = min(max(x / self.cell, 0.0), self.columns - 1.0)
        gz = min(max(z / self.cell, 0.0), self.rows - 1.0)
        c, r = min(int(gx), self.columns - 2), min(int(gz), self.rows - 2)
        fx, fz = gx - c, gz - r
        h = self.heights
        return ((h[r][c] * (1 - fx) + h[r][c + 1] * fx) * (1 - fz) +
                (h[r + 1][c] * (1 - fx) + h[r + 1][c + 1] * fx) * fz)


class Valley:
    """One valley: its height map, named points and scenery list."""

    def __init__(self, name, elite):
        self.name, self.elite = name, elite
        self.heightmap_path = f"terrain/{name}.json"
        self.heights = HeightMap(self.heightmap_path)
        self.points = json.load(open(os.path.join(CONTENT, "terrain", name + "_points.json")))
        self.scenery = json.load(open(os.path.join(CONTENT, "terrain", name + "_scenery.json")))["items"]

    @staticmethod
    def load(elite):
        return Valley("elite_valley" if elite else "ordinary_valley", elite)

    def ground_at(self, x, z):
        return self.heights.height_at(x, z)

    def horizon_path(self):
        return f"world/{self.name}_horizon.json"



MASK64 = (1 << 64) - 1


def lattice(ix, iz, seed):
    """A fixed random number in [0, 1) for a lattice point (splitmix64's finaliser)."""
    h = (ix * 0x9E3779B97F4A7C15 + iz * 0xC2B2AE3D27D4EB4F + seed * 0x165667B19E3779F9) & MASK64
    h = ((h ^ (h >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
    h = ((h ^ (h >> 27)) * 0x94D049BB133111EB) & MASK64
    return ((h ^ (h >> 31)) >> 11) / float(1 << 53)


def value_noise(x, z, seed):
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = x - ix, z - iz
    ux, uz = fx * fx * fx * (fx * (fx * 6 - 15) + 10), fz * fz * fz * (fz * (fz * 6 - 15) + 10)
    a, b = lattice(ix, iz, seed), lattice(ix + 1, iz, seed)
    c, d = lattice(ix, iz + 1, seed), lattice(ix + 1, iz + 1, seed)
    return (a * (1 - ux) + b * ux) * (1 - uz) + (c * (1 - ux) + d * ux) * uz


def ridged(x, z, seed, octaves=6):
    """Sharp crests where the noise crosses its middle, finer ridges on the larger ones."""
    total, amp, weight, norm = 0.0, 1.0, 1.0, 0.0
    for o in range(octaves):
        n = 1.0 - abs(2.0 * value_noise(x, z, seed + o) - 1.0)
        n = n * n * weight
        weight = min(max(n * 1.6, 0.0), 1.0)
        total += n * amp
        norm += amp
        amp *= 0.5
        x, z = x * 2.03 + 17.1, z * 2.03 - 9.7
    return total / norm


def smooth(edge0, edge1, x):
    t = min(max((x - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def horizon_height(valley, x, z):
    """The world height of the land round the valley: its rim carried on, then a mountain range."""
    size = valley.heights.size()
    qx, qz = min(max(x, 0.0), size), min(max(z, 0.0), size)
    d = math.hypot(x - qx, z - qz)
    rim = valley.ground_at(qx, qz)
    seed = 71 if valley.elite else 29
    warp = 90 * (value_noise(x / 260, z / 260, seed + 40) - 0.5)
    peaks = ridged((x + warp) / 380, (z - warp) / 380, seed)
    range_height = (30 + 270 * peaks) * smooth(110, 320, d) * (1 - smooth(440, 520, d))
    foothills = 14 * (value_noise(x / 45, z / 45, seed + 80) - 0.5) * smooth(0, 40, d)
    return rim + 0.12 * d + foothills + range_height


def horizon_rows(valley):
    """Samples of the horizon map; inside the valley's square they lie at the map's floor."""
    size = valley.heights.size()
    rows = []
    for r in range(HORIZON_SAMPLES):
        z = HORIZON_ORIGIN + r * HORIZON_CELL
        row = []
        for c in range(HORIZON_SAMPLES):
            x = HORIZON_ORIGIN + c * HORIZON_CELL
            if 0 < x < size and 0 < z < size:
                row.append(0)
                continue
            h = horizon_height(valley, x, z) - HORIZON_BASE
            row.append(min(max(int(round(h / HORIZON_SCALE * 65535)), 0), 65535))
        rows.append(row)
    return rows


def write_horizon(valley):
    folder = os.path.join(CONTENT, "world")
    os.makedirs(folder, exist_ok=True)
    stem = valley.name + "_horizon"
    write_png_grey16(os.path.join(folder, stem + ".png"), horizon_rows(valley))
    with open(os.path.join(folder, stem + ".json"), "w") as f:
        json.dump({"columns": HORIZON_SAMPLES, "rows": HORIZON_SAMPLES, "cell_size": HORIZON_CELL,
                   "height_scale": HORIZON_SCALE, "data": stem + ".png"}, f)
        f.write("\n")
    return os.path.join("content", "world", stem + ".json")


def ground_colours():
    return {"ground_colour": [0.84, 0.88, 0.95, 1], "snow_colour": SNOW,
            "rock_colour": [0.40, 0.39, 0.40, 1], "snow_height": 18, "snow_blend": 16,
            "rock_slope": 37, "rock_blend": 10}


def ground(valley):
    """The valley's top-level objects: terrain, horizon, ice, scenery and the invisible edge."""
    terrain = {"name": "Ground", "components": [
        dict({"type": "TerrainRenderer", "heightmap": valley.heightmap_path,
              "texture": "textures/snow.png", "texture_tiling": 48}, **ground_colours()),
        {"type": "TerrainCollider", "heightmap": valley.heightmap_path}]}
    # The mountains keep more snow on their slopes; their snow line is in the map's own heights.
    mountains = dict(ground_colours(), snow_height=18 - HORIZON_BASE, rock_slope=44, rock_blend=12)
    horizon = {"name": "Horizon", "position": [HORIZON_ORIGIN, HORIZON_BASE, HORIZON_ORIGIN],
               "components": [dict({"type": "TerrainRenderer", "heightmap": valley.horizon_path(),
                                    "texture": "textures/snow.png", "texture_tiling": 168,
                                    "cast_shadows": False},
                                   **mountains)]}
    return [terrain, horizon, ice(valley), scenery(valley), edge_walls(valley)]


def ice(valley):
    """The frozen lake (a disc just above the lake's level floor) and the river's ice."""
    lake = valley.points["lake"]
    cx, cy, cz = lake["centre"]
    radius = lake["radius"] + (3 if not valley.elite else 2.5)
    parts = [{"name": "Lake", "position": rounded([cx, cy + 0.06 - 0.005, cz]),
              "scale": rounded([radius * 2, 0.005, radius * 2]),
              "components": [{"type": "MeshRenderer", "shape": "Cylinder",
                              "material": {"colour": ICE, "texture": "textures/ice.png"}}]}]
    parts += river_ice(valley)
    return {"name": "Ice", "children": parts}


def river_ice(valley):
    """One level quad per stretch of the river's line, following its gentle fall."""
    line = valley.points.get("river", [])
    width = 2 * valley.points.get("river_half_width", 0) + 2
    quads = []
    for i in range(len(line) - 1):
        (x0, y0, z0), (x1, y1, z1) = line[i], line[i + 1]
        length = math.hypot(x1 - x0, z1 - z0)
        if length < 1e-3:
            continue
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0)) % 360
        fall = math.degrees(math.atan2(y0 - y1, length))
        quads.append({"name": f"River{i + 1}",
                      "position": rounded([(x0 + x1) / 2, (y0 + y1) / 2 + 0.06, (z0 + z1) / 2]),
                      "rotation": rounded([90 + fall, yaw, 0], 2),
                      "scale": rounded([width, length + 0.4, 1]),
                      "components": [{"type": "MeshRenderer", "shape": "Quad",
                                      "material": {"colour": ICE, "texture": "textures/ice.png"}}]})
    return quads


def scenery(valley):
    """The spruces, birches and rocks of the scenery list, as instances of their templates."""
    items = []
    for item in valley.scenery:
        s = item["scale"]
        items.append({"template": "@" + item["kind"], "position": rounded(item["position"]),
                      "rotation": rounded(item["rotation"], 1), "scale": [s, s, s]})
    return {"name": "Scenery", "children": items}


def edge_walls(valley):
    """Invisible walls round the valley's square: nobody walks off the edge of the land. They
    ignore rays, so shots fly on to the horizon."""
    size = valley.heights.size()
    half, height = size / 2, 400
    walls = [("North", [half, 100, size + 1], [size + 4, height, 2]),
             ("South", [half, 100, -1], [size + 4, height, 2]),
             ("East", [size + 1, 100, half], [2, height, size + 4]),
             ("West", [-1, 100, half], [2, height, size + 4])]
    return {"name": "Edge", "layer": IGNORE_RAYCAST, "children": [
        {"name": name, "layer": IGNORE_RAYCAST, "position": position,
         "components": [{"type": "BoxCollider", "size": size3}]} for name, position, size3 in walls]}



def look(light_colour, intensity, ambient, fog_colour, fog_start, fog_end, sky_top, sky_bottom=None,
         sun_disc=True):
    return [{"type": "Light", "colour": light_colour + [1], "intensity": intensity,
             "ambient_colour": ambient + [1]},
            {"type": "RenderSettings", "fog_colour": fog_colour + [1], "fog_start": fog_start,
             "fog_end": fog_end, "sky_top_colour": sky_top + [1],
             "sky_horizon_colour": fog_colour + [1],
             "sky_bottom_colour": (sky_bottom or fog_colour) + [1], "sun_disc": sun_disc}]


def switch_on(ids):
    """Switches the given objects on once its own object is on (the weather of a sky)."""
    return {"type": "active", "Myobjects": ["#" + i for i in ids], "my_val": 0}


def environment(valley):
    """The skies: morning and dusk (the mission's parity picks one; the elite valley has its own
    day in the morning's place) and the storm sky. The set-up switches the storm sky on before
    the day's sky, so the storm's light and fog come first and win."""
    storm = {"id": "alt_sky", "name": "AltSky", "active": False, "rotation": [62, 40, 0],
             "components": look([0.78, 0.80, 0.86], 0.42, [0.52, 0.54, 0.60], [0.63, 0.65, 0.70],
                                10, 340, [0.68, 0.70, 0.74], sun_disc=False) +
             [switch_on(["snowstorm"])]}
    if valley.elite:
        day = look([0.96, 0.96, 1.0], 0.62, [0.50, 0.55, 0.64], [0.76, 0.80, 0.86], 40, 640,
                   [0.42, 0.52, 0.68])
        day_rotation = [32, 245, 0]
    else:
        day = look([1.0, 0.93, 0.80], 0.70, [0.46, 0.52, 0.62], [0.80, 0.86, 0.93], 60, 780,
                   [0.30, 0.50, 0.80])
        day_rotation = [24, 300, 0]
    morning = {"id": "env_morning", "name": "Morning", "active": False, "rotation": day_rotation,
               "components": day}
    dusk = {"id": "env_dusk", "name": "Dusk", "active": False, "rotation": [6, 78, 0],
            "components": look([1.0, 0.60, 0.38], 0.80, [0.36, 0.34, 0.48], [0.74, 0.56, 0.56],
                               30, 600, [0.20, 0.22, 0.42], [0.52, 0.44, 0.52]) +
            [switch_on(["snowfall"])]}
    children = [storm, morning, dusk]
    if valley.elite:
        # No set-up picks the elite day: it comes on one routine pass after the scene starts,
        # after the storm sky the set-up may have switched on.
        children.append({"name": "Daybreak", "components": [switch_on(["env_morning"])]})
    return {"name": "Environment", "children": children}


def snow(name, id, rate, speed, size, active):
    """Flakes falling straight down from a disc of sky 48 m across, 10 m over the player's feet,
    and a flurry already in the air when the snow comes on (a ball of still flakes that sink and
    fade while the first falling ones come down)."""
    lifetime = 10.5 / speed
    count = int(rate * lifetime)
    flake = {"type": "ParticleEmitter", "start_size": size, "end_size": size,
             "space": "World", "texture": "textures/snowflake.png"}
    falling = dict(flake, duration=100000, rate_per_second=rate, lifetime=lifetime,
                   start_speed=speed, start_colour=[1, 1, 1, 1], end_colour=[1, 1, 1, 0.8],
                   shape="Cone", cone_angle=8, radius=24, max_particles=count + 20)
    flurry = dict(flake, looping=False, duration=0.05, burst_count=count, rate_per_second=0,
                  lifetime=lifetime, start_speed=0, gravity=0.015, start_colour=[1, 1, 1, 1],
                  end_colour=[1, 1, 1, 0], shape="Sphere", radius=24, max_particles=count)
    return {"id": id, "name": name, "active": active, "children": [
        {"name": "Falling", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": [falling]},
        {"name": "Flurry", "position": [0, 9, 0], "components": [flurry]}]}


def player_snow(valley):
    """Snow over the player (on the body, which only turns, so it falls straight down whichever
    way the view tilts): light snowfall, on at dusk and always in the elite valley, and the storm's
    heavy snow. Flakes stay where they fall as the player walks on."""
    return [snow("Snowfall", "snowfall", 240, 2.0, 0.14, valley.elite),
            snow("Snowstorm", "snowstorm", 600, 2.8, 0.16, False)]



def start(valley, i):
    """Mission i's start: the valley's player starts in turn, on the ground, facing the floor."""
    starts = valley.points["player_starts"]
    s = starts[i % len(starts)]
    x, y, z = s["position"]
    return rounded([x, valley.ground_at(x, z) + 0.05, z]), s["yaw"]


# Parts of the hunters' camp round its centre: name (also its id, in lower case), template, x, z
# (metres, the camp facing the floor along +z) and the turn about y.
CAMP_LAYOUT = [("Cabin", "cabin", 0.0, -6.0, 0), ("TentWest", "tent", -6.5, 1.0, 70),
               ("TentEast", "tent", 6.0, 2.0, -75), ("Fireplace", "camp", 0.0, 2.0, 0),
               ("FenceBackWest", "fence", -4.5, -10.0, 0), ("FenceBackEast", "fence", 4.5, -10.0, 0),
               ("FenceWest", "fence", -9.5, -6.0, 90), ("FenceEast", "fence", 9.5, -6.0, 90)]


def camp(valley):
    """The hunters' camp on the valley's camp terrace, each part on the ground where it stands.
    The protected parts leave the group when they start (Failed makes them top-level objects), so
    missions reach them by id: #camp_cabin, #camp_tentwest and so on."""
    cx, cy, cz = valley.points["camp"]["centre"]
    fx, fz = valley.points["floor_centre"][0] - cx, valley.points["floor_centre"][2] - cz
    yaw = math.degrees(math.atan2(fx, fz)) % 360
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    parts = []
    for name, kind, lx, lz, turn in CAMP_LAYOUT:
        wx, wz = cx + lx * c + lz * s, cz - lx * s + lz * c
        part = {"template": "@" + kind, "name": name, "id": "camp_" + name.lower(),
                "position": rounded([lx, valley.ground_at(wx, wz) - cy, lz]),
                "rotation": [0, turn, 0]}
        if kind in ("cabin", "tent"):  # the minimap shows what the predators are after
            part["components"] = [{"type": "MapMarker", "markerSprite": "textures/minimap_camp.png",
                                   "markerSize": 10}]
        parts.append(part)
    return {"id": "camp", "name": "Camp", "position": rounded([cx, cy, cz]),
            "rotation": [0, round(yaw, 1), 0], "children": parts}
