// The two valleys. Each is shaped from noise around an open valley floor, worn down by a thermal
// erosion pass, then given its flat frozen water (a lake; in the elite valley also a river that
// feeds it) and a flat camp. The heights are quantised to 16 bits, and everything placed on the
// terrain afterwards (named points, scenery) reads its height back from the quantised grid the
// way the game does, so it sits exactly on the ground the game draws.

#include <array>
#include <cstdio>
#include <functional>

#include "tools/landgen/landgen.h"

namespace landgen {
namespace {

constexpr int kSamples = 201;
constexpr double kCell = 2.0;
constexpr double kSize = (kSamples - 1) * kCell;

// One value per height-map sample, row-major (rows run along z).
struct Field {
  std::vector<double> v = std::vector<double>(kSamples * kSamples, 0.0);
  double& at(int c, int r) { return v[static_cast<size_t>(r) * kSamples + c]; }
  double at(int c, int r) const { return v[static_cast<size_t>(r) * kSamples + c]; }
  // Bilinear, clamped to the grid; (x, z) in metres.
  double sample(Vec2 p) const {
    const double gx = std::clamp(p.x / kCell, 0.0, kSamples - 1.0);
    const double gz = std::clamp(p.y / kCell, 0.0, kSamples - 1.0);
    const int c = std::min(static_cast<int>(gx), kSamples - 2);
    const int r = std::min(static_cast<int>(gz), kSamples - 2);
    const double fx = gx - c, fz = gz - r;
    return lerp(lerp(at(c, r), at(c + 1, r), fx), lerp(at(c, r + 1), at(c + 1, r + 1), fx), fz);
  }
};

Vec2 position_of(int c, int r) {
  return {c * kCell, r * kCell};
}

void for_each_sample(const std::function<void(int, int, Vec2)>& fn) {
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c)
      fn(c, r, position_of(c, r));
}

// Nearest point of a polyline: how far it is and how far along the line (from its first point).
struct Nearest {
  double distance = 1e9;
  double along = 0;
  Vec2 point;
};

Nearest nearest_on(const std::vector<Vec2>& line, Vec2 p) {
  Nearest best;
  double walked = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Vec2 a = line[i], ab = line[i + 1] - line[i];
    const double len = length(ab);
    const double t = std::clamp(dot(p - a, ab) / (len * len), 0.0, 1.0);
    const double d = distance(p, a + ab * t);
    if (d < best.distance) best = {d, walked + t * len, a + ab * t};
    walked += len;
  }
  return best;
}

double line_length(const std::vector<Vec2>& line) {
  double sum = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i)
    sum += distance(line[i], line[i + 1]);
  return sum;
}

// A valley as it is being made: its layout, its heights and the maps that say where things go.
struct Valley {
  std::string name;
  uint32_t seed = 0;
  double height_scale = 100;  // metres that the full 16-bit range stands for
  Vec2 floor_centre;          // the middle of the open floor; player starts look towards it
  Vec2 lake_centre;
  double lake_radius = 0;  // the flat ice covers at least this circle
  double lake_level = 0;
  Vec2 camp_centre;
  double camp_radius = 0;       // flat ground for cabins and tents
  std::vector<Vec2> river;      // from the upper end down into the lake; empty when there is none
  double river_half_width = 0;  // the ice is level this far either side of the line
  double river_drop = 0;        // metres the river falls from its upper end to the lake
  double talus_deg = 38;        // the erosion pass wears steeper slopes down towards this
  Field height;                 // metres above the terrain's origin
  Field hillside;               // 0 on the open floor, rising to 1 up the hillsides
  Field crest;                  // 0..1, how much a sample lies on a ridge crest

  // The ice level of the river at a point along it (0 at its upper end).
  double river_level(double along) const {
    const double total = line_length(river) - lake_radius;
    return lake_level + river_drop * std::clamp(1 - along / total, 0.0, 1.0);
  }
  // The ice laid on the grid reaches a cell and a half further than the stated width, so the
  // terrain between samples is level over the whole stated width too.
  double ice_half_width() const { return river_half_width + 1.5 * kCell; }
  // How far a point lies outside the lake's shore line, which wanders out from the circle (and
  // is always at least a cell and a half outside it, for the same reason as the river's ice).
  double past_shore(Vec2 p) const {
    const Vec2 d = p - lake_centre;
    const double angle = std::atan2(d.y, d.x);
    const double wobble = 0.5 + 0.5 * gradient_noise(3 + 3 * std::cos(angle),
                                                     3 + 3 * std::sin(angle), 16, seed + 77u);
    return length(d) - lake_radius - 1.5 * kCell - 6 * wobble;
  }
};

// A ridge running out from the hills towards the floor, highest at its outer end.
struct Spur {
  Vec2 inner, outer;
  double height, width;
};

double spur_height(const Spur& s, Vec2 p) {
  const Vec2 ab = s.outer - s.inner;
  const double t = std::clamp(dot(p - s.inner, ab) / dot(ab, ab), 0.0, 1.0);
  const double across = distance(p, s.inner + ab * t) / s.width;
  if (across >= 1) return 0;
  const double profile = std::pow(1 - across * across, 1.5);
  return s.height * profile * smoothstep(0.0, 0.7, t);
}

// Wears slopes steeper than the talus angle down: each sample hands part of its excess to its
// lowest neighbour (of eight), over a number of passes. It rounds crests and fills the foot of
// slopes, as frost and slides would. The angle wanders a little from place to place, so the
// worn slopes do not come out as flat planes.
void erode(Field& h, double talus_deg, int passes, uint32_t seed) {
  Field tan_talus;
  for_each_sample([&](int c, int r, Vec2 p) {
    const double deg = talus_deg + 5 * fbm(p.x / 30, p.y / 30, 64, 3, seed);
    tan_talus.at(c, r) = std::tan(deg * kPi / 180);
  });
  const int dc[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  for (int pass = 0; pass < passes; ++pass) {
    Field next = h;
    for (int r = 0; r < kSamples; ++r) {
      for (int c = 0; c < kSamples; ++c) {
        int lowest = -1;
        double excess = 0;
        for (int k = 0; k < 8; ++k) {
          const int nc = c + dc[k], nr = r + dr[k];
          if (nc < 0 || nr < 0 || nc >= kSamples || nr >= kSamples) continue;
          const double run = (k < 4 ? 1.0 : std::sqrt(2.0)) * kCell;
          const double e = h.at(c, r) - h.at(nc, nr) - tan_talus.at(c, r) * run;
          if (e > excess) excess = e, lowest = k;
        }
        if (lowest < 0) continue;
        next.at(c, r) -= 0.2 * excess;
        next.at(c + dc[lowest], r + dr[lowest]) += 0.2 * excess;
      }
    }
    h = next;
  }
}

// Fine bumps on the hillsides after the erosion pass: boulders and drifts under the snow.
void roughen(Valley& v) {
  for_each_sample([&](int c, int r, Vec2 p) {
    v.height.at(c, r) += 1.4 * v.hillside.at(c, r) * fbm(p.x / 16, p.y / 16, 64, 3, v.seed + 90);
  });
}

// A light blur where the floor is open, so animals and the player walk on soft rolls.
void smooth_floor(Valley& v, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    Field next = v.height;
    for (int r = 1; r + 1 < kSamples; ++r) {
      for (int c = 1; c + 1 < kSamples; ++c) {
        const double around = v.height.at(c - 1, r) + v.height.at(c + 1, r) +
                              v.height.at(c, r - 1) + v.height.at(c, r + 1);
        const double blurred = 0.5 * v.height.at(c, r) + 0.125 * around;
        const double weight = 1 - smoothstep(0.1, 0.35, v.hillside.at(c, r));
        next.at(c, r) = lerp(v.height.at(c, r), blurred, weight);
      }
    }
    v.height = next;
  }
}

// The frozen water and the camp, laid last so no pass disturbs them: ice is flat at its level,
// the ground never dips below the water beside it, and the camp is a level terrace.
void lay_water_and_camp(Valley& v) {
  const double camp_level = v.height.sample(v.camp_centre);
  for_each_sample([&](int c, int r, Vec2 p) {
    double& h = v.height.at(c, r);
    const double d_camp = distance(p, v.camp_centre);
    h = lerp(camp_level, h, smoothstep(v.camp_radius, v.camp_radius + 14, d_camp));
    const double shore = v.past_shore(p);
    if (shore < 0) h = v.lake_level;
    h = std::max(h, v.lake_level + 0.9 * smoothstep(0, 9, shore));
    if (v.river.empty()) return;
    const Nearest n = nearest_on(v.river, p);
    const double ice = v.river_level(n.along);
    if (n.distance < v.ice_half_width() && shore > 0) h = ice;
    const double bank = smoothstep(v.ice_half_width(), v.ice_half_width() + 7, n.distance);
    if (n.distance < v.ice_half_width() + 7 && shore > 0) h = std::max(h, ice + 1.1 * bank);
  });
}

Valley shape_ordinary() {
  Valley v;
  v.name = "ordinary_valley";
  v.seed = 0x0a11e7u;
  v.height_scale = 100;
  v.floor_centre = {205, 195};
  v.lake_centre = {138, 238};
  v.lake_radius = 32;
  v.lake_level = 4;
  v.camp_centre = {268, 148};
  v.camp_radius = 14;
  v.talus_deg = 33;
  const Spur spurs[] = {{{112, 92}, {30, 40}, 22, 34},
                        {{300, 268}, {385, 318}, 26, 38},
                        {{258, 82}, {318, 8}, 20, 30},
                        {{160, 318}, {120, 392}, 18, 30}};
  for_each_sample([&](int c, int r, Vec2 p) {
    const Vec2 warp{fbm(p.x / 150, p.y / 150, 64, 3, v.seed + 1),
                    fbm(p.x / 150, p.y / 150, 64, 3, v.seed + 2)};
    const Vec2 q = p + warp * 24;
    const double e = std::hypot((q.x - 200) / 135, (q.y - 200) / 120);
    const double t = smoothstep(0.74, 1.5, e);
    const double d_lake = distance(p, v.lake_centre);
    const double roll = 1.7 * fbm(p.x / 70, p.y / 70, 64, 4, v.seed + 3);
    const double floor = v.lake_level + 1.2 + 4.0 * smoothstep(0, 170, d_lake) +
                         roll * smoothstep(v.lake_radius + 6, v.lake_radius + 60, d_lake);
    const double ridge = ridged(p.x / 170, p.y / 170, 64, 5, v.seed + 4);
    const double hills =
        std::pow(t, 1.5) * (22 + 42 * ridge + 6 * fbm(p.x / 40, p.y / 40, 64, 4, v.seed + 5));
    double spur = 0;
    for (const Spur& s : spurs)
      spur = std::max(spur, spur_height(s, q));
    v.height.at(c, r) = floor + hills + spur * smoothstep(0.6, 1.0, e);
    v.hillside.at(c, r) = std::max(t, smoothstep(2, 10, spur * smoothstep(0.6, 1.0, e)) * 0.6);
    v.crest.at(c, r) = smoothstep(0.55, 0.85, ridge) * t;
  });
  return v;
}

std::vector<Vec2> elite_river() {
  std::vector<Vec2> line;
  for (double z = 404; z >= 92; z -= 6)
    line.push_back({198 + 40 * std::sin(z / 62 + 0.9) + 13 * std::sin(z / 23 + 2.1), z});
  return line;
}

Valley shape_elite() {
  Valley v;
  v.name = "elite_valley";
  v.seed = 0xe11e7eu;
  v.height_scale = 140;
  v.river = elite_river();
  v.river_half_width = 3.5;
  v.river_drop = 3.2;
  v.lake_centre = v.river.back();
  v.lake_radius = 24;
  v.lake_level = 3.5;
  v.floor_centre = v.river[v.river.size() / 2];
  const Vec2 bend = v.river[v.river.size() * 3 / 5];
  v.camp_centre = bend + Vec2{24, 0};
  v.camp_radius = 12;
  v.talus_deg = 35;
  for_each_sample([&](int c, int r, Vec2 p) {
    const Nearest n = nearest_on(v.river, p);
    const double from_water =
        std::min(n.distance, std::max(0.0, distance(p, v.lake_centre) - v.lake_radius));
    const double half_floor = 36 + 12 * fbm(p.x / 90, p.y / 90, 64, 3, v.seed + 1);
    const double base = v.river_level(n.along);
    const double roll = 1.2 * fbm(p.x / 55, p.y / 55, 64, 4, v.seed + 2);
    const double floor = base + 1.1 + 2.4 * smoothstep(10, half_floor, from_water) +
                         roll * smoothstep(14, 30, from_water);
    const double t = smoothstep(0.8 * half_floor, half_floor + 90, from_water);
    const double ridge = ridged(p.x / 140, p.y / 140, 64, 5, v.seed + 3);
    const double hills =
        std::pow(t, 1.2) * (38 + 64 * ridge + 10 * fbm(p.x / 35, p.y / 35, 64, 4, v.seed + 4));
    v.height.at(c, r) = floor + hills;
    v.hillside.at(c, r) = t;
    v.crest.at(c, r) = smoothstep(0.55, 0.85, ridge) * t;
  });
  return v;
}

void finish_shape(Valley& v) {
  erode(v.height, v.talus_deg, 250, v.seed + 80);
  roughen(v);
  smooth_floor(v, 3);
  lay_water_and_camp(v);
}

// The heights as the game reads them back: 16-bit samples scaled by height_scale, in floats, and
// sampled with the same bilinear formula as the runtime's height map.
struct Terrain {
  float cell = static_cast<float>(kCell);
  std::vector<float> heights;
  std::vector<uint16_t> samples;

  float at(int c, int r) const {
    c = std::clamp(c, 0, kSamples - 1);
    r = std::clamp(r, 0, kSamples - 1);
    return heights[static_cast<size_t>(r) * kSamples + c];
  }
  float height_at(float x, float z) const {
    const float gx = std::clamp(x / cell, 0.0f, static_cast<float>(kSamples - 1));
    const float gz = std::clamp(z / cell, 0.0f, static_cast<float>(kSamples - 1));
    const int c = std::min(static_cast<int>(gx), kSamples - 2);
    const int r = std::min(static_cast<int>(gz), kSamples - 2);
    const float fx = gx - c, fz = gz - r;
    const float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
    return (h00 * (1 - fx) + h10 * fx) * (1 - fz) + (h01 * (1 - fx) + h11 * fx) * fz;
  }
  // Degrees from level, from the same central differences as the runtime's normal.
  double slope_deg(double x, double z) const {
    const float e = cell, fx = static_cast<float>(x), fz = static_cast<float>(z);
    const double gx = height_at(fx - e, fz) - height_at(fx + e, fz);
    const double gz = height_at(fx, fz - e) - height_at(fx, fz + e);
    return std::atan(std::hypot(gx, gz) / (2 * e)) * 180 / kPi;
  }
  double height(Vec2 p) const {
    return height_at(static_cast<float>(p.x), static_cast<float>(p.y));
  }
};

Terrain quantise(const Valley& v) {
  Terrain t;
  for (double h : v.height.v) {
    const double fraction = std::clamp(h / v.height_scale, 0.0, 1.0);
    const auto s = static_cast<uint16_t>(std::lround(fraction * 65535));
    t.samples.push_back(s);
    t.heights.push_back(s / 65535.0f * static_cast<float>(v.height_scale));
  }
  return t;
}

// Rounds to the millimetre the files keep, so readers sample the same spot.
double mm(double x) {
  return std::round(x * 1000) / 1000;
}

std::string num(double x, int decimals = 3) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  std::string s = buf;
  if (s == "-0.000" || s == "-0.00" || s == "-0.0") s = s.substr(1);
  return s;
}

std::string point3(const Terrain& t, Vec2 p) {
  p = {mm(p.x), mm(p.y)};
  return "[" + num(p.x) + ", " + num(t.height(p)) + ", " + num(p.y) + "]";
}

// A spot for a mission to use, with the way a player standing there would face.
struct Spot {
  Vec2 p;
  double yaw_deg = 0;
};

double yaw_towards(Vec2 from, Vec2 to) {
  const double yaw = std::atan2(to.x - from.x, to.y - from.y) * 180 / kPi;
  return yaw < 0 ? yaw + 360 : yaw;
}

// The steepest slope within `radius` metres: a spot to stand on must be level all round.
double steepest_near(const Terrain& t, Vec2 p, double radius) {
  double worst = t.slope_deg(p.x, p.y);
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    worst = std::max(worst, t.slope_deg(p.x + radius * std::cos(a), p.y + radius * std::sin(a)));
  }
  return worst;
}

double distance_to_river(const Valley& v, Vec2 p) {
  return v.river.empty() ? 1e9 : nearest_on(v.river, p).distance;
}

// Places where the player starts: the foot of the hills, a little above the floor, level ground,
// looking out over the floor. The highest such spots win, kept well apart.
std::vector<Spot> choose_player_starts(const Valley& v, const Terrain& t, int count) {
  struct Candidate {
    Vec2 p;
    double score;
  };
  std::vector<Candidate> candidates;
  for (int r = 10; r < kSamples - 10; r += 2) {
    for (int c = 10; c < kSamples - 10; c += 2) {
      const Vec2 p = position_of(c, r);
      const double side = v.hillside.sample(p);
      if (side < 0.02 || side > 0.25) continue;
      if (distance(p, v.camp_centre) < v.camp_radius + 30 || v.past_shore(p) < 20) continue;
      if (distance_to_river(v, p) < v.ice_half_width() + 12) continue;
      if (steepest_near(t, p, 3) > 14) continue;
      candidates.push_back({p, t.height(p) - 0.2 * distance(p, v.floor_centre) / 10});
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  std::vector<Spot> starts;
  for (const Candidate& c : candidates) {
    bool apart = true;
    for (const Spot& s : starts)
      apart = apart && distance(s.p, c.p) > 80;
    if (!apart) continue;
    const Vec2 look = v.river.empty() ? v.floor_centre : nearest_on(v.river, c.p).point;
    starts.push_back({c.p, yaw_towards(c.p, look)});
    if (static_cast<int>(starts.size()) == count) break;
  }
  return starts;
}

// Open ground for animals on the floor, spread out by farthest-point sampling from the floor's
// middle: level, off the ice, clear of the camp and the player's starts.
std::vector<Vec2> choose_animal_points(const Valley& v, const Terrain& t,
                                       const std::vector<Spot>& starts, int count) {
  std::vector<Vec2> candidates;
  for (int r = 8; r < kSamples - 8; r += 2) {
    for (int c = 8; c < kSamples - 8; c += 2) {
      const Vec2 p = position_of(c, r);
      if (v.hillside.sample(p) > 0.02 || steepest_near(t, p, 3) > 15) continue;
      if (v.past_shore(p) < 12 || distance(p, v.camp_centre) < v.camp_radius + 20) continue;
      if (distance_to_river(v, p) < v.ice_half_width() + 8) continue;
      bool clear = true;
      for (const Spot& s : starts)
        clear = clear && distance(p, s.p) > 25;
      if (clear) candidates.push_back(p);
    }
  }
  std::vector<Vec2> chosen;
  if (candidates.empty()) return chosen;
  std::vector<double> gap(candidates.size(), 1e9);
  Vec2 next = *std::min_element(candidates.begin(), candidates.end(), [&](Vec2 a, Vec2 b) {
    return distance(a, v.floor_centre) < distance(b, v.floor_centre);
  });
  while (static_cast<int>(chosen.size()) < count) {
    chosen.push_back(next);
    size_t far = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      gap[i] = std::min(gap[i], distance(candidates[i], next));
      if (gap[i] > gap[far]) far = i;
    }
    if (gap[far] < 10) break;
    next = candidates[far];
  }
  return chosen;
}

enum class Kind { kSpruce, kBirch, kRock };

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::kSpruce:
      return "spruce";
    case Kind::kBirch:
      return "birch";
    case Kind::kRock:
      return "rock";
  }
  return "";
}

// One instance of scenery: where it stands, how it is turned (Euler degrees) and its size.
struct Item {
  Kind kind;
  Vec2 p;
  double tilt_x = 0, yaw = 0, tilt_z = 0;
  double scale = 1;
  double clearance = 2;  // metres it keeps from its neighbours
};

// Scatters scenery over the hillsides and the floor's edges, leaving the ice, the camp, the open
// floor and the mission's named spots free.
class Scatter {
 public:
  Scatter(const Valley& v, const Terrain& t, const std::vector<Spot>& starts,
          const std::vector<Vec2>& animals)
      : v_(v), t_(t), starts_(starts), animals_(animals) {}

  std::vector<Item> run() {
    place(Kind::kBirch, 5.0, v_.seed + 2000);
    place(Kind::kSpruce, 4.5, v_.seed + 1000);
    place(Kind::kRock, 7.0, v_.seed + 3000);
    return items_;
  }

 private:
  bool kept_free(Vec2 p) const {
    if (p.x < 3 || p.y < 3 || p.x > kSize - 3 || p.y > kSize - 3) return true;
    if (v_.past_shore(p) < 8 || distance(p, v_.camp_centre) < v_.camp_radius + 8) return true;
    if (distance_to_river(v_, p) < v_.ice_half_width() + 3) return true;
    for (const Spot& s : starts_)
      if (in_view(s, p)) return true;
    for (Vec2 a : animals_)
      if (distance(p, a) < 8) return true;
    return false;
  }

  double chance(Kind kind, Vec2 p) const {
    const double side = v_.hillside.sample(p);
    const double slope = t_.slope_deg(p.x, p.y);
    switch (kind) {
      case Kind::kSpruce: {
        const double stands = smoothstep(-0.08, 0.2, fbm(p.x / 55, p.y / 55, 64, 3, v_.seed + 20));
        return smoothstep(0.1, 0.3, side) * stands * (1 - smoothstep(36, 46, slope)) *
               (0.5 + 0.45 * smoothstep(8, 28, slope)) * (1 - 0.6 * v_.crest.sample(p));
      }
      case Kind::kBirch: {
        const double edge = smoothstep(0.02, 0.08, side) * (1 - smoothstep(0.2, 0.4, side));
        const double shore = v_.past_shore(p);
        const double by_lake = smoothstep(8, 14, shore) * (1 - smoothstep(24, 40, shore));
        const double d_river = distance_to_river(v_, p) - v_.ice_half_width();
        const double by_river = smoothstep(6, 10, d_river) * (1 - smoothstep(18, 30, d_river));
        const double groves = smoothstep(-0.1, 0.2, fbm(p.x / 35, p.y / 35, 64, 3, v_.seed + 30));
        return std::max({edge, by_lake, by_river}) * groves * (1 - smoothstep(24, 30, slope));
      }
      case Kind::kRock: {
        const double steep = smoothstep(24, 42, slope);
        return (0.25 * steep + 0.4 * v_.crest.sample(p)) * smoothstep(0.2, 0.4, side) + 0.03 * side;
      }
    }
    return 0;
  }

  // Near a player start, or in the wedge it looks out over.
  static bool in_view(const Spot& s, Vec2 p) {
    const double d = distance(p, s.p);
    if (d < 10) return true;
    const double yaw = s.yaw_deg * kPi / 180;
    const Vec2 ahead{std::sin(yaw), std::cos(yaw)};
    return d < 90 && dot(p - s.p, ahead) > d * std::cos(22 * kPi / 180);
  }

  bool crowded(Vec2 p, double clearance) const {
    for (const Item& it : items_)
      if (distance(it.p, p) < std::max(clearance, it.clearance)) return true;
    return false;
  }

  Item make(Kind kind, Vec2 p, Rng& rng) const {
    Item it{kind, {mm(p.x), mm(p.y)}};
    it.yaw = rng.range(0, 360);
    switch (kind) {
      case Kind::kSpruce:
        it.scale = rng.range(0.75, 1.35);
        it.clearance = 3.2 * it.scale;
        break;
      case Kind::kBirch:
        it.scale = rng.range(0.8, 1.2);
        it.clearance = 2.6;
        break;
      case Kind::kRock:
        it.scale = rng.range(0.5, 1.4) + 1.2 * v_.crest.sample(p) * rng.uniform();
        it.tilt_x = rng.range(-18, 18);
        it.tilt_z = rng.range(-18, 18);
        it.clearance = 1.5 + 1.2 * it.scale;
        break;
    }
    return it;
  }

  void place(Kind kind, double spacing, uint32_t seed) {
    Rng rng(seed);
    for (double z = 0; z < kSize; z += spacing) {
      for (double x = 0; x < kSize; x += spacing) {
        const Vec2 p{x + rng.range(0, spacing), z + rng.range(0, spacing)};
        const double roll = rng.uniform();
        Item it = make(kind, p, rng);
        if (kept_free(it.p) || roll >= chance(kind, it.p) || crowded(it.p, it.clearance)) continue;
        items_.push_back(it);
      }
    }
  }

  const Valley& v_;
  const Terrain& t_;
  const std::vector<Spot>& starts_;
  const std::vector<Vec2>& animals_;
  std::vector<Item> items_;
};

double degrees_0_360(double a) {
  a = std::fmod(a, 360);
  return a < 0 ? a + 360 : a;
}

std::string points_json(const Valley& v, const Terrain& t, const std::vector<Spot>& starts,
                        const std::vector<Vec2>& animals) {
  std::string s = "{\n";
  s += "  \"heightmap\": \"terrain/" + v.name + ".json\",\n";
  s += "  \"size\": [" + num(kSize, 1) + ", " + num(kSize, 1) + "],\n";
  s += "  \"floor_centre\": " + point3(t, v.floor_centre) + ",\n";
  s += "  \"lake\": {\"centre\": " + point3(t, v.lake_centre) +
       ", \"radius\": " + num(v.lake_radius, 1) + "},\n";
  s += "  \"camp\": {\"centre\": " + point3(t, v.camp_centre) +
       ", \"radius\": " + num(v.camp_radius, 1) + "},\n";
  s += "  \"player_starts\": [\n";
  for (size_t i = 0; i < starts.size(); ++i) {
    s += "    {\"position\": " + point3(t, starts[i].p) +
         ", \"yaw\": " + num(starts[i].yaw_deg, 1) + "}" + (i + 1 < starts.size() ? ",\n" : "\n");
  }
  s += "  ],\n  \"animal_points\": [\n";
  for (size_t i = 0; i < animals.size(); ++i)
    s += "    " + point3(t, animals[i]) + (i + 1 < animals.size() ? ",\n" : "\n");
  s += "  ]";
  if (!v.river.empty()) {
    s += ",\n  \"river_half_width\": " + num(v.river_half_width, 1) + ",\n  \"river\": [\n";
    for (size_t i = 0; i < v.river.size(); ++i) {
      const Vec2 p{std::clamp(v.river[i].x, 0.0, kSize), std::clamp(v.river[i].y, 0.0, kSize)};
      s += "    " + point3(t, p) + (i + 1 < v.river.size() ? ",\n" : "\n");
    }
    s += "  ]";
  }
  return s + "\n}\n";
}

std::string scenery_json(const Valley& v, const Terrain& t, const std::vector<Item>& items) {
  std::string s = "{\n  \"heightmap\": \"terrain/" + v.name + ".json\",\n  \"items\": [\n";
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    s += "    {\"kind\": \"" + std::string(kind_name(it.kind)) +
         "\", \"position\": " + point3(t, it.p) + ", \"rotation\": [" +
         num(degrees_0_360(it.tilt_x), 1) + ", " + num(degrees_0_360(it.yaw), 1) + ", " +
         num(degrees_0_360(it.tilt_z), 1) + "], \"scale\": " + num(it.scale, 2) + "}" +
         (i + 1 < items.size() ? ",\n" : "\n");
  }
  return s + "  ]\n}\n";
}

std::string heightmap_json(const Valley& v) {
  return "{\"columns\": " + std::to_string(kSamples) + ", \"rows\": " + std::to_string(kSamples) +
         ", \"cell_size\": " + num(kCell, 1) + ", \"height_scale\": " + num(v.height_scale, 1) +
         ", \"data\": \"" + v.name + ".png\"}\n";
}

void report(const Valley& v, const Terrain& t, const std::vector<Spot>& starts,
            const std::vector<Vec2>& animals, const std::vector<Item>& items) {
  int counts[3] = {0, 0, 0};
  for (const Item& it : items)
    ++counts[static_cast<int>(it.kind)];
  double steepest = 0;
  for (Vec2 a : animals)
    steepest = std::max(steepest, t.slope_deg(a.x, a.y));
  int rocky = 0;
  for_each_sample([&](int, int, Vec2 p) { rocky += t.slope_deg(p.x, p.y) > 38; });
  const auto [lo, hi] = std::minmax_element(t.heights.begin(), t.heights.end());
  std::printf(
      "%s: heights %.2f..%.2f m, %.0f%% steeper than 38 deg, %zu player starts, %zu "
      "animal points (steepest %.1f deg), %d spruces, %d birches, %d rocks\n",
      v.name.c_str(), *lo, *hi, 100.0 * rocky / (kSamples * kSamples), starts.size(),
      animals.size(), steepest, counts[0], counts[1], counts[2]);
}

// A picture of a valley from above for checking a layout by eye: shaded relief, ice, camp, the
// named spots and every scenery item, two pixels a sample.
std::vector<uint8_t> preview(const Valley& v, const Terrain& t, const std::vector<Spot>& starts,
                             const std::vector<Vec2>& animals, const std::vector<Item>& items) {
  constexpr int n = kSamples * 2;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
  auto put = [&](Vec2 p, int radius, std::array<uint8_t, 3> rgb) {
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if (x >= 0 && y >= 0 && x < n && y < n)
          std::copy(rgb.begin(), rgb.end(),
                    px.begin() + (static_cast<size_t>(n - 1 - y) * n + x) * 4);
  };
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const Vec2 p{x * kCell / 2, y * kCell / 2};
      const double h = t.height(p);
      const double east = (t.height(p + Vec2{1, 0}) - t.height(p - Vec2{1, 0})) / 2;
      const double north = (t.height(p + Vec2{0, 1}) - t.height(p - Vec2{0, 1})) / 2;
      const double lit =
          (east * 0.6 - north * 0.6 + 1) / std::sqrt(east * east + north * north + 1);
      const double tone = std::clamp(0.25 + 0.6 * lit, 0.0, 1.0) * (0.8 + 0.2 * h / v.height_scale);
      const bool ice = h <= v.lake_level + 0.01 ||
                       (!v.river.empty() && distance_to_river(v, p) < v.ice_half_width());
      const std::array<uint8_t, 3> rgb =
          ice ? std::array<uint8_t, 3>{150, 200, 235}
              : std::array<uint8_t, 3>{static_cast<uint8_t>(255 * tone),
                                       static_cast<uint8_t>(250 * tone),
                                       static_cast<uint8_t>(245 * tone)};
      put({static_cast<double>(x), static_cast<double>(y)}, 0, rgb);
    }
  }
  const auto at = [](Vec2 p) { return p * (2 / kCell); };
  for (const Item& it : items) {
    const std::array<std::array<uint8_t, 3>, 3> colours = {
        {{20, 90, 40}, {230, 200, 60}, {90, 80, 90}}};
    put(at(it.p), 1, colours[static_cast<int>(it.kind)]);
  }
  for (Vec2 a : animals)
    put(at(a), 2, {230, 120, 20});
  for (const Spot& s : starts)
    put(at(s.p), 3, {220, 20, 20});
  put(at(v.camp_centre), 4, {160, 40, 200});
  return px;
}

bool write_valley(Valley v, const std::filesystem::path& folder,
                  const std::filesystem::path& preview_folder) {
  finish_shape(v);
  const Terrain t = quantise(v);
  const std::vector<Spot> starts = choose_player_starts(v, t, 4);
  const std::vector<Vec2> animals = choose_animal_points(v, t, starts, 16);
  const std::vector<Item> items = Scatter(v, t, starts, animals).run();
  report(v, t, starts, animals, items);
  if (!preview_folder.empty()) {
    const auto picture = preview(v, t, starts, animals, items);
    write_png_rgba8(preview_folder / (v.name + "_preview.png"), kSamples * 2, kSamples * 2,
                    picture);
  }
  return write_png_grey16(folder / (v.name + ".png"), kSamples, kSamples, t.samples) &&
         write_text(folder / (v.name + ".json"), heightmap_json(v)) &&
         write_text(folder / (v.name + "_points.json"), points_json(v, t, starts, animals)) &&
         write_text(folder / (v.name + "_scenery.json"), scenery_json(v, t, items));
}

}  // namespace

bool write_terrain(const std::filesystem::path& folder,
                   const std::filesystem::path& preview_folder) {
  const bool ordinary = write_valley(shape_ordinary(), folder, preview_folder);
  const bool elite = write_valley(shape_elite(), folder, preview_folder);
  return ordinary && elite;
}

}  // namespace landgen
