// Coat textures: each texel's chart point is handed to the species' coat colour, then given
// fur: fine strands that run along v (head to tail on the body, down the legs), shaded light and
// dark, so the coat reads as hair up close and as the species' colours from afar.
#include <algorithm>
#include <cmath>

#include "tools/animalgen/coatgen.h"

namespace coatgen {
namespace {

uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float lattice(int x, int y, int period, uint32_t seed) {
  const int px = period > 0 ? ((x % period) + period) % period : x;
  return (hash(px, y, seed) & 0xffffff) / 16777215.0f;
}

float fade(float t) {
  return t * t * (3 - 2 * t);
}

// The chart a texture row belongs to, and v within it.
bool row_chart(float v, Chart& chart, float& local) {
  if (v >= kBodyV0 - 0.01f && v <= kBodyV1 + 0.01f) {
    chart = Chart::kBody;
    local = (v - kBodyV0) / (kBodyV1 - kBodyV0);
  } else if (v >= kLegV0 - 0.01f && v <= kLegV1 + 0.01f) {
    chart = Chart::kLegs;
    local = (v - kLegV0) / (kLegV1 - kLegV0);
  } else {
    chart = Chart::kHead;
    local = (v - kHeadV0) / (kHeadV1 - kHeadV0);
  }
  local = std::clamp(local, 0.0f, 1.0f);
  return true;
}

}  // namespace

float noise(float x, float y, int period, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = fade(x - x0), fy = fade(y - y0);
  const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
  const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float fractal(float x, float y, int period, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(x, y, period, seed + o);
    norm += amp;
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

std::vector<uint8_t> paint_coat(const Species& s, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>()(s.name));
  for (int row = 0; row < size; ++row) {
    const float v = 1 - (row + 0.5f) / size;
    Chart chart;
    float local;
    row_chart(v, chart, local);
    for (int col = 0; col < size; ++col) {
      const float u = (col + 0.5f) / size;
      const ChartFrame& f = s.frame;
      const float along = chart == Chart::kBody   ? glm::mix(f.body_z0, f.body_z1, local)
                          : chart == Chart::kHead ? glm::mix(f.head_z0, f.head_z1, local)
                                                  : local * f.leg_top;
      vec3 c = s.coat(chart, u, local, along);
      // Strands: narrow across u, four times as long along v; 200 round the texture.
      const float strands = noise(u * 200, v * 50, 200, seed + 7);
      const float fine = noise(u * 400, v * 120, 400, seed + 9);
      const float patch = fractal(u * 8, v * 8, 8, seed + 11, 3);
      c *= 0.88f + 0.14f * strands + 0.06f * fine + 0.12f * (patch - 0.5f);
      const size_t at = (static_cast<size_t>(row) * size + col) * 4;
      for (int k = 0; k < 3; ++k)
        rgba[at + k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255 + 0.5f);
      rgba[at + 3] = 255;
    }
  }
  return rgba;
}

}  // namespace coatgen
