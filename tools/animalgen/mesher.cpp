// The body: a signed distance to blended shapes, meshed by surface nets (a vertex in each grid
// cell the surface crosses, pulled onto the surface, and a quad across each crossed edge); the
// legs and tails: lofted tubes. Every vertex gets bone weights and a chart coordinate.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "tools/animalgen/coatgen.h"

namespace coatgen {
namespace {

// Turns a Species into one Mesh. build_mesh runs mesh_body first and mesh_tube for each tube after
// it, all through a single Builder. The body path samples the blended distance on a grid, places
// one NetVertex in each crossed cell, then picks a chart for each triangle, so a net vertex may
// become several mesh vertices. Tubes skip the distance field and write their own chart
// coordinates and single bone. The running source counter passes from part to part and must keep
// growing, since Builder merges vertices by it.
constexpr float kPi = 3.14159265358979f;

// A smooth minimum that bulges where two distances are within k of each other: at a == b it gives
// a - k / 4, so 0.015 lower for a k of 0.06. Further apart it is the plain minimum. The early
// return keeps k from being a zero divisor.
float smin(float a, float b, float k) {
  if (k <= 0) return std::min(a, b);
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1 - h);
}

float shape_distance(const Shape& s, vec3 p) {
  if (s.kind == Shape::kEllipsoid) {
    vec3 q = p - s.a;
    const float c = std::cos(glm::radians(s.pitch)), sn = std::sin(glm::radians(s.pitch));
    // Turns the point rather than the shape, so a positive pitch lifts the shape's +z end.
    q = vec3(q.x, c * q.y - sn * q.z, sn * q.y + c * q.z);
    const float k0 = glm::length(q / s.b), k1 = glm::length(q / (s.b * s.b));
    // A first-order estimate, exact for a sphere and along an axis: with radius 0.2, a point 0.3
    // out has k0 1.5 and k1 7.5, giving 0.1. At the centre k1 is 0, so minus the smallest radius
    // stands in.
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min({s.b.x, s.b.y, s.b.z});
  }
  const vec3 ab = s.b - s.a;
  // The nearest point on the axis, held between the ends. The ends must differ, as their squared
  // distance is the divisor.
  const float h = std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - s.a - h * ab) - glm::mix(s.ra, s.rb, h);
}

float body_distance(const Species& s, vec3 p) {
  // The huge start value makes smin return the first shape's distance unchanged. After that each
  // shape's own blend joins it to all those before it, so the order of the shapes affects the
  // result.
  float d = 1e9f;
  for (const Shape& shape : s.shapes)
    d = smin(d, shape_distance(shape, p), shape.blend);
  return d;
}

// Central differences, at six evaluations of the whole body. The result is not normalised, because
// the pull onto the surface in mesh_body needs its length.
vec3 gradient(const Species& s, vec3 p) {
  const float e = 0.002f;
  return vec3(body_distance(s, p + vec3(e, 0, 0)) - body_distance(s, p - vec3(e, 0, 0)),
              body_distance(s, p + vec3(0, e, 0)) - body_distance(s, p - vec3(0, e, 0)),
              body_distance(s, p + vec3(0, 0, e)) - body_distance(s, p - vec3(0, 0, e))) /
         (2 * e);
}

// Up to four bones by the shapes near the point; nearer shapes weigh more.
void weigh(const Species& s, vec3 p, std::array<uint8_t, 4>& joints, vec4& weights) {
  std::vector<float> per_bone(s.bones.size(), 0.0f);
  float nearest = 1e9f;
  for (const Shape& shape : s.shapes)
    nearest = std::min(nearest, shape_distance(shape, p));
  // Distances are taken relative to the nearest shape, so that shape adds exactly 1 and the sum
  // below cannot be zero. One 0.035 further adds 0.37, and a lone shape about 0.137 further falls
  // under the 0.02 cut. Several shapes on one bone add up.
  for (const Shape& shape : s.shapes)
    per_bone[shape.bone] += std::exp(-(shape_distance(shape, p) - nearest) / 0.035f);
  std::vector<int> order(per_bone.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int x, int y) { return per_bone[x] > per_bone[y]; });
  float sum = 0;
  for (int k = 0; k < 4; ++k) {
    const bool used = k < static_cast<int>(order.size()) && per_bone[order[k]] > 0.02f;
    joints[k] = used ? static_cast<uint8_t>(order[k]) : 0;
    weights[k] = used ? per_bone[order[k]] : 0;
    sum += weights[k];
  }
  weights /= sum;
}

int dominant(const std::array<uint8_t, 4>& j, const vec4& w) {
  int best = 0;
  for (int k = 1; k < 4; ++k)
    if (w[k] > w[best]) best = k;
  return j[best];
}

bool contains(const std::vector<int>& list, int x) {
  return std::find(list.begin(), list.end(), x) != list.end();
}

// The angle round an axis along z through `centre` as u (0.5 on top, 0 and 1 underneath).
float around_z(vec3 p, vec3 centre) {
  // x comes before y so that angle 0 points up; the +x side gives 0.75 and the -x side 0.25.
  return std::atan2(p.x - centre.x, p.y - centre.y) / (2 * kPi) + 0.5f;
}

vec2 chart_uv(const Species& s, Chart chart, vec3 p, int leg) {
  const ChartFrame& f = s.frame;
  if (chart == Chart::kHead) {
    // The clamp holds points beyond the frame at the chart's edge, so they don't run into another
    // chart's band.
    const float v = std::clamp((p.z - f.head_z0) / (f.head_z1 - f.head_z0), 0.0f, 1.0f);
    return {around_z(p, f.head_point), kHeadV0 + v * (kHeadV1 - kHeadV0)};
  }
  if (chart == Chart::kBody) {
    const float v = std::clamp((p.z - f.body_z0) / (f.body_z1 - f.body_z0), 0.0f, 1.0f);
    return {around_z(p, f.body_axis_point), kBodyV0 + v * (kBodyV1 - kBodyV0)};
  }
  (void)leg;
  return {0, 0};
}

// Builds the mesh with vertices shared within a chart and split where triangles of two
// charts (or the two sides of the u seam) meet.
class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}
  // Position and normal are not in the key, so callers must give each distinct point its own
  // source. Exact float comparison works because the same point in the same chart yields the same
  // bits, while a u moved by 1 in unwrap makes a new vertex.
  uint32_t vertex(int source, vec3 p, vec3 n, vec2 uv, const std::array<uint8_t, 4>& j,
                  const vec4& w) {
    const auto key = std::make_tuple(source, uv.x, uv.y);
    const auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    m_.positions.push_back(p);
    m_.normals.push_back(glm::normalize(n));
    m_.uvs.push_back(uv);
    m_.joints.push_back(j);
    m_.weights.push_back(w);
    const uint32_t i = static_cast<uint32_t>(m_.positions.size() - 1);
    index_.emplace(key, i);
    return i;
  }
  // Adds a triangle turned to face its normals (cross(b - a, c - a) outwards).
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const vec3 face =
        glm::cross(m_.positions[b] - m_.positions[a], m_.positions[c] - m_.positions[a]);
    // The length is twice the area; a triangle this thin has no usable facing.
    if (glm::length(face) < 1e-10f) return;
    if (glm::dot(face, m_.normals[a] + m_.normals[b] + m_.normals[c]) < 0) std::swap(b, c);
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }

 private:
  Mesh& m_;
  std::map<std::tuple<int, float, float>, uint32_t> index_;
};

// u of three corners brought to one side of the seam under the belly.
void unwrap(std::array<vec2, 3>& uv) {
  // Corners at 0.95, 0.98 and 0.03 span more than half a turn, so 0.03 becomes 1.03 and the
  // triangle stays narrow. u can therefore reach almost 1.5 and has to be read as repeating.
  const float lo = std::min({uv[0].x, uv[1].x, uv[2].x});
  const float hi = std::max({uv[0].x, uv[1].x, uv[2].x});
  if (hi - lo <= 0.5f) return;
  for (vec2& t : uv)
    if (t.x < 0.5f) t.x += 1;
}

// A surface point before it has a chart coordinate.
struct NetVertex {
  vec3 p, n;
  std::array<uint8_t, 4> joints;
  vec4 weights;
};

void mesh_body(const Species& s, float cell, Builder& out, int& source_base) {
  vec3 lo(1e9f), hi(-1e9f);
  for (const Shape& shape : s.shapes) {
    // The largest radius covers an ellipsoid at whatever pitch. The extra 0.1 leaves room for the
    // blend's bulge and keeps the surface off the grid's outer layer, which the quad loop doesn't
    // fully visit.
    const float r = shape.kind == Shape::kEllipsoid ? std::max({shape.b.x, shape.b.y, shape.b.z})
                                                    : std::max(shape.ra, shape.rb);
    const vec3 c0 = shape.kind == Shape::kEllipsoid ? shape.a : glm::min(shape.a, shape.b);
    const vec3 c1 = shape.kind == Shape::kEllipsoid ? shape.a : glm::max(shape.a, shape.b);
    lo = glm::min(lo, c0 - vec3(r + 0.1f));
    hi = glm::max(hi, c1 + vec3(r + 0.1f));
  }
  const float h = cell;
  // Counts grid points, one more than cells: an extent of 1.0 at h 0.3 takes 4 cells and 5 points.
  const glm::ivec3 n = glm::ivec3(glm::ceil((hi - lo) / h)) + 1;
  auto at = [&](int x, int y, int z) { return (static_cast<size_t>(z) * n.y + y) * n.x + x; };
  std::vector<float> d(static_cast<size_t>(n.x) * n.y * n.z);
  for (int z = 0; z < n.z; ++z)
    for (int y = 0; y < n.y; ++y)
      for (int x = 0; x < n.x; ++x)
        d[at(x, y, z)] = body_distance(s, lo + vec3(x, y, z) * h);
  // One vertex per crossed cell: the mean of its edges' crossings, pulled onto the surface.
  std::vector<int> cell_vertex(d.size(), -1);
  std::vector<NetVertex> verts;
  // Corner numbers hold x in bit 0, y in bit 1 and z in bit 2, so an edge joins two numbers that
  // differ in one bit.
  static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                    {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int z = 0; z + 1 < n.z; ++z)
    for (int y = 0; y + 1 < n.y; ++y)
      for (int x = 0; x + 1 < n.x; ++x) {
        float c[8];
        vec3 q[8];
        int inside = 0;
        for (int k = 0; k < 8; ++k) {
          const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
          c[k] = d[at(x + dx, y + dy, z + dz)];
          q[k] = lo + vec3(x + dx, y + dy, z + dz) * h;
          // Exactly 0 counts as outside, here and in the edge tests below; the tests must agree or
          // a crossed edge could lack a vertex.
          inside += c[k] < 0;
        }
        if (inside == 0 || inside == 8) continue;
        vec3 sum(0);
        int count = 0;
        for (const auto& e : kEdges) {
          if ((c[e[0]] < 0) == (c[e[1]] < 0)) continue;
          // Where the distance reaches 0 along the edge: -0.01 and 0.03 give 0.25. The signs
          // differ, so the divisor is never 0.
          const float t = c[e[0]] / (c[e[0]] - c[e[1]]);
          sum += glm::mix(q[e[0]], q[e[1]], t);
          ++count;
        }
        vec3 p = sum / static_cast<float>(count);
        // Newton steps along the gradient. Dividing by its squared length corrects for blended
        // distances that don't grow by 1 per unit; a vanishing gradient leaves the point where it
        // is.
        for (int step = 0; step < 3; ++step) {
          const vec3 g = gradient(s, p);
          const float g2 = glm::dot(g, g);
          if (g2 > 1e-8f) p -= body_distance(s, p) * g / g2;
        }
        NetVertex v{p, glm::normalize(gradient(s, p)), {}, {}};
        weigh(s, p, v.joints, v.weights);
        cell_vertex[at(x, y, z)] = static_cast<int>(verts.size());
        verts.push_back(v);
      }
  auto emit = [&](int a, int b, int c) {
    const int idx[3] = {a, b, c};
    int bone_votes[3];
    for (int k = 0; k < 3; ++k)
      bone_votes[k] = dominant(verts[idx[k]].joints, verts[idx[k]].weights);
    // The majority bone of three: if the last two disagree, the first either matches one of them
    // or breaks a three-way tie. One chart for the whole triangle keeps its corners in one band of
    // the texture.
    const int bone = bone_votes[1] == bone_votes[2] ? bone_votes[1] : bone_votes[0];
    const Chart chart = contains(s.head_bones, bone) ? Chart::kHead : Chart::kBody;
    std::array<vec2, 3> uv;
    for (int k = 0; k < 3; ++k)
      uv[k] = chart_uv(s, chart, verts[idx[k]].p, 0);
    unwrap(uv);
    uint32_t out_idx[3];
    for (int k = 0; k < 3; ++k) {
      const NetVertex& v = verts[idx[k]];
      out_idx[k] = out.vertex(source_base + idx[k], v.p, v.n, uv[k], v.joints, v.weights);
    }
    out.triangle(out_idx[0], out_idx[1], out_idx[2]);
  };
  // A quad round each crossed grid edge, from the four cells that share it.
  for (int z = 1; z + 1 < n.z; ++z)
    for (int y = 1; y + 1 < n.y; ++y)
      for (int x = 1; x + 1 < n.x; ++x) {
        const bool in0 = d[at(x, y, z)] < 0;
        const int step[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int axis = 0; axis < 3; ++axis) {
          const int* e = step[axis];
          if (in0 == (d[at(x + e[0], y + e[1], z + e[2])] < 0)) continue;
          // The two other axes.
          const int* u = step[(axis + 1) % 3];
          const int* w = step[(axis + 2) % 3];
          auto cell = [&](int du, int dw) {
            return cell_vertex[at(x - du * u[0] - dw * w[0], y - du * u[1] - dw * w[1],
                                  z - du * u[2] - dw * w[2])];
          };
          // The four cells in order round the edge, so the two triangles split the quad along c0
          // to c2. Their winding is left to Builder::triangle.
          const int c0 = cell(0, 0), c1 = cell(1, 0), c2 = cell(1, 1), c3 = cell(0, 1);
          if (c0 < 0 || c1 < 0 || c2 < 0 || c3 < 0) continue;
          emit(c0, c1, c2);
          emit(c0, c2, c3);
        }
      }
  source_base += static_cast<int>(verts.size());
}

// A tube round its nodes, `sides` round, capped at its far end.
void mesh_tube(const Species& s, const Tube& t, int sides, Builder& out, int& source_base) {
  std::array<uint8_t, 4> joints{static_cast<uint8_t>(t.bone), 0, 0, 0};
  const vec4 weights(1, 0, 0, 0);
  // Each value of leg, 0 or 1, takes half of the leg band, with 0.01 left free between the halves.
  const float v0 = kLegV0 + (kLegV1 - kLegV0) * 0.5f * t.leg;
  const float v1 = v0 + (kLegV1 - kLegV0) * 0.5f - 0.01f;
  std::vector<std::vector<uint32_t>> rings;
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    const vec3 c(t.nodes[i]);
    const float r = t.nodes[i].w;
    const vec3 next = vec3(t.nodes[std::min(i + 1, t.nodes.size() - 1)]);
    const vec3 prev = vec3(t.nodes[i > 0 ? i - 1 : 0]);
    // Needs at least two nodes, and neighbours that don't coincide, or there is no direction to
    // normalise.
    const vec3 dir = glm::normalize(next - prev);
    // For a tube pointing down, side is +z, so u starts at the front of a leg and 0.5 is its back.
    // The small z term keeps the vector from vanishing when the tube runs along x.
    const vec3 side = glm::normalize(glm::cross(dir, vec3(1, 0, 0)) + vec3(0, 0, 1e-4f));
    const vec3 across = glm::cross(side, dir);
    const float v = std::clamp(c.y / s.frame.leg_top, 0.0f, 1.0f);
    std::vector<uint32_t> ring;
    // One vertex more than sides: the last lies on the first but has u 1 instead of 0, so tubes
    // need no unwrap.
    for (int k = 0; k <= sides; ++k) {
      const float a = 2 * kPi * k / sides;
      const vec3 n = std::cos(a) * side + std::sin(a) * across;
      const vec2 uv(static_cast<float>(k) / sides, v0 + v * (v1 - v0));
      ring.push_back(out.vertex(source_base++, c + r * n, n, uv, joints, weights));
    }
    rings.push_back(ring);
  }
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int k = 0; k < sides; ++k) {
      out.triangle(rings[i][k], rings[i][k + 1], rings[i + 1][k + 1]);
      out.triangle(rings[i][k], rings[i + 1][k + 1], rings[i + 1][k]);
    }
  if (!t.capped) return;
  const vec3 end(t.nodes.back());
  const vec3 dir = glm::normalize(end - vec3(t.nodes[t.nodes.size() - 2]));
  const uint32_t tip = out.vertex(source_base++, end + dir * (t.nodes.back().w * 0.3f), dir,
                                  vec2(0.5f, v0), joints, weights);
  for (int k = 0; k < sides; ++k)
    out.triangle(rings.back()[k], rings.back()[k + 1], tip);
}

}  // namespace

Mesh build_mesh(const Species& s, Detail detail) {
  Mesh m;
  Builder out(m);
  int source = 0;
  // A larger coarse widens the grid cells; doubling it leaves roughly a quarter of the body's
  // vertices.
  mesh_body(s, s.cell * detail.coarse, out, source);
  for (const Tube& t : s.tubes)
    mesh_tube(s, t, detail.tube_sides, out, source);
  return m;
}

}  // namespace coatgen
