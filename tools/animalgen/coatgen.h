// The animal coat generator: a smooth skinned mesh and a coat texture per species, made from a
// body of blended ellipsoids and capsules (meshed by surface nets) and lofted legs, skinned to
// the parts of the species' template that its clips move.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace coatgen {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// The three parts of a coat texture, stacked along v so that u wraps round each of them.
enum class Chart { kBody, kLegs, kHead };

// One blended shape of the body, in the animal's own space at rest, carried by one bone.
struct Shape {
  enum Kind { kEllipsoid, kCapsule } kind;
  vec3 a;        // ellipsoid centre, or capsule start
  vec3 b;        // ellipsoid radii, or capsule end
  float ra = 0;  // capsule radius at a
  float rb = 0;  // capsule radius at b
  int bone = 0;
  float blend = 0.05f;  // how far it melts into the shapes before it (metres)
  float pitch = 0;      // an ellipsoid's tilt about x, degrees (nose down positive)
};

// A leg or tail as a tube through points, each with its radius; carried by one bone alone.
struct Tube {
  std::vector<vec4> nodes;  // xyz and radius, from the joint outwards
  int bone = 0;
  int leg = 0;  // which quarter of the leg chart's v it takes (0 front, 1 back)
  bool capped = true;
};

// Where the charts' coordinates come from.
struct ChartFrame {
  vec3 body_axis_point{0};  // the body chart turns round the line along z through this point
  float body_z0 = 0, body_z1 = 1;
  vec3 head_point{0};  // the head chart turns round the line along z through this point
  float head_z0 = 0, head_z1 = 1;
  float leg_top = 1;  // leg chart v runs from the ground to here
};

struct Species {
  std::string name;
  std::vector<std::string> bones;  // paths in the template, in mesh order
  std::vector<int> head_bones;     // bones whose triangles take the head chart
  std::vector<int> leg_bones;      // ... the leg chart
  std::vector<Shape> shapes;
  std::vector<Tube> tubes;
  ChartFrame frame;
  float cell = 0.03f;  // the mesher's grid step, metres
  // The coat's colour at a chart point: u round the part (0.5 along the top), v within the
  // chart (0 to 1), and the part's length coordinate in metres (z, or height on the legs).
  std::function<vec3(Chart, float u, float v, float along)> coat;
};

struct Mesh {
  std::vector<vec3> positions, normals;
  std::vector<vec2> uvs;
  std::vector<std::array<uint8_t, 4>> joints;
  std::vector<vec4> weights;
  std::vector<uint32_t> indices;
};

std::vector<Species> all_species();
// How finely an animal is meshed: its own grid step and round legs for close views, or a grid
// `coarse` times as wide and fewer sides round for animals far off and their shadows.
struct Detail {
  float coarse = 1;
  int tube_sides = 10;
};
constexpr Detail kFullDetail{};
constexpr Detail kFarDetail{1.6f, 8};

// Meshes the species' shapes and tubes, weighted and mapped onto its charts.
Mesh build_mesh(const Species& s, Detail detail = kFullDetail);
// The coat texture, RGBA, `size` x `size`, top row first.
std::vector<uint8_t> paint_coat(const Species& s, int size);

// Chart v ranges, with a gap between them so that filtering does not bleed across.
constexpr float kBodyV0 = 0.01f, kBodyV1 = 0.54f;
constexpr float kLegV0 = 0.56f, kLegV1 = 0.79f;
constexpr float kHeadV0 = 0.81f, kHeadV1 = 0.99f;

// Hash noise, periodic in x with `period` lattice cells, smooth, in [0, 1].
float noise(float x, float y, int period, uint32_t seed);
// Sums octaves of noise (period doubling with frequency).
float fractal(float x, float y, int period, uint32_t seed, int octaves);

}  // namespace coatgen
