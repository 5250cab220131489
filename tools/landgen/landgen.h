#pragma once
// landgen generates the valleys of Tundra (height maps, named points, scenery placements) and every
// texture of the game. This header holds what its parts share: the writers' entry points, the
// PNG writers, and the random numbers and noise everything is made of. Everything is seeded and
// hand-written (no std distributions), so every run and every machine writes the same bytes.
// Noise is periodic: a period of P lattice cells makes a pattern that tiles every P units.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace landgen {

constexpr double kPi = 3.14159265358979323846;

// Writes the height maps, named points and scenery lists into `folder` (content/terrain), and a
// picture of each valley from above into `preview_folder` unless it is empty.
bool write_terrain(const std::filesystem::path& folder,
                   const std::filesystem::path& preview_folder);
// Writes every texture into `folder` (content/textures).
bool write_textures(const std::filesystem::path& folder);

// A 16-bit greyscale PNG, samples row by row from the top.
bool write_png_grey16(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint16_t>& samples);
// An RGBA8 PNG, 4 bytes per pixel row by row from the top.
bool write_png_rgba8(const std::filesystem::path& path, int width, int height,
                     const std::vector<uint8_t>& pixels);
// Writes a text file, creating nothing else; false when it cannot be written.
bool write_text(const std::filesystem::path& path, const std::string& text);

// A point or direction in a plane: pixels in a texture, (x, z) metres on a terrain.
struct Vec2 {
  double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
  return {a.x * s, a.y * s};
}
inline double dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline double length(Vec2 a) {
  return std::sqrt(dot(a, a));
}
inline double distance(Vec2 a, Vec2 b) {
  return length(a - b);
}
inline Vec2 rotated(Vec2 a, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// splitmix64: a small, fast, well-mixed generator; one per purpose, each with its own seed.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(uniform() * n); }
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t state_;
};

inline uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9e3779b9u;
  h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
  h = (h ^ (h >> 13)) * 0xc2b2ae35u;
  h ^= static_cast<uint32_t>(y) * 0x27d4eb2fu;
  h = (h ^ (h >> 15)) * 0x165667b1u;
  return h ^ (h >> 16);
}

// A value in [0, 1) fixed for a lattice point.
inline double hash01(int32_t x, int32_t y, uint32_t seed) {
  return hash3(x, y, seed) / 4294967296.0;
}

inline int wrap(int i, int period) {
  const int m = i % period;
  return m < 0 ? m + period : m;
}

inline double smootherstep(double t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

inline double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

inline double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Gradient (Perlin-style) noise in about [-1, 1] that repeats every `period_x` cells along x and
// `period_y` along y.
inline double gradient_noise(double x, double y, int period_x, int period_y, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  auto corner = [&](int cx, int cy, double dx, double dy) {
    const double a = hash01(wrap(ix + cx, period_x), wrap(iy + cy, period_y), seed) * 2 * kPi;
    return std::cos(a) * dx + std::sin(a) * dy;
  };
  const double u = smootherstep(fx), v = smootherstep(fy);
  const double n0 = lerp(corner(0, 0, fx, fy), corner(1, 0, fx - 1, fy), u);
  const double n1 = lerp(corner(0, 1, fx, fy - 1), corner(1, 1, fx - 1, fy - 1), u);
  return lerp(n0, n1, v) * 1.41421356;
}

inline double gradient_noise(double x, double y, int period, uint32_t seed) {
  return gradient_noise(x, y, period, period, seed);
}

// Fractal sum of gradient noise; each octave doubles the frequency and the periods, so the sum
// keeps the base periods. About [-1, 1].
inline double fbm(double x, double y, int period_x, int period_y, int octaves, uint32_t seed,
                  double gain = 0.5) {
  double sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * gradient_noise(x, y, period_x, period_y, seed + 101u * o);
    norm += amplitude;
    amplitude *= gain;
    x *= 2;
    y *= 2;
    period_x *= 2;
    period_y *= 2;
  }
  return sum / norm;
}

inline double fbm(double x, double y, int period, int octaves, uint32_t seed, double gain = 0.5) {
  return fbm(x, y, period, period, octaves, seed, gain);
}

// Ridged fractal noise in [0, 1]: sharp crests where the noise crosses zero.
inline double ridged(double x, double y, int period, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 1, norm = 0, weight = 1;
  for (int o = 0; o < octaves; ++o) {
    double n = 1 - std::fabs(gradient_noise(x, y, period, seed + 131u * o));
    n *= n * weight;
    weight = std::clamp(n * 1.5, 0.0, 1.0);
    sum += amplitude * n;
    norm += amplitude;
    amplitude *= 0.5;
    x *= 2;
    y *= 2;
    period *= 2;
  }
  return sum / norm;
}

// Distances to the nearest and second-nearest jittered cell points (cellular noise), in cells.
struct Cells {
  double f1 = 9, f2 = 9;
  uint32_t id = 0;  // the nearest point's cell, for a per-cell random value
};

inline Cells cellular(double x, double y, int period_x, int period_y, uint32_t seed,
                      double jitter = 0.9) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  Cells c;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = wrap(ix + dx, period_x), cy = wrap(iy + dy, period_y);
      const double px = ix + dx + 0.5 + jitter * (hash01(cx, cy, seed) - 0.5);
      const double py = iy + dy + 0.5 + jitter * (hash01(cx, cy, seed + 7u) - 0.5);
      const double d = std::hypot(px - x, py - y);
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.id = hash3(cx, cy, seed + 13u);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  }
  return c;
}

}  // namespace landgen
