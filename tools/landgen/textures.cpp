// Every texture of the game, painted in code: tiling surfaces (snow, rock, ice, bark, fur, wood,
// canvas), decals and particles with alpha, and the UI's icons, frames, portraits and title art.
// Shapes are signed distance functions filled with one pixel of antialiasing; surfaces are
// periodic noise, so they tile without seams.

#include <cstdio>
#include <functional>
#include <string>

#include "tools/landgen/landgen.h"

namespace landgen {
namespace {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
  // The defaults give opaque black, while the Canvas constructor fills with transparent black
  // unless told otherwise. Brace lists such as {r, g, b, a} depend on this field order.
  double r = 0, g = 0, b = 0, a = 1;
};

// Unpacks 0xRRGGBB and leaves alpha separate: 0xdce5f2 gives r = 220/255, about 0.863. Bits above
// the low 24 are masked away, so alpha can't be packed into the number.
Rgba hex(uint32_t rgb, double a = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Blends alpha along with the colour. There is no clamp on t here, so paints that measure a
// position, such as linear() and radial(), clamp it before calling.
Rgba mix(Rgba x, Rgba y, double t) {
  return {lerp(x.r, y.r, t), lerp(x.g, y.g, t), lerp(x.b, y.b, t), lerp(x.a, y.a, t)};
}

// Changes brightness and leaves alpha alone. With k above 1 a channel may pass 1; the excess is
// kept through later mixing and cut off in bytes().
Rgba scaled(Rgba c, double k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Rgba with_alpha(Rgba c, double a) {
  return {c.r, c.g, c.b, a};
}

using Sdf = std::function<double(Vec2)>;
using Paint = std::function<Rgba(Vec2)>;

// The pixels of a texture being painted; (0, 0) is the top-left corner, pixel centres at +0.5.
class Canvas {
 public:
  // The size is widened before multiplying so the product is computed in size_t. Without a fill
  // the canvas starts as transparent black, which is what decals, icons and UI pieces need around
  // their shapes.
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0})
      : w(width), h(height), px_(static_cast<size_t>(width) * height, fill) {}

  // Rows are stored top to bottom with no bounds check, so callers must pass 0 <= x < w and 0 <= y
  // < h. fill() ensures this by skipping or wrapping coordinates before it blends.
  Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w + x]; }
  Rgba at(int x, int y) const { return px_[static_cast<size_t>(y) * w + x]; }
  Rgba wrapped(int x, int y) const { return at(wrap(x, w), wrap(y, h)); }

  // Sets every pixel from a function of its centre.
  void paint(const Paint& fn) {
    // Replaces pixels, alpha included, instead of blending over them. It therefore has to come
    // before any fill() or sparkle() on the same canvas, or it would wipe them out.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        at(x, y) = fn({x + 0.5, y + 0.5});
  }

  // Lays `c` over a pixel with the given coverage (source-over).
  void blend(int x, int y, Rgba c, double coverage) {
    // Opacity and edge coverage multiply: a colour with alpha 0.5 on a half-covered edge pixel
    // adds 0.25. At zero the pixel is left untouched.
    const double sa = std::clamp(c.a * coverage, 0.0, 1.0);
    if (sa <= 0) return;
    Rgba& d = at(x, y);
    // Because alpha is straight, the colour sum is divided by the resulting alpha. White at 0.5
    // over transparent black gives alpha 0.5 and channel (1 * 0.5 + 0) / 0.5 = 1, so the invisible
    // black beneath does not darken soft edges.
    const double a = sa + d.a * (1 - sa);
    if (a <= 0) return;
    auto channel = [&](double s, double dc) { return (s * sa + dc * d.a * (1 - sa)) / a; };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), a};
  }

  // Fills a shape (negative distance inside) with an antialiased edge `soft` pixels wide, over
  // the pixels of the box [x0, x1) x [y0, y1). With `tile`, the box may run off the edges and
  // wraps round, so shapes drawn on a tiling texture keep it seamless.
  void fill(const Sdf& shape, const Paint& paint, double x0, double y0, double x1, double y1,
            double soft = 1, bool tile = false) {
    // The box is rounded outwards so partly covered pixels at its border are visited. A caller's
    // box must hold the whole shape plus half of `soft`, otherwise the edge is cut off square.
    const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    const int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        // Without `tile`, pixels off the canvas are dropped. With it, the shape and paint still
        // see the unwrapped position and just the write is wrapped: on a 256-wide texture x = -3
        // is evaluated at -2.5 and lands in column 253. A box wider than the texture would visit
        // some pixels twice and blend them twice.
        if (!tile && (x < 0 || y < 0 || x >= w || y >= h)) continue;
        const Vec2 p{x + 0.5, y + 0.5};
        const double d = shape(p);
        if (d >= soft * 0.5) continue;
        // The ramp is centred on the shape's edge. With soft = 1 a distance of -0.5 gives 1, 0
        // gives 0.5 and 0.25 gives 0.25; from 0.5 outwards the test above has already skipped the
        // pixel, so its paint is not evaluated.
        const double coverage = std::clamp(0.5 - d / soft, 0.0, 1.0);
        blend(wrap(x, w), wrap(y, h), paint(p), coverage);
      }
    }
  }
  // Covers the whole canvas without wrapping. That suits icons and decals, but runs the shape for
  // every pixel, so the surfaces and the splash screen pass a tight box when they lay down many
  // small shapes.
  void fill(const Sdf& shape, const Paint& paint, double soft = 1) {
    fill(shape, paint, 0, 0, w, h, soft);
  }
  void fill(const Sdf& shape, Rgba colour, double soft = 1) {
    fill(
        shape, [colour](Vec2) { return colour; }, 0, 0, w, h, soft);
  }

  std::vector<uint8_t> bytes() const {
    // Produces four bytes per pixel in r, g, b, a order, row by row. Clamping here is what lets
    // painting code overshoot: a channel of 1.1 becomes 255, and 0.5 becomes lround(127.5) = 128.
    std::vector<uint8_t> out;
    out.reserve(px_.size() * 4);
    for (const Rgba& c : px_) {
      for (double v : {c.r, c.g, c.b, c.a})
        out.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
    }
    return out;
  }

  // Constant, because px_ is sized once from them and at() uses w as the row stride. This also
  // means a Canvas can be returned and copied but not assigned to.
  const int w, h;

 private:
  std::vector<Rgba> px_;
};

Paint solid(Rgba c) {
  return [c](Vec2) { return c; };
}

// From colour `a` at point p0 to `b` at p1, constant across.
Paint linear(Rgba a, Rgba b, Vec2 p0, Vec2 p1) {
  // Projects p onto the line from p0 to p1 and clamps, so the colour stays flat beyond both ends.
  // From {0, 0} to {0, 256}, a pixel at y = 64 gets t = 0.25 whatever its x. The two points must
  // differ, since their squared distance is the divisor.
  return [=](Vec2 p) {
    const Vec2 d = p1 - p0;
    return mix(a, b, std::clamp(dot(p - p0, d) / dot(d, d), 0.0, 1.0));
  };
}

// Beyond `radius` the colour stays at `outer`. Many callers put the centre up and to the left of
// the shape's own centre, which reads as light falling from that side.
Paint radial(Rgba inner, Rgba outer, Vec2 centre, double radius) {
  return
      [=](Vec2 p) { return mix(inner, outer, std::clamp(distance(p, centre) / radius, 0.0, 1.0)); };
}

Sdf circle(Vec2 c, double r) {
  return [=](Vec2 p) { return distance(p, c) - r; };
}

// An ellipse turned by `angle` radians; the distance is the usual first-order estimate.
Sdf ellipse(Vec2 c, double rx, double ry, double angle = 0) {
  // Turning the point by -angle lets the rest treat the ellipse as upright. For rx = 20, ry = 10
  // and a point 30 to the right, k0 = 1.5 and k1 = 0.075, giving 1.5 * 0.5 / 0.075 = 10, which is
  // exact on an axis. At the centre k1 is 0, so the smaller radius is returned instead of dividing
  // by it.
  return [=](Vec2 p) {
    const Vec2 q = rotated(p - c, -angle);
    const double k0 = std::hypot(q.x / rx, q.y / ry);
    const double k1 = std::hypot(q.x / (rx * rx), q.y / (ry * ry));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
  };
}

// A stroke from a to b with round ends, `r` pixels either side of the line.
Sdf segment(Vec2 a, Vec2 b, double r) {
  // Clamping t to 0..1 picks the nearest point of the line and gives the round ends. The tiny
  // floor on the divisor covers a == b, where the stroke becomes a disc of radius r.
  return [=](Vec2 p) {
    const Vec2 ab = b - a;
    const double t = std::clamp(dot(p - a, ab) / std::max(dot(ab, ab), 1e-12), 0.0, 1.0);
    return distance(p, a + ab * t) - r;
  };
}

// half_w and half_h are the full half sizes with the rounded corners included, so `radius` should
// not exceed either. With halves of 10 and radius 2, a point 12 to the right of the centre has dx
// = 4 and dy = -8, giving 4 + 0 - 2 = 2. Radius 0 gives square corners.
Sdf rounded_box(Vec2 c, double half_w, double half_h, double radius, double angle = 0) {
  return [=](Vec2 p) {
    const Vec2 q = rotated(p - c, -angle);
    const double dx = std::fabs(q.x) - half_w + radius, dy = std::fabs(q.y) - half_h + radius;
    return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) -
           radius;
  };
}

// A closed polygon, exact distance, any winding.
Sdf polygon(std::vector<Vec2> pts) {
  // Keeps the smallest squared distance to any edge and takes one root at the end. The sign starts
  // as outside and flips for each edge crossed by a ray from p, so an odd number of crossings
  // means inside. At least one point is needed, because pts[0] is read straight away.
  return [pts = std::move(pts)](Vec2 p) {
    double d = dot(p - pts[0], p - pts[0]);
    double sign = 1;
    // j trails i and starts at the last point, so the first pass handles the edge that closes the
    // outline; callers should not repeat their first point.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
      const Vec2 e = pts[j] - pts[i], w = p - pts[i];
      const Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
      d = std::min(d, dot(b, b));
      // The edge spans p.y when c1 and c2 agree, and c3 tells on which side of it p lies. Using >=
      // at one end and < at the other makes a corner shared by two edges count consistently, so no
      // stray rows flip near vertices.
      const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

// A smooth closed outline through the points (Catmull-Rom), as a fine polygon.
Sdf blob(const std::vector<Vec2>& pts, int steps = 10) {
  // Each point starts a span of `steps` short edges, and at t = 0 the formula reduces to p1, so
  // the curve passes through every given point. Between points it may bulge past them, so boxes
  // need some margin. Twelve points at the default 10 steps make 120 edges, all tested for each
  // pixel, which is why small marks ask for 6.
  std::vector<Vec2> out;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    // Neighbours are taken round the ring so that the end joins the start smoothly. Adding n
    // before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
    const Vec2 p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    for (int s = 0; s < steps; ++s) {
      const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                     (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                    0.5);
    }
  }
  return polygon(std::move(out));
}

// The nearer shape wins. Both operands are copied into the closure, so long chains such as the
// snowflake's may be built from temporaries. Deep inside an overlap the result is a lower bound on
// the depth, not the exact value.
Sdf unite(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
// Cuts b out of a by turning b inside out. The sign is right everywhere, but near the new corners
// the distance is approximate, which shows when the result is grown or given a wide soft edge.
Sdf subtract(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
// Turns a filled shape into a band centred on its edge, 2 * half_width wide: a circle of radius 14
// with 1.6 covers radii 12.4 to 15.6.
Sdf outline(Sdf a, double half_width) {
  return [=](Vec2 p) { return std::fabs(a(p)) - half_width; };
}
// Pushes the edge outwards by `by` pixels, or inwards if it is negative, as frame() does for its
// rim. Filling a grown copy first and the shape over it is how most icons get a dark border.
Sdf grown(Sdf a, double by) {
  return [=](Vec2 p) { return a(p) - by; };
}
// The sample point moves the opposite way to the shape, hence the minus sign.
Sdf moved(Sdf a, Vec2 by) {
  return [=](Vec2 p) { return a(p - by); };
}

// Periodic fractal noise over a whole texture: `cells` lattice cells across it, so it tiles.
double tile_fbm(const Canvas& c, Vec2 p, int cells, int octaves, uint32_t seed, double gain = 0.5) {
  // Scales the texture to a whole number of lattice cells and passes the same number as the
  // noise's period, so the right edge meets the left and the bottom the top. This lets callers
  // shift p by a warp past an edge without a seam. Higher `cells` means finer detail.
  return fbm(p.x / c.w * cells, p.y / c.h * cells, cells, octaves, seed, gain);
}

Cells tile_cells(const Canvas& c, Vec2 p, int cells_x, int cells_y, uint32_t seed) {
  // The same periodic mapping for cellular noise. The surfaces below use f2 - f1, the gap between
  // the two nearest cell points, because it falls to zero along the border of two cells and so
  // traces cracks and furrows.
  return cellular(p.x / c.w * cells_x, p.y / c.h * cells_y, cells_x, cells_y, seed);
}

// Reports a failed write on stderr and returns false, leaving the caller free to go on with the
// other textures.
bool save(const Canvas& c, const std::filesystem::path& folder, const std::string& name) {
  const bool ok = write_png_rgba8(folder / (name + ".png"), c.w, c.h, c.bytes());
  if (!ok) std::fprintf(stderr, "landgen: cannot write %s.png\n", name.c_str());
  return ok;
}

// Anisotropic periodic noise over a texture: separate cell counts across and down.
double tile_fbm2(const Canvas& c, Vec2 p, int cells_x, int cells_y, int octaves, uint32_t seed) {
  // Unequal counts stretch the noise: 48 cells across and 5 down a 256-pixel texture make features
  // about 5 pixels wide and 51 tall, which read as vertical strands. Swapping the counts would
  // turn the grain.
  return fbm(p.x / c.w * cells_x, p.y / c.h * cells_y, cells_x, cells_y, octaves, seed);
}

// Small bright glints, each a pixel with a faint cross, wrapped round the edges.
void sparkle(Canvas& c, int count, uint32_t seed, Rgba colour) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const int x = rng.below(c.w), y = rng.below(c.h);
    // One strength serves the whole glint: at k = 0.8 the centre covers 0.8 and each of the four
    // neighbours 0.28. Neighbours are wrapped because a glint may fall on the border.
    const double k = rng.range(0.5, 1.0);
    c.blend(x, y, colour, k);
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      c.blend(wrap(x + dx, c.w), wrap(y + dy, c.h), colour, 0.35 * k);
  }
}

Canvas snow() {
  Canvas c(256, 256);
  auto drift = [&](Vec2 q) {
    return 0.8 * tile_fbm(c, q, 2, 3, 11) + 0.2 * tile_fbm(c, q, 6, 2, 12);
  };
  c.paint([&](Vec2 p) {
    const double h0 = drift(p);
    // Finite differences of the drift height over two pixels to the right and two down. The
    // surface brightens where it rises to the right and darkens where it rises downwards.
    const double slope = (drift(p + Vec2{2, 0}) - h0) * 0.5 - (drift(p + Vec2{0, 2}) - h0) * 0.8;
    // Flat snow sits at 0.6. The gain of 40 saturates quickly: a slope of 0.01 already gives full
    // light and -0.015 full shade.
    const double light = std::clamp(0.6 + 40 * slope, 0.0, 1.0);
    const double grain = 0.02 * tile_fbm(c, p, 96, 2, 13);
    Rgba col = mix(hex(0xdce5f2), hex(0xfafbfe), light);
    // Blue takes less of the grain than red and green, so the speckle shifts slightly in hue as
    // well as brightness.
    return Rgba{col.r + grain, col.g + grain, col.b + grain * 0.6, 1};
  });
  // Glints go on after paint(), which would overwrite them. Two passes with different seeds keep
  // the white and the bluish ones independent.
  sparkle(c, 260, 14, hex(0xffffff));
  sparkle(c, 90, 15, hex(0xd8ecff));
  return c;
}

Canvas rock() {
  Canvas c(256, 256);
  auto height = [&](Vec2 q) { return tile_fbm(c, q, 4, 6, 21, 0.55); };
  c.paint([&](Vec2 p) {
    const Vec2 warp{tile_fbm(c, p, 4, 3, 22), tile_fbm(c, p, 4, 3, 23)};
    // Only the cell lookups use the warped point; it bends their straight borders into natural
    // cracks. The height and tone noise are sampled at p itself.
    const Vec2 q = p + warp * 18;
    const double h0 = height(p);
    // Compares the height with a point 1.5 pixels right and down. Level ground gives 0.55, and the
    // scaling below turns that into 0.8 + 0.4 * 0.55 = 1.02, so the relief brightens and darkens
    // around nearly the original tone.
    const double bump = std::clamp(0.55 + 9 * ((h0 - height(p + Vec2{1.5, 1.5}))), 0.0, 1.0);
    const double tone = 0.5 + 0.5 * h0;
    Rgba col = mix(hex(0x4b4a4c), hex(0x8f8c86), tone);
    col = mix(col, hex(0x6b6258), 0.3 * (0.5 + 0.5 * tile_fbm(c, p, 6, 3, 24)));
    col = scaled(col, 0.8 + 0.4 * bump);
    const Cells big = tile_cells(c, q, 5, 5, 25);
    const Cells fine = tile_cells(c, q, 13, 13, 26);
    // A broad mask that decides where the large cracks open. The hairline cracks do the reverse,
    // dropping to 0.4 of their strength where it is 1, so the two kinds don't crowd each other.
    const double open = smoothstep(-0.2, 0.2, tile_fbm(c, p, 5, 2, 30));
    // Full on the border of two cells and gone once f2 - f1 reaches 0.05. Cells are about 51
    // pixels wide here, so that is a difference of roughly 2.6 pixels.
    const double crack = (1 - smoothstep(0.0, 0.05, big.f2 - big.f1)) * open;
    const double hair = (1 - smoothstep(0.0, 0.04, fine.f2 - fine.f1)) * (1 - 0.6 * open);
    col = scaled(col, 1 - 0.55 * crack - 0.22 * hair * (0.5 + 0.5 * tile_fbm(c, p, 8, 2, 27)));
    // A thin band just outside the crack, peaking where f2 - f1 is 0.09, brightened by up to 12
    // percent so that the crack seems to have a raised edge.
    const double lip =
        smoothstep(0.05, 0.09, big.f2 - big.f1) * (1 - smoothstep(0.09, 0.16, big.f2 - big.f1));
    col = scaled(col, 1 + 0.12 * lip * open);
    // Snow settles on high ground and keeps out of cracks. Noise 0.2 with height 0.4 gives 0.32,
    // or about 0.93 snow; the same spot inside a full crack gives 0.02, which is bare. The mix
    // below stops at 0.92 so some rock shows through.
    const double snow = smoothstep(0.22, 0.34, tile_fbm(c, p, 5, 4, 28) + 0.3 * h0 - 0.3 * crack);
    return mix(col, hex(0xe6edf6), snow * 0.92);
  });
  sparkle(c, 40, 29, hex(0xffffff, 0.7));
  return c;
}

Canvas ice() {
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    const double deep = 0.5 + 0.5 * tile_fbm(c, p, 3, 4, 31);
    const double cloud = smoothstep(0.1, 0.6, tile_fbm2(c, p, 4, 8, 4, 32));
    Rgba col = mix(hex(0x7fa9cc), hex(0xc9e3f4), deep);
    col = mix(col, hex(0xe4f1fa), 0.45 * cloud);
    const Vec2 warp{tile_fbm(c, p, 5, 3, 33), tile_fbm(c, p, 5, 3, 34)};
    const Vec2 q = p + warp * 10;
    const Cells big = tile_cells(c, q, 4, 4, 35);
    const Cells fine = tile_cells(c, q, 10, 10, 36);
    const double edge = big.f2 - big.f1;
    // The white line of the crack, about one pixel of a 64-pixel cell. The next line darkens the
    // band from there out to 0.07; its (1 - crack) factor keeps the blue shade off the white core.
    const double crack = 1 - smoothstep(0.0, 0.018, edge);
    const double shade = (1 - smoothstep(0.018, 0.07, edge)) * (1 - crack);
    // The fine network is faded by a separate noise, so hairline cracks appear in patches and not
    // evenly over the sheet.
    const double hair = (1 - smoothstep(0.0, 0.025, fine.f2 - fine.f1)) *
                        smoothstep(0.0, 0.5, tile_fbm(c, p, 6, 2, 37));
    col = mix(col, hex(0x5f8db5), 0.35 * shade);
    col = mix(col, hex(0xf4fbff), 0.85 * crack + 0.45 * hair);
    return col;
  });
  Rng rng(38);
  for (int i = 0; i < 70; ++i) {
    // Braced values are evaluated from left to right, so x is drawn before y whatever the
    // compiler. The same holds for the other {rng.range(...), rng.range(...)} pairs; each draw
    // also shifts all the later ones from that generator, so adding one changes the layout.
    const Vec2 at{rng.range(0, 256), rng.range(0, 256)};
    const double r = rng.range(0.7, 2.0);
    // Small bubbles, drawn as rings. The largest reaches 2 + 0.45 plus half a pixel of softness,
    // about 3 pixels, so a box of 4 each way holds it.
    c.fill(outline(circle(at, r), 0.45), solid(hex(0xffffff, 0.55)), at.x - 4, at.y - 4, at.x + 4,
           at.y + 4, 1, true);
  }
  return c;
}

Canvas bark_spruce() {
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    const Vec2 warp{tile_fbm(c, p, 4, 3, 41), tile_fbm(c, p, 4, 3, 42)};
    const Vec2 q = p + warp * 12;
    // Sixteen cells across and six down give plates about 16 pixels wide and 43 tall, running
    // along the trunk; the warp roughens their outlines.
    const Cells plate = tile_cells(c, q, 16, 6, 43);
    const double gap = plate.f2 - plate.f1;
    // Each plate gets one flat shade from its cell id, for example id 4321 gives 0.321. Since the
    // id is constant within a cell, the colour changes exactly at the furrows.
    const double hue = (plate.id % 1000) / 1000.0;
    const double fibre = tile_fbm2(c, p, 32, 3, 3, 44);
    Rgba col = mix(hex(0x4a3629), hex(0x75604d), hue);
    col = mix(col, hex(0x77726b), 0.4 * (0.5 + 0.5 * tile_fbm(c, p, 5, 3, 45)));
    // f1 is zero at a cell's own point and grows towards its border, so plates are lightest near
    // the middle and fall off to the furrow.
    col = scaled(col, 0.8 + 0.25 * (1 - plate.f1) + 0.2 * fibre);
    // Dark gaps between plates, varied between 0.6 and 1 by the fibre noise so that they are not
    // evenly deep. The flake band below peaks just beyond them, at a gap of 0.16, as a slightly
    // lit plate edge.
    const double furrow =
        (1 - smoothstep(0.0, 0.1, gap)) * (0.6 + 0.4 * smoothstep(-0.2, 0.3, fibre));
    col = mix(col, hex(0x1e140e), 0.8 * furrow);
    const double flake = smoothstep(0.1, 0.16, gap) * (1 - smoothstep(0.16, 0.26, gap));
    return scaled(col, 1 + 0.12 * flake);
  });
  return c;
}

// A patch of broken outline: points round an ellipse, pushed in and out by chance.
std::vector<Vec2> ragged(Vec2 centre, double rx, double ry, int points, double jag, Rng& rng) {
  // The points are evenly spaced in angle and only their distance varies: with rx = 10 and jag =
  // 0.35 it runs from 6.5 to 13.5 pixels across. It takes one number per point from the caller's
  // generator, so a new point count changes everything drawn after it. The result is meant for
  // blob(), which smooths and closes it.
  std::vector<Vec2> pts;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * kPi * i / points;
    const double k = 1 + rng.range(-jag, jag);
    pts.push_back({centre.x + rx * k * std::cos(a), centre.y + ry * k * std::sin(a)});
  }
  return pts;
}

Canvas bark_birch() {
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    // Three cells across and twelve down make the tone run in horizontal bands round the trunk,
    // the opposite direction to the spruce plates.
    const double n = tile_fbm2(c, p, 3, 12, 4, 51);
    Rgba col = mix(hex(0xd9d5cc), hex(0xf2efe8), 0.5 + 0.5 * n);
    const double peel = smoothstep(0.35, 0.6, tile_fbm2(c, p, 2, 16, 3, 52));
    return mix(col, hex(0xd8c3a4), 0.35 * peel);
  });
  Rng rng(53);
  for (int i = 0; i < 150; ++i) {  // lenticels: short dark dashes across the trunk
    const Vec2 at{rng.range(0, 256), rng.range(0, 256)};
    const double rx = rng.range(3, 13), ry = rng.range(0.6, 1.3);
    c.fill(ellipse(at, rx, ry), solid(hex(0x55504a, rng.range(0.35, 0.7))), at.x - rx - 2, at.y - 3,
           at.x + rx + 2, at.y + 3, 1, true);
  }
  for (int i = 0; i < 16; ++i) {  // black marks, wide and flat, with a grey rim
    const Vec2 at{rng.range(0, 256), rng.range(0, 256)};
    const double rx = rng.range(8, 34), ry = rng.range(2.5, 8);
    const Sdf mark = blob(ragged(at, rx, ry, 9, 0.35, rng), 6);
    // The outline can reach 1.35 radii, and the rim adds 2.5 pixels plus 1.5 of softness, so 1.5
    // radii plus 4 leaves a little over for the curve's bulge. Raising jag or the rim needs a
    // larger box.
    const double x0 = at.x - rx * 1.5 - 4, x1 = at.x + rx * 1.5 + 4;
    const double y0 = at.y - ry * 1.5 - 4, y1 = at.y + ry * 1.5 + 4;
    // The rim goes down first and wider, then the black mark covers its middle, leaving the grey
    // showing just round the outside.
    c.fill(grown(mark, 2.5), solid(hex(0x7d786f, 0.45)), x0, y0, x1, y1, 3, true);
    c.fill(mark, solid(hex(0x1c1a19, 0.95)), x0, y0, x1, y1, 1.2, true);
  }
  return c;
}

Canvas spruce_needles() {
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    return mix(hex(0x132a1b), hex(0x1f3d27), 0.5 + 0.5 * tile_fbm(c, p, 4, 3, 61));
  });
  Rng rng(62);
  for (int twig = 0; twig < 70; ++twig) {
    const Vec2 start{rng.range(0, 256), rng.range(0, 256)};
    // With y pointing down, an angle of pi/2 points down the texture; twigs lean up to 0.6
    // radians, about 34 degrees, to either side.
    const double heading = kPi / 2 + rng.range(-0.6, 0.6);
    const Vec2 dir{std::cos(heading), std::sin(heading)};
    const double len = rng.range(30, 60);
    // A twig is at most 60 pixels long plus 0.9 for its thickness and half a pixel of edge, so a
    // reach of 62 is just enough. Lengthening the twigs means enlarging this box.
    c.fill(segment(start, start + dir * len, 0.9), solid(hex(0x3a2a1c, 0.9)), start.x - 62,
           start.y - 62, start.x + 62, start.y + 62, 1, true);
    // A pair of needles every 2.2 pixels: a twig 30 long has 13 steps and so 26 needles. Later
    // twigs cover earlier ones, which builds up depth.
    for (double t = 2; t < len; t += 2.2) {
      for (int side : {-1, 1}) {
        const Vec2 base = start + dir * t;
        // Needles lean forward from the twig by 0.7 to 1.1 radians, mirrored by `side`, so they
        // sweep towards its tip.
        const double a = heading + side * rng.range(0.7, 1.1);
        const double n = rng.range(5, 10);
        const Vec2 tip = base + Vec2{std::cos(a), std::sin(a)} * n;
        const Rgba green = mix(hex(0x2a5a33), hex(0x58894c), rng.uniform());
        // About one needle in 25 is pale, as if frosted. The others get a random green and
        // brightness, so neighbours stay distinguishable.
        const Rgba col = rng.chance(0.04) ? hex(0xdfe9ef) : scaled(green, rng.range(0.7, 1.1));
        c.fill(segment(base, tip, rng.range(0.55, 0.85)), solid(col), base.x - 12, base.y - 12,
               base.x + 12, base.y + 12, 1, true);
      }
    }
  }
  return c;
}

struct FurColours {
  // Three stops from shadow to highlight. The callers fill them by position, so the order matters.
  Rgba dark, base, light;
};

// Fur whose hairs run down the texture (along v: along the body on the game's revolved shapes).
Canvas fur(FurColours k, uint32_t seed, double shagginess) {
  // Uses seed + 1 to seed + 4, so callers must leave room between seeds: the plain furs use 200,
  // 210 and 220, and the tiger passes 70 and starts its own stripe noise at 75.
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    // Moves the sample sideways and not vertically, so strands wave as they run down. Shaggier fur
    // waves more.
    const Vec2 warp{tile_fbm(c, p, 4, 2, seed + 1) * 10 * shagginess, 0};
    const double strands = tile_fbm2(c, p + warp, 48, 5, 3, seed + 2);
    const double patches = tile_fbm(c, p, 4, 3, seed + 3);
    const double t = std::clamp(0.5 + 0.45 * strands + 0.3 * patches, 0.0, 1.0);
    // Two ramps meeting at the base colour: t = 0.25 is halfway from dark to base, 0.5 is base and
    // 0.75 is halfway to light.
    return t < 0.5 ? mix(k.dark, k.base, t * 2) : mix(k.base, k.light, (t - 0.5) * 2);
  });
  Rng rng(seed + 4);
  // Shagginess raises both the number and the length of the loose hairs: at 1.5 there are 2700,
  // each 9 to 24 pixels long. The box below allows 40 pixels downwards, which limits how far it
  // can be raised.
  const int hairs = static_cast<int>(1800 * shagginess);
  for (int i = 0; i < hairs; ++i) {
    const Vec2 a{rng.range(0, 256), rng.range(0, 256)};
    const double len = rng.range(6, 16) * shagginess;
    const Vec2 b = a + Vec2{rng.range(-0.25, 0.25) * len, len};
    const Rgba col = rng.chance(0.5) ? k.light : k.dark;
    // Low opacity lets crossing hairs build up gradually over the painted strands instead of
    // standing out as lines.
    c.fill(segment(a, b, 0.5), solid(with_alpha(col, 0.35)), a.x - 20, a.y - 2, a.x + 20, a.y + 40,
           1, true);
  }
  return c;
}

Canvas fur_tiger() {
  Canvas c = fur({hex(0xa4520f), hex(0xd8771d), hex(0xf2a957)}, 70, 0.8);
  // The stripes are painted on a canvas of their own and laid over afterwards, because painting
  // them on `c` would replace the fur.
  Canvas stripes(256, 256);
  stripes.paint([&](Vec2 p) {
    const double wobble =
        0.45 * tile_fbm2(c, p, 2, 3, 3, 75) + 0.05 * tile_fbm2(c, p, 40, 4, 2, 76);
    // Five whole waves fit the height, so the pattern meets itself at the top and bottom. `wobble`
    // is measured in waves, about 51 pixels each, so its 0.45 term can bend a stripe by up to some
    // 23 pixels.
    const double s = std::sin(2 * kPi * (p.y / 256 * 5 + wobble));
    const double width = 0.42 + 0.38 * tile_fbm2(c, p, 3, 2, 2, 77);
    const double broken = smoothstep(-0.35, 0.05, tile_fbm2(c, p, 4, 3, 3, 78));
    // Ink appears where the wave rises above 1 - width: at a width of 0.42 it starts at 0.58 and
    // is full at 0.68. `broken` then rubs out stretches, so the stripes do not run unbroken round
    // the body.
    const double ink = smoothstep(1 - width, 1 - width + 0.1, s) * broken;
    return hex(0x17110c, 0.95 * ink);
  });
  // The coverage is 1 because the ink's strength is already in the stripe's alpha; where that is
  // zero, blend() leaves the fur alone.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      c.blend(x, y, stripes.at(x, y), 1);
  return c;
}

Canvas fur_sheep() {
  Canvas c(256, 256);
  // Folding the noise about zero makes it 1 along the lines where the noise changes sign and lower
  // towards its extremes, which gives rounded, connected clumps.
  auto lumps = [&](Vec2 q) { return 1 - std::fabs(tile_fbm(c, q, 10, 3, 81)); };
  c.paint([&](Vec2 p) {
    const double h0 = lumps(p);
    // Relief from comparing the clump height with a point down and to the right. It is clamped to
    // 0.2 below, so shading stays between 0.75 and 1.15 of the colour.
    const double lit = (h0 - lumps(p + Vec2{1.5, 1.5})) * 6;
    Rgba col = mix(hex(0x9a8f78), hex(0xf1ebdd), smoothstep(0.45, 0.95, h0));
    col = scaled(col, 0.95 + std::clamp(lit, -0.2, 0.2));
    return mix(col, hex(0xcdbf9f), 0.25 * (0.5 + 0.5 * tile_fbm(c, p, 3, 3, 85)));
  });
  Rng rng(86);
  for (int i = 0; i < 1400; ++i) {  // curls: short arcs, a dark crease under a light lock
    const Vec2 at{rng.range(0, 256), rng.range(0, 256)};
    const double r = rng.range(2.5, 5.5), start = rng.range(0, 2 * kPi);
    const double sweep = rng.range(2.5, 4.5);
    const Sdf arc = [=](Vec2 p) {
      const Vec2 d = p - at;
      // The angle of p measured on from the arc's start. atan2 minus start lies between -3 pi and
      // pi, and fmod keeps the sign of its input, so 4 pi is added first to get a result in 0..2
      // pi.
      const double a = std::fmod(std::atan2(d.y, d.x) - start + 4 * kPi, 2 * kPi);
      // Past the end of the sweep, the nearest part of the arc is one of its two ends, which gives
      // the lock round caps. Within the sweep it is the plain distance to the circle.
      if (a > sweep) {
        const Vec2 e0 = at + Vec2{std::cos(start), std::sin(start)} * r;
        const Vec2 e1 = at + Vec2{std::cos(start + sweep), std::sin(start + sweep)} * r;
        return std::min(distance(p, e0), distance(p, e1)) - 0.8;
      }
      return std::fabs(length(d) - r) - 0.8;
    };
    // The crease is the same arc shifted right and down and filled first, so the light lock covers
    // all but its lower edge. The largest curl plus softness reaches 6.9 pixels; the extra pixel
    // on the far sides of the box makes room for the shift.
    c.fill(moved(arc, {0.8, 1.2}), solid(hex(0x7a6f5c, 0.35)), at.x - 8, at.y - 8, at.x + 9,
           at.y + 9, 1.2, true);
    c.fill(arc, solid(hex(0xfbf7ee, 0.5)), at.x - 8, at.y - 8, at.x + 9, at.y + 9, 1.2, true);
  }
  return c;
}

Canvas feathers_crow() {
  Canvas c(256, 256, hex(0x08090c));
  constexpr int kRows = 8, kPerRow = 8;
  constexpr double kStep = 256.0 / kPerRow, kRowStep = 256.0 / kRows;
  Rng rng(91);
  for (int row = kRows; row >= -1; --row) {  // the upper rows overlap the lower ones
    for (int i = 0; i < kPerRow; ++i) {
      // Odd rows are shifted by half a feather, 16 pixels, like roof tiles. For row -1 the
      // remainder is -1, which still counts as true, so it is staggered like the other odd rows.
      const double x = (i + (row % 2 ? 0.5 : 0.0)) * kStep + rng.range(-2, 2);
      const double y = row * kRowStep + rng.range(-2, 2);
      const Vec2 root{x, y - 8}, tip{x, y + 40};
      // The vane is about 54 pixels long on a row step of 32, so each row hangs over the next and
      // leaves no background between them.
      const Sdf vane = blob({{x, y - 10},
                             {x + 16, y + 4},
                             {x + 13, y + 28},
                             {x + 2, y + 44},
                             {x - 2, y + 44},
                             {x - 13, y + 28},
                             {x - 16, y + 4}},
                            8);
      const double sheen = rng.range(0.6, 1.0);
      const Paint body = [=](Vec2 p) {
        const double across = std::fabs(p.x - x) / 17;
        const double along = std::clamp((p.y - y + 10) / 52, 0.0, 1.0);
        // Fine barbs slanting back from the shaft: the phase depends on the distance from the
        // middle as well as on y, and repeats about every 4 pixels down the feather.
        const double barbs = 0.5 + 0.5 * std::sin((p.y - std::fabs(p.x - x) * 0.8) * 1.6);
        Rgba col = mix(hex(0x262c40), hex(0x0a0a0e), std::clamp(across * 1.3, 0.0, 1.0));
        col = mix(col, hex(0x1f3030), 0.3 * along * (1 - across));
        col = scaled(col, sheen * (0.7 + 0.4 * along) * (0.82 + 0.18 * barbs));
        return col;
      };
      const double bx0 = x - 20, by0 = y - 12, bx1 = x + 20, by1 = y + 45;
      // A soft dark border laid before the vane separates it from the feathers already beneath;
      // without it the near-black feathers would merge.
      c.fill(grown(vane, 1.5), solid(hex(0x000000, 0.6)), bx0, by0, bx1, by1 + 2, 2, true);
      c.fill(vane, body, bx0, by0, bx1, by1, 1, true);
      c.fill(segment(root, tip, 0.7), solid(hex(0x50566a, 0.8)), bx0, by0, bx1, by1, 1, true);
    }
  }
  return c;
}

Canvas wood_logs() {
  Canvas c(256, 256);
  constexpr double kLog = 64;
  c.paint([&](Vec2 p) {
    // Four logs of 64 pixels fill the height exactly, so the joint at the bottom meets the one at
    // the top. v runs from 0 to 1 down each log.
    const int log = static_cast<int>(p.y / kLog);
    const double v = std::fmod(p.y, kLog) / kLog;
    // Zero at the joints and 1 along the middle of the log. The square root taken below flattens
    // the curve, so the log stays bright over most of its width and darkens quickly at its edges,
    // from 1.05 down to 0.45.
    const double round = std::sin(kPi * std::clamp((v - 0.05) / 0.9, 0.0, 1.0));
    // Each log samples the grain 61 pixels further along, so they don't show the same figure one
    // above another.
    const double grain = tile_fbm2(c, p + Vec2{log * 61.0, 0}, 3, 48, 4, 101);
    const double rings = 0.5 + 0.5 * std::sin(grain * 18);
    Rgba col = mix(hex(0x5b3a22), hex(0x9c6d42), 0.5 + 0.35 * grain + 0.1 * rings);
    col = mix(col, hex(0x6f665e), 0.25 * (0.5 + 0.5 * tile_fbm(c, p, 4, 3, 102 + log)));
    col = scaled(col, 0.45 + 0.6 * std::pow(round, 0.5));
    // The outer twentieth of each log is the pale filling between logs. It replaces the wood
    // colour altogether, so it must come after the shading.
    if (v < 0.05 || v > 0.95) {
      const double chink = 0.5 + 0.5 * tile_fbm(c, p, 32, 2, 103);
      col = mix(hex(0x8f887c), hex(0xc9c3b5), chink);
      if (v < 0.05) col = scaled(col, 0.55 + 0.45 * v / 0.05);  // shadow under the log above
    }
    return col;
  });
  Rng rng(104);
  for (int i = 0; i < 7; ++i) {
    const double y = (rng.below(4) + rng.range(0.35, 0.65)) * kLog, x = rng.range(0, 256);
    const double rx = rng.range(4, 8), ry = rx * 0.6;
    // Rings are drawn from the largest down to the smallest, because each covers the middle of the
    // one before; the shades alternate and end on a dark core.
    for (int ring = 3; ring >= 0; --ring) {
      const Rgba col = ring % 2 ? hex(0x7a5232) : hex(0x3a2414);
      c.fill(ellipse({x, y}, rx * (1 + 0.45 * ring), ry * (1 + 0.3 * ring)),
             solid(with_alpha(col, 0.8)), x - 20, y - 10, x + 20, y + 10, 1.5, true);
    }
  }
  return c;
}

Canvas canvas_cloth() {
  Canvas c(256, 256);
  constexpr double kThread = 4;
  c.paint([&](Vec2 p) {
    // Sixty-four threads of 4 pixels each way. The even number keeps the over-and-under
    // checkerboard regular across the texture's edges.
    const int i = static_cast<int>(p.x / kThread), j = static_cast<int>(p.y / kThread);
    const double u = std::fmod(p.x, kThread) / kThread, v = std::fmod(p.y, kThread) / kThread;
    const bool warp_on_top = (i + j) % 2 == 0;
    // A thread is brightest along its middle and dark at its sides, measured across whichever
    // thread lies on top at this crossing.
    const double profile = std::sin(kPi * (warp_on_top ? u : v));
    // The shade depends on the thread's own number and not on the crossing, so each thread keeps
    // one tone along its length. The second argument, 1 or 2, keeps vertical thread 5 from
    // matching horizontal thread 5.
    const double thread = hash01(warp_on_top ? i : j, warp_on_top ? 1 : 2, 111);
    Rgba col = mix(hex(0x9c8f6a), hex(0xbfb28a), thread);
    col = scaled(col, 0.72 + 0.34 * profile);
    const double dirt = smoothstep(0.1, 0.6, tile_fbm(c, p, 3, 4, 112));
    return mix(col, hex(0x6e6448), 0.3 * dirt);
  });
  return c;
}

// Marks and particles: white or coloured shapes on transparency, soft at their edges and clear
// of the image border, so they blend wherever they are laid.

Canvas bullet_hole() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  Rng rng(121);
  // The layers go from the bottom up: a faint stain, cracks, a pale chipped ring, a dark rim and
  // the hole itself, which hides the inner ends of the cracks.
  c.fill(circle(m, 30), radial(hex(0x2a1f18, 0.55), hex(0x2a1f18, 0.0), m, 30), 1);
  for (int i = 0; i < 9; ++i) {  // cracks run out from the rim, jagged and thinning
    // Nine directions 40 degrees apart, each off by up to 12 degrees, so cracks go all round but
    // not evenly.
    double a = 2 * kPi * (i + rng.range(-0.3, 0.3)) / 9;
    Vec2 at = m + Vec2{std::cos(a), std::sin(a)} * 9;
    const double len = rng.range(22, 46);
    double width = 1.5;
    // Walks outwards in 5-pixel steps, turning a little each time: a length of 22 takes 5 steps.
    // Each step starts where the last ended, so the round-ended strokes join without gaps.
    for (double walked = 0; walked < len; walked += 5) {
      a += rng.range(-0.45, 0.45);
      const Vec2 next = at + Vec2{std::cos(a), std::sin(a)} * 5;
      c.fill(segment(at, next, width), solid(hex(0x15100c, 0.85)), 1);
      if (rng.chance(0.25)) {
        const double b = a + rng.range(0.5, 0.9) * (rng.chance(0.5) ? 1 : -1);
        c.fill(segment(next, next + Vec2{std::cos(b), std::sin(b)} * rng.range(4, 9), width * 0.6),
               solid(hex(0x15100c, 0.7)), 1);
      }
      at = next;
      // Thins by 15 percent a step, 1.5 then 1.275 then 1.08, and stops at 0.45 so the far end is
      // still visible.
      width = std::max(0.45, width * 0.85);
    }
  }
  const Sdf chipped = blob(ragged(m, 17, 17, 14, 0.25, rng), 6);
  c.fill(outline(chipped, 2.2), solid(hex(0xbdb4a6, 0.55)), 1.5);
  const Sdf hole = blob(ragged(m, 10, 10, 11, 0.18, rng), 6);
  c.fill(grown(hole, 3), radial(hex(0x3a2c22, 0.95), hex(0x3a2c22, 0.6), m, 14), 1.5);
  c.fill(hole, radial(hex(0x000000), hex(0x140e0a), m, 10), 1);
  return c;
}

Canvas blood_splat() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  Rng rng(131);
  // One paint centred on the splat serves the streaks, droplets and pool, so overlapping pieces
  // agree in colour and merge into a single stain.
  const Paint blood = radial(hex(0x8e1010, 0.95), hex(0x5a0606, 0.95), m, 40);
  for (int i = 0; i < 11; ++i) {  // streaks thrown out from the centre
    const double a = rng.range(0, 2 * kPi), len = rng.range(30, 54);
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 end = m + dir * len;
    c.fill(
        [=](Vec2 p) {
          // A stroke whose radius shrinks with t, from 5.5 at the centre through 3.25 halfway to 1
          // at the end, where a round bead is added afterwards.
          const double t = std::clamp(dot(p - m, dir) / len, 0.0, 1.0);
          return distance(p, m + dir * (t * len)) - lerp(5.5, 1.0, t);
        },
        blood, 1);
    c.fill(circle(end, rng.range(1.6, 3.2)), blood, 1);
  }
  c.fill(blob(ragged(m, 27, 24, 16, 0.28, rng), 6), blood, 1);
  for (int i = 0; i < 26; ++i) {  // droplets
    const double a = rng.range(0, 2 * kPi), d = rng.range(32, 58);
    const Vec2 at = m + Vec2{std::cos(a), std::sin(a)} * d;
    c.fill(circle(at, rng.range(1.0, 3.6)), blood, 1);
  }
  c.fill(ellipse(m + Vec2{-7, -8}, 9, 5, -0.6), solid(hex(0xc03030, 0.35)), 4);
  return c;
}

Canvas smoke_puff() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.paint([&](Vec2 p) {
    const double r = distance(p, m) / 58;
    // The noise repeats after 64 cells of 22 pixels, far beyond the 128-pixel image, so no
    // repetition shows. It need not tile, as the puff fades out towards the border.
    const double billow = 0.5 + 0.5 * fbm(p.x / 22, p.y / 22, 64, 4, 141);
    // The billows push the puff's edge in or out by up to an eighth of its radius and also thin it
    // from within, which breaks up the round outline.
    const double alpha =
        (1 - smoothstep(0.25, 1.0, r + 0.25 * (billow - 0.5))) * (0.55 + 0.45 * billow);
    // Lighter towards the top. The sum can reach 0.78 + 0.22 + 0.1 = 1.1, which bytes() limits to
    // white.
    const double shade = 0.78 + 0.22 * (1 - p.y / 128) + 0.1 * billow;
    return Rgba{shade, shade, shade * 1.01, std::clamp(alpha, 0.0, 1.0) * 0.9};
  });
  return c;
}

// A muzzle flash seen from behind the gun: a hot white core and five short flame petals,
// drawn additively, so the black around it adds nothing.
Canvas muzzle_flash() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.paint([&](Vec2 p) {
    const Vec2 d = p - m;
    const double r = length(d);
    const double a = std::atan2(d.y, d.x);
    // Peaks five times round the circle, ranging from 0.1 to 1. Squared below, it sets how far the
    // flame reaches: it fades over 32 pixels along a petal but about 6 between petals.
    const double petals = 0.55 + 0.45 * std::cos(5 * a);
    const double flame = std::exp(-r / (6 + 26 * petals * petals));
    const double core = std::exp(-r * r / 50);
    // Forces the brightness to zero by 62 pixels from the centre, so the square border of the
    // image can't show as an edge. spark() does the same at 31.
    const double edge = 1 - smoothstep(52, 62, r);
    const double v = std::clamp(flame + core, 0.0, 1.0) * edge;
    return with_alpha(mix(hex(0xff7a1a), hex(0xfff4d0), std::clamp(core * 1.4, 0.0, 1.0)), v);
  });
  return c;
}

Canvas spark() {
  Canvas c(64, 64);
  const Vec2 m{32, 32};
  c.paint([&](Vec2 p) {
    const Vec2 d = p - m;
    const double r = length(d);
    const double glow = std::exp(-r * r / 60);
    // Each product is a long streak, thin across (1.1 pixels) and slow to fade along (11 pixels);
    // together they make a four-pointed star.
    const double rays = std::exp(-std::fabs(d.y) / 1.1) * std::exp(-std::fabs(d.x) / 11) +
                        std::exp(-std::fabs(d.x) / 1.1) * std::exp(-std::fabs(d.y) / 11);
    const double edge = 1 - smoothstep(26, 31, r);
    const double a = std::clamp(glow + 0.8 * rays, 0.0, 1.0) * edge;
    const double white = std::clamp(std::exp(-r * r / 12), 0.0, 1.0);
    return with_alpha(mix(hex(0xffc861), hex(0xffffff), white), a);
  });
  return c;
}

Canvas snowflake() {
  Canvas c(64, 64);
  const Vec2 m{32, 32};
  c.fill(circle(m, 24), radial(hex(0xffffff, 0.28), hex(0xffffff, 0), m, 24), 1);
  // All arms and branches are gathered into one shape of 31 parts before filling. Filling them
  // singly would lay the translucent blue border over white parts already drawn.
  Sdf flake = circle(m, 3.5);
  for (int arm = 0; arm < 6; ++arm) {
    // The first arm points straight up and the others follow at 60 degrees.
    const double a = arm * kPi / 3 - kPi / 2;
    const Vec2 dir{std::cos(a), std::sin(a)};
    flake = unite(flake, segment(m, m + dir * 25, 1.6));
    // Pairs of branches sit 10.5 and 17.5 pixels along the 25-pixel arm and leave it at 60
    // degrees; the outer pair is shorter.
    for (auto [t, len] : {std::pair{0.42, 8.0}, {0.7, 6.0}}) {
      const Vec2 base = m + dir * (25 * t);
      for (double side : {-1.0, 1.0}) {
        const Vec2 branch = rotated(dir, side * kPi / 3) * len;
        flake = unite(flake, segment(base, base + branch, 1.2));
      }
    }
  }
  c.fill(grown(flake, 1.2), solid(hex(0xb8d4ee, 0.6)), 1.5);
  c.fill(flake, solid(hex(0xffffff)), 1);
  return c;
}

// The few letters the art needs, as strokes in a box one unit high (y down), so titles and
// labels are drawn as shapes like everything else.
using Strokes = std::vector<std::vector<Vec2>>;

// Angles are in degrees and, with y down, run clockwise on screen: -90 is the top, 0 the right and
// 90 the bottom. If from_deg is the larger, the arc runs the other way, as in the bowl of the U.
// Seventeen points give sixteen straight pieces.
std::vector<Vec2> arc(Vec2 centre, double rx, double ry, double from_deg, double to_deg) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= 16; ++i) {
    const double a = lerp(from_deg, to_deg, i / 16.0) * kPi / 180;
    pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  return pts;
}

// Pieces may share their meeting point, as in the D, where the bar ends at the arc's start; that
// makes a stroke of about zero length, which segment() can handle.
std::vector<Vec2> joined(std::vector<Vec2> a, const std::vector<Vec2>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Glyph {
  // Each inner list is one pen stroke whose points are joined in order; separate strokes are not
  // connected. Coordinates and width are in units of the letter's height.
  Strokes strokes;
  double width;
};

Glyph glyph(char ch) {
  switch (ch) {
    case 'T':
      return {{{{0, 0}, {0.72, 0}}, {{0.36, 0}, {0.36, 1}}}, 0.72};
    case 'U':
      return {{joined(joined({{0, 0}}, arc({0.34, 0.64}, 0.34, 0.36, 180, 0)), {{0.68, 0}})}, 0.68};
    case 'N':
      return {{{{0, 1}, {0, 0}, {0.68, 1}, {0.68, 0}}}, 0.68};
    case 'D':
      return {{{{0, 0}, {0, 1}},
               joined(joined({{0, 0}, {0.28, 0}}, arc({0.28, 0.5}, 0.42, 0.5, -90, 90)), {{0, 1}})},
              0.7};
    case 'R':
      return {{{{0, 1}, {0, 0}, {0.36, 0}},
               joined(arc({0.36, 0.27}, 0.28, 0.27, -90, 90), {{0, 0.54}}),
               {{0.3, 0.54}, {0.68, 1}}},
              0.68};
    case 'A':
      return {{{{0, 1}, {0.37, 0}, {0.74, 1}}, {{0.15, 0.64}, {0.59, 0.64}}}, 0.74};
  }
  // Any character without a case, a space or a lower-case letter included, draws nothing and
  // advances by half a letter height. text_shape() and text_width() both use this, so layout and
  // measure agree.
  return {{}, 0.5};
}

// Text as one shape: `height` pixels tall from its top-left `origin`, strokes `weight` thick.
Sdf text_shape(const std::string& text, Vec2 origin, double height, double weight, double spacing) {
  // Flattens the letters into a list of straight strokes in pixels. Strokes are centred on the
  // outline, so the letters extend weight / 2 beyond `height` at top and bottom. With nothing to
  // draw, the distance stays at 1e9 and fill() leaves the canvas alone.
  std::vector<std::pair<Vec2, Vec2>> segments;
  double x = 0;
  for (char ch : text) {
    const Glyph g = glyph(ch);
    for (const auto& line : g.strokes)
      for (size_t i = 0; i + 1 < line.size(); ++i)
        segments.push_back({origin + Vec2{x + line[i].x, line[i].y} * height,
                            origin + Vec2{x + line[i + 1].x, line[i + 1].y} * height});
    // x is counted in letter heights, as is `spacing`, and is scaled to pixels when the points are
    // placed.
    x += g.width + spacing;
  }
  return [segments, r = weight / 2](Vec2 p) {
    double d = 1e9;
    for (const auto& [a, b] : segments)
      d = std::min(d, segment(a, b, r)(p));
    return d;
  };
}

// The advance of all letters less the gap after the last one, so text can be centred; it needs at
// least one character. "TUNDRA" has widths of 4.2 in total and five gaps of 0.3, which is 5.7, or
// 855 pixels at a height of 150.
double text_width(const std::string& text, double height, double spacing) {
  double x = 0;
  for (char ch : text)
    x += glyph(ch).width + spacing;
  return (x - spacing) * height;
}

// UI pieces: drawn light on dark, semi-transparent where they sit over the game.

Canvas scope_overlay() {
  Canvas c(1024, 1024);
  const Vec2 m{512, 512};
  constexpr double kRadius = 488;
  c.paint([&](Vec2 p) {
    const double r = distance(p, m);
    // Darkens over the last 70 pixels inside the rim. Squaring keeps most of the view clear:
    // halfway along the ramp, at 453 pixels, the black is about 0.21. Beyond the radius 1 is
    // added, which makes it opaque.
    const double vignette = smoothstep(kRadius - 70, kRadius, r);
    return hex(0x000000, std::clamp(0.85 * vignette * vignette + (r > kRadius ? 1 : 0), 0.0, 1.0));
  });
  c.fill(circle(m, kRadius), hex(0x000000, 0.0), 1);
  c.fill(outline(circle(m, kRadius), 2), hex(0x1a1d22, 1), 1.5);
  const Rgba ink = hex(0x050505, 0.92);
  // The thin cross ends where the heavy posts begin, about 273 pixels out. The posts run 10 pixels
  // past the rim so no gap opens there.
  constexpr double kPost = 0.56 * kRadius;
  Sdf reticle = unite(segment({m.x - kPost, m.y}, {m.x + kPost, m.y}, 0.9),
                      segment({m.x, m.y - kPost}, {m.x, m.y + kPost}, 0.9));
  for (auto [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
    const double half = dy < 0 ? 2.5 : 6;  // the top post is fine, the others heavy
    const Vec2 from = m + Vec2{dx, dy} * kPost, to = m + Vec2{dx, dy} * (kRadius + 10);
    reticle = unite(reticle, segment(from, to, half));
  }
  constexpr double kMil = 26;
  // Marks every 26 pixels; the ninth is at 234, still on the thin part of the cross. Each is
  // longer across its line than along it, so it reads as a tick.
  for (int i = 1; i <= 9; ++i) {
    for (auto [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
      const Vec2 at = m + Vec2{dx, dy} * (i * kMil);
      reticle = unite(reticle, ellipse(at, dx != 0 ? 2.4 : 3.4, dx != 0 ? 3.4 : 2.4));
    }
  }
  // The reticle is filled as one shape because the ink is translucent, and separate fills would
  // darken where the lines cross.
  c.fill(reticle, ink, 1.2);
  c.fill(circle(m, 2.2), hex(0xd01818, 0.95), 1);
  return c;
}

// Binoculars: two joined round lenses, soft-edged, black round them; a faint thin cross in the
// middle marks where the hunter is looking.
Canvas binocular_mask() {
  Canvas c(1024, 512);
  const Vec2 left{512 - 190, 256}, right{512 + 190, 256};
  constexpr double kRadius = 236;
  c.paint([&](Vec2 p) {
    // Taking the nearer lens centre joins the two circles. The centres are 380 pixels apart and
    // the radius is 236, so they overlap in the middle as one opening.
    const double r = std::min(distance(p, left), distance(p, right));
    const double vignette = smoothstep(kRadius - 60, kRadius, r);
    return hex(0x000000, std::clamp(0.9 * vignette * vignette + (r > kRadius ? 1 : 0), 0.0, 1.0));
  });
  const Vec2 m{512, 256};
  c.fill(unite(segment({m.x - 18, m.y}, {m.x + 18, m.y}, 0.8),
               segment({m.x, m.y - 18}, {m.x, m.y + 18}, 0.8)),
         hex(0x101418, 0.55), 1);
  return c;
}

// Iron sights as the hunter sees them along the barrel: the rear blade with its U notch and the
// front post standing in the notch, its bead at the aim point, 48 pixels below the top.
Canvas iron_sight() {
  Canvas c(1024, 256);
  const Vec2 m{512, 48};
  const Rgba steel = hex(0x15171a, 0.97), edge = hex(0x4a5058, 0.9);
  // The post's top is exactly at the aim point and its lower end runs off the image, so the bottom
  // edge never shows.
  const Sdf post = rounded_box({m.x, m.y + 150}, 11, 150, 2);
  // The box opens the notch through the blade's top and the circle rounds its floor, 102 pixels
  // below the aim point. Box and circle share a half width of 42, so the sides run smoothly into
  // the curve.
  const Sdf notch = unite(rounded_box({m.x, m.y - 90}, 42, 150, 0), circle({m.x, m.y + 60}, 42));
  const Sdf blade = subtract(rounded_box({m.x, m.y + 110}, 500, 110, 22), notch);
  c.fill(grown(post, 2), edge, 1.5);
  c.fill(post, hex(0x1c1f23, 1), 1.5);
  // The blade is laid over the post, hiding its lower part, so the post appears to stand behind
  // the notch. The border of the grown blade also runs round the notch.
  c.fill(grown(blade, 2), edge, 1.5);
  c.fill(blade, steel, 1.5);
  c.fill(circle({m.x, m.y + 6}, 4.5), hex(0xf2c14e, 0.95), 1);  // the post's bead
  return c;
}

// A reflex sight: the tube's dark rim, its faintly tinted glass, and the red dot at the centre.
Canvas red_dot_sight() {
  Canvas c(1024, 1024);
  const Vec2 m{512, 512};
  constexpr double kGlass = 300;
  c.fill(circle(m, kGlass), hex(0x6fb0c8, 0.07), 1);
  // Half width 34 round a radius 34 beyond the glass makes the rim start where the glass ends and
  // reach 368 pixels. The mount below overlaps it by 18 pixels, so the two join.
  c.fill(outline(circle(m, kGlass + 34), 34), hex(0x121417, 0.97), 1.5);
  c.fill(outline(circle(m, kGlass + 1), 2), hex(0x4a5058, 0.9), 1);
  c.fill(rounded_box({m.x, m.y + kGlass + 110}, 120, 60, 14), hex(0x121417, 0.97), 1.5);
  // With a softness of 8 the glow fades between 8 and 16 pixels from the centre. The sharp dot
  // goes on top.
  c.fill(circle(m, 12), hex(0xff2a1a, 0.18), 8);  // the dot's glow
  c.fill(circle(m, 4.5), hex(0xff3322, 1), 1);
  return c;
}

// Where the grenade comes down: a ring with a mark at its foot, bright on snow and on trees.
Canvas landing_mark() {
  Canvas c(64, 64);
  const Vec2 m{32, 32};
  // The ring has ticks to the left, to the right and below, and none above. The dark copy grown by
  // 1.6 goes down first so the mark keeps an outline on a bright background.
  Sdf marks = unite(outline(circle(m, 14), 1.6), circle(m, 2.4));
  marks = unite(marks, segment({m.x, m.y + 18}, {m.x, m.y + 28}, 1.6));
  marks = unite(marks, segment({m.x - 18, m.y}, {m.x - 26, m.y}, 1.6));
  marks = unite(marks, segment({m.x + 18, m.y}, {m.x + 26, m.y}, 1.6));
  c.fill(grown(marks, 1.6), hex(0x000000, 0.55), 1.5);
  c.fill(marks, hex(0xffb020, 0.95), 1);
  return c;
}

Canvas crosshair(Rgba colour, bool ring) {
  Canvas c(64, 64);
  const Vec2 m{32, 32};
  // The four arms run from 7 to 20 pixels, leaving a gap round the centre dot so the target isn't
  // covered. The optional ring lies outside the arms at 25.
  Sdf marks = circle(m, 1.6);
  for (auto [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
    marks = unite(marks, segment(m + Vec2{dx, dy} * 7, m + Vec2{dx, dy} * 20, 1.3));
  if (ring) marks = unite(marks, outline(circle(m, 25), 1.2));
  c.fill(grown(marks, 1.4), hex(0x000000, 0.55), 1.5);
  c.fill(marks, colour, 1);
  return c;
}

// The frame round the minimap: its inner edge at 0.92 of the radius, where the map's disc ends.
Canvas minimap_ring() {
  Canvas c(256, 256);
  const Vec2 m{128, 128};
  const Sdf band = subtract(circle(m, 127), circle(m, 116));
  c.fill(band, linear(hex(0x3a4d62, 0.95), hex(0x1c2632, 0.95), {0, 0}, {0, 256}), 1);
  c.fill(outline(circle(m, 116), 1), hex(0xdce8f2, 0.9), 1);
  c.fill(outline(circle(m, 126.5), 0.8), hex(0x9fb2c4, 0.8), 1);
  // Starts at 1 because the top is taken by the letter N. Angles run clockwise from the top in
  // steps of 30 degrees, and every third tick, at the quarter points, is longer and heavier.
  for (int k = 1; k < 12; ++k) {
    const double a = k * kPi / 6;
    const Vec2 dir{std::sin(a), -std::cos(a)};
    c.fill(segment(m + dir * (k % 3 == 0 ? 117 : 120), m + dir * 124, k % 3 == 0 ? 1.4 : 0.8),
           hex(0xdce8f2, 0.85), 1);
  }
  // Centred by its measured width: 0.68 * 8 = 5.44 pixels, so it starts at 125.28.
  c.fill(text_shape("N", {128 - text_width("N", 8, 0) / 2, 2.5}, 8, 2, 0), hex(0xff6a5a), 1);
  return c;
}

Canvas minimap_arrow() {
  Canvas c(64, 64);
  // The third point lies above the two tail corners, which makes the notch. The arrow points up at
  // rest.
  const Sdf arrow = polygon({{32, 6}, {53, 55}, {32, 43}, {11, 55}});
  c.fill(moved(grown(arrow, 2), {0, 2}), hex(0x000000, 0.35), 4);
  c.fill(grown(arrow, 2.2), hex(0x1b2229), 1);
  c.fill(arrow, linear(hex(0xfff1a8), hex(0xf3b624), {20, 10}, {44, 55}), 1);
  return c;
}

Canvas minimap_dot() {
  Canvas c(32, 32);
  const Vec2 m{16, 16};
  c.fill(circle(m, 11.5), hex(0x1b1414, 0.9), 1);
  c.fill(circle(m, 9.5), radial(hex(0xff6b5c), hex(0xc4221a), m + Vec2{-3, -3}, 13), 1);
  c.fill(circle(m + Vec2{-3, -3.5}, 2.5), hex(0xffffff, 0.55), 2);
  return c;
}

Canvas minimap_camp() {
  Canvas c(64, 64);
  const Sdf tent = polygon({{32, 9}, {57, 52}, {7, 52}});
  const Sdf door = polygon({{32, 26}, {41, 52}, {23, 52}});
  c.fill(grown(tent, 2.5), hex(0x1b2229, 0.95), 1);
  c.fill(tent, linear(hex(0xffc15a), hex(0xd9812a), {20, 10}, {44, 52}), 1);
  c.fill(door, hex(0x5a3212), 1);
  c.fill(segment({32, 9}, {32, 4}, 1.4), hex(0x1b2229), 1);
  c.fill(polygon({{33, 3}, {42, 6}, {33, 9}}), hex(0xe84a3a), 1);
  return c;
}

// A rounded, semi-transparent frame for 9-slicing: the corners sit in the outer `radius` pixels
// and the middle is plain, so it stretches to any size.
Canvas frame(int size, double radius, Rgba top, Rgba bottom, Rgba rim, double highlight) {
  Canvas c(size, size);
  const double half = size / 2.0;
  // Kept 1.5 pixels inside the image so that its antialiased edge isn't cut off.
  const Sdf box = rounded_box({half, half}, half - 1.5, half - 1.5, radius);
  c.fill(
      box,
      [&](Vec2 p) {
        const double t = std::clamp(p.y / size, 0.0, 1.0);
        Rgba col = mix(top, bottom, t);
        // The highlight fades out within `radius` pixels of the top, inside the upper slice, so
        // stretching the middle does not smear it.
        const double glow = highlight * (1 - smoothstep(0, radius, p.y));
        return Rgba{col.r + glow, col.g + glow, col.b + glow, col.a};
      },
      1);
  // The rim's centre line lies 1.5 pixels inside the edge, so its full 2.6-pixel width stays
  // within the box.
  c.fill(outline(grown(box, -1.5), 1.3), rim, 1);
  return c;
}

// A round touch button: a disc with a rim and an icon laid over it.
Canvas round_button(Rgba light, Rgba dark, const std::function<void(Canvas&, Vec2)>& icon) {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  // The order is shadow, disc, rim, gloss and then the icon. The icon callback gets the canvas and
  // its centre and must draw with fill(), since paint() would erase the button.
  c.fill(circle(m + Vec2{0, 2}, 60), hex(0x000000, 0.3), 4);
  c.fill(circle(m, 58), radial(light, dark, m + Vec2{-16, -20}, 90), 1);
  c.fill(outline(circle(m, 56.5), 1.6), hex(0xffffff, 0.55), 1);
  c.fill(ellipse(m + Vec2{0, -30}, 36, 16), hex(0xffffff, 0.10), 6);
  icon(c, m);
  return c;
}

// Draws an icon shape white with a soft dark edge, so it reads on any button colour.
void icon_shape(Canvas& c, const Sdf& shape, Rgba colour = hex(0xffffff, 0.95)) {
  c.fill(grown(shape, 1.6), hex(0x000000, 0.3), 2.5);
  c.fill(shape, colour, 1);
}

void fire_icon(Canvas& c, Vec2 m) {
  Sdf sight = outline(circle(m, 24), 3.2);
  for (auto [dx, dy] : {std::pair{-1.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
    sight = unite(sight, segment(m + Vec2{dx, dy} * 13, m + Vec2{dx, dy} * 34, 3));
  icon_shape(c, unite(sight, circle(m, 4)));
}

void bullet_camera_icon(Canvas& c, Vec2 m) {
  const Sdf casing = rounded_box(m + Vec2{-2, 0}, 14, 9, 2);
  // The bullet's nose is the right half of an ellipse, cut off by the box where the casing ends,
  // 12 pixels right of centre; the two meet there without overlap.
  const Sdf tip =
      intersect(ellipse(m + Vec2{12, 0}, 22, 9), rounded_box(m + Vec2{23, 0}, 11, 10, 0));
  const Sdf rim = rounded_box(m + Vec2{-17, 0}, 2.5, 10, 1);
  Sdf trail = segment(m + Vec2{-44, -9}, m + Vec2{-26, -9}, 2);
  trail = unite(trail, segment(m + Vec2{-48, 0}, m + Vec2{-25, 0}, 2));
  trail = unite(trail, segment(m + Vec2{-44, 9}, m + Vec2{-26, 9}, 2));
  icon_shape(c, trail, hex(0xffffff, 0.8));
  // One shared dark border goes behind all three parts. Bordering each separately would draw dark
  // lines across the joints.
  c.fill(grown(unite(unite(casing, tip), rim), 1.6), hex(0x000000, 0.35), 2.5);
  c.fill(unite(casing, rim), linear(hex(0xf6d37a), hex(0xb07a22), m + Vec2{0, -9}, m + Vec2{0, 9}),
         1);
  c.fill(tip, linear(hex(0xe9b07a), hex(0x9a5a2a), m + Vec2{0, -9}, m + Vec2{0, 9}), 1);
}

void jump_icon(Canvas& c, Vec2 m) {
  Sdf arrows = unite(polygon({{m.x, m.y - 30},
                              {m.x + 24, m.y - 6},
                              {m.x + 14, m.y - 6},
                              {m.x + 14, m.y + 10},
                              {m.x - 14, m.y + 10},
                              {m.x - 14, m.y - 6},
                              {m.x - 24, m.y - 6}}),
                     rounded_box(m + Vec2{0, 22}, 22, 4, 2));
  icon_shape(c, arrows);
}

Canvas joystick_base() {
  Canvas c(256, 256);
  const Vec2 m{128, 128};
  c.fill(circle(m, 122), radial(hex(0x2a3848, 0.35), hex(0x141c26, 0.55), m, 122), 1);
  c.fill(outline(circle(m, 120.5), 2.2), hex(0xdde8f2, 0.6), 1);
  c.fill(outline(circle(m, 72), 1), hex(0xdde8f2, 0.18), 1);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2;
    const Vec2 dir{std::sin(a), -std::cos(a)}, side{-dir.y, dir.x};
    const Vec2 tip = m + dir * 104, back = m + dir * 90;
    // An arrowhead pointing outwards from the centre; moving the third point 4 pixels forward
    // notches its back. `side` is `dir` turned a quarter, so the same points serve all four
    // directions.
    c.fill(polygon({tip, back + side * 11, back + dir * 4, back - side * 11}), hex(0xffffff, 0.5),
           1);
  }
  return c;
}

Canvas joystick_knob() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.fill(circle(m + Vec2{0, 3}, 58), hex(0x000000, 0.3), 6);
  c.fill(circle(m, 54), radial(hex(0xf2f6fa, 0.9), hex(0x7f92a8, 0.9), m + Vec2{-14, -18}, 80), 1);
  c.fill(outline(circle(m, 53), 1.5), hex(0x2a3644, 0.6), 1);
  c.fill(outline(circle(m, 34), 1.2), hex(0x2a3644, 0.18), 1);
  return c;
}

Canvas coin() {
  Canvas c(128, 128);
  const Vec2 m{64, 64};
  c.fill(circle(m + Vec2{0, 2}, 60), hex(0x000000, 0.3), 4);
  // The rim's gradient runs from light to dark and the face's from dark to light, which makes the
  // face look sunk into the coin.
  c.fill(circle(m, 58), linear(hex(0xffe58a), hex(0xa8700f), {30, 10}, {98, 118}), 1);
  c.fill(circle(m, 48), linear(hex(0xc68a1e), hex(0xffe07a), {30, 20}, {98, 110}), 1);
  c.fill(outline(circle(m, 48), 1.2), hex(0x8a5a0a, 0.8), 1);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternately 28 and 12 pixels out and starting at the top, make
    // a five-pointed star.
    const double a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 12 : 28;
    star.push_back(m + Vec2{std::cos(a), std::sin(a)} * r);
  }
  const Sdf s = polygon(star);
  // A dark copy down and right and a light copy up and left are mostly covered by the star,
  // leaving thin slivers that raise it from the face.
  c.fill(moved(s, {1.5, 2}), hex(0x7a4c06, 0.8), 1.5);
  c.fill(moved(s, {-1, -1}), hex(0xfff6c8, 0.9), 1.5);
  c.fill(s, linear(hex(0xffe58a), hex(0xd99a26), {40, 36}, {88, 92}), 1);
  c.fill(ellipse(m + Vec2{-20, -26}, 14, 7, -0.6), hex(0xffffff, 0.45), 5);
  return c;
}

Canvas lock() {
  Canvas c(128, 128);
  // The box keeps the ring above y = 60, which cuts away its lowest part; two straight legs carry
  // it down. The body starts at y = 56 and is drawn later, hiding the cut and the ends of the
  // legs.
  const Sdf shackle =
      unite(intersect(outline(circle({64, 44}, 22), 6), rounded_box({64, 30}, 40, 30, 0)),
            unite(segment({42, 44}, {42, 66}, 6), segment({86, 44}, {86, 66}, 6)));
  const Sdf body = rounded_box({64, 86}, 38, 30, 9);
  c.fill(moved(grown(unite(shackle, body), 2), {0, 3}), hex(0x000000, 0.3), 5);
  c.fill(grown(shackle, 2), hex(0x1e2329), 1);
  c.fill(shackle, linear(hex(0xe4e9ee), hex(0x7b8591), {40, 20}, {88, 64}), 1);
  c.fill(grown(body, 2), hex(0x1e2329), 1);
  c.fill(body, linear(hex(0xffd45a), hex(0xb67a14), {0, 56}, {0, 116}), 1);
  c.fill(rounded_box({64, 64}, 34, 4, 3), hex(0xffffff, 0.25), 2);
  const Sdf keyhole =
      unite(circle({64, 81}, 7.5), polygon({{59, 84}, {69, 84}, {72, 102}, {56, 102}}));
  c.fill(keyhole, hex(0x3a2606), 1);
  return c;
}

// Portraits of the two guides: flat-shaded shapes with a dark edge, lit from the upper left.

// Fills a shape with a dark edge round it, the way the portraits are inked.
void inked(Canvas& c, const Sdf& shape, const Paint& paint, double edge = 1.6) {
  // The dark copy is larger by `edge`, and the paint then covers everything but that border.
  // Anything inked later hides the lines beneath it, so the order of calls sets what is in front.
  c.fill(grown(shape, edge), hex(0x1d1612, 0.85), 1);
  c.fill(shape, paint, 1);
}

// The paint of a lit surface: `light` at the upper left shading to `shade` at the lower right.
Paint lit(Rgba light, Rgba shade, Vec2 from, Vec2 to) {
  return linear(light, shade, from, to);
}

Paint portrait_sky(Rgba top, Rgba bottom) {
  return [=](Vec2 p) {
    // The gradient spans 256 pixels, the portraits' height, and the glow sits at the upper left to
    // agree with the light on the figures.
    Rgba col = mix(top, bottom, p.y / 256);
    const double glow = 0.12 * (1 - std::clamp(distance(p, {70, 60}) / 180, 0.0, 1.0));
    return Rgba{col.r + glow, col.g + glow, col.b + glow, 1};
  };
}

// Distant snowy ridges behind the shoulders.
void portrait_backdrop(Canvas& c, uint32_t seed) {
  // Height of the ridge line minus p.y is negative below the line, so the ground is the inside of
  // the shape. With a ridge at 150, a pixel at y = 200 gives -50. It is a vertical distance, not
  // the nearest one, which is enough for filling.
  c.fill([&](Vec2 p) { return 150 + 22 * fbm(p.x / 60, 0.5, 64, 3, seed) - p.y; },
         [&](Vec2 p) {
           return mix(hex(0xdfe8f2), hex(0x9fb3cb), std::clamp((p.y - 130) / 90, 0.0, 1.0));
         },
         1);
  c.fill([&](Vec2 p) { return 196 + 14 * fbm(p.x / 40, 3.5, 64, 3, seed + 1) - p.y; },
         solid(hex(0x3d5566)), 1);
  Rng rng(seed + 2);
  for (int i = 0; i < 26; ++i) {
    const Vec2 at{rng.range(0, 256), rng.range(0, 256)};
    c.fill(circle(at, rng.range(1.0, 3.0)), hex(0xffffff, rng.range(0.4, 0.8)), 1.5);
  }
}

struct Face {
  // Points for blob() in portrait pixels, with x = 128 as the middle of the face. The eyes, nose,
  // ears and cheeks are placed round that same line, so an outline must stay roughly centred on
  // it.
  std::vector<Vec2> outline;
  Rgba skin, skin_shade;
  Rgba iris;
  double eye_y = 122;
  double eye_gap = 21;  // from the middle to each eye
  bool lashes = false;
};

void draw_eyes(Canvas& c, const Face& f) {
  for (double side : {-1.0, 1.0}) {
    const Vec2 e{128 + side * f.eye_gap, f.eye_y};
    c.fill(ellipse(e, 11, 6.5), hex(0xfbf8f4), 1);
    // The iris is cut to the eye's shape, so the lids cover its top and bottom instead of the iris
    // spilling onto the skin.
    c.fill(intersect(circle(e + Vec2{0.5, 0.5}, 5.6), ellipse(e, 11, 6.5)), f.iris, 1);
    c.fill(circle(e + Vec2{0.5, 0.5}, 2.6), hex(0x140f0c), 1);
    // The glint is offset the same way in both eyes, not mirrored, because it reflects one light.
    c.fill(circle(e + Vec2{2.4, -1.6}, 1.5), hex(0xffffff, 0.95), 1);
    // The second shape is the half plane more than one pixel above the eye's centre, so just the
    // upper half of the outline is kept as the lid.
    const Sdf lid =
        intersect(outline(ellipse(e, 11, 6.5), 1.1), [e](Vec2 p) { return p.y - e.y + 1; });
    c.fill(lid, hex(0x2a1a14), 1);
    if (f.lashes)
      c.fill(segment(e + Vec2{side * 10, -2}, e + Vec2{side * 14, -5}, 1.1), hex(0x2a1a14), 1);
  }
}

void draw_nose_and_cheeks(Canvas& c, const Face& f) {
  c.fill(segment({131, 128}, {134, 147}, 1.6), with_alpha(f.skin_shade, 0.7), 3);
  c.fill(ellipse({128, 150}, 8, 3.5), with_alpha(f.skin_shade, 0.75), 3);
  c.fill(circle({123, 150}, 1.4), with_alpha(scaled(f.skin_shade, 0.7), 0.8), 1.5);
  c.fill(circle({133, 150}, 1.4), with_alpha(scaled(f.skin_shade, 0.7), 0.8), 1.5);
  for (double side : {-1.0, 1.0})
    c.fill(ellipse({128 + side * 30, 144}, 11, 7), hex(0xe8857a, 0.35), 8);
}

void draw_head(Canvas& c, const Face& f) {
  // Works from back to front: neck, shadow of the chin, ears, then the head, which covers the
  // inner half of each ear and the top of the neck. The features go on last.
  c.fill(rounded_box({128, 190}, 21, 30, 8), lit(f.skin, f.skin_shade, {110, 170}, {150, 200}), 1);
  c.fill(intersect(ellipse({128, 178}, 26, 12), rounded_box({128, 190}, 21, 30, 8)),
         with_alpha(f.skin_shade, 0.9), 6);  // shade under the chin
  for (double side : {-1.0, 1.0}) {
    const Sdf ear = ellipse({128 + side * 52, 128}, 8, 14);
    inked(c, ear, solid(side < 0 ? f.skin : f.skin_shade));
  }
  const Sdf head = blob(f.outline, 10);
  inked(c, head, lit(f.skin, f.skin_shade, {95, 80}, {170, 180}));
  // Shade for the side away from the light, limited to the head so its wide soft edge does not
  // darken the ears or the background.
  c.fill(intersect(head, ellipse({170, 130}, 22, 60)), with_alpha(f.skin_shade, 0.35), 14);
  draw_eyes(c, f);
  draw_nose_and_cheeks(c, f);
}

// A strap across the chest from the left shoulder, for the rifle slung behind.
void rifle_strap(Canvas& c) {
  const Sdf strap = segment({70, 200}, {196, 270}, 8);
  inked(c, strap, lit(hex(0x8a5a32), hex(0x5a3820), {70, 200}, {196, 270}), 1.2);
  c.fill(outline(segment({70, 200}, {196, 270}, 5), 0.5), hex(0xd8b890, 0.6), 1);
  // The buckle lies on the strap's centre line at x = 118 and is turned by 0.5 radians, close to
  // the strap's own slope.
  c.fill(rounded_box({118, 227}, 9, 7, 2, 0.5), hex(0xb8bcc0), 1);
}

Canvas portrait_sarah() {
  Canvas c(256, 256);
  c.paint(portrait_sky(hex(0x6f9cc6), hex(0xbad2e6)));
  portrait_backdrop(c, 301);
  const Rgba hair = hex(0x9a3f1f), hair_shade = hex(0x5e2410);
  // This mass of hair is inked before the head so that it falls behind the face; the fringe is a
  // separate shape added after the features.
  inked(c,
        blob({{76, 100},
              {84, 62},
              {128, 44},
              {172, 62},
              {182, 100},
              {190, 160},
              {202, 214},
              {176, 226},
              {150, 200},
              {106, 200},
              {80, 226},
              {54, 214},
              {66, 160}}),
        lit(hair, hair_shade, {80, 60}, {190, 220}));
  // The lower points lie outside the image, so the outline's dark bottom and side edges are out of
  // sight. It is inked after the head, so the collar covers the neck.
  const Sdf parka = blob({{128, 200},
                          {176, 204},
                          {224, 218},
                          {248, 244},
                          {262, 270},
                          {-6, 270},
                          {8, 244},
                          {32, 218},
                          {80, 204}});
  Face f;
  f.outline = {{128, 58},  {165, 66},  {179, 98}, {177, 130}, {167, 157}, {148, 177},
               {128, 184}, {108, 177}, {89, 157}, {79, 130},  {77, 98},   {91, 66}};
  f.skin = hex(0xf5cdb0);
  f.skin_shade = hex(0xd99f82);
  f.iris = hex(0x3f8a5a);
  f.lashes = true;
  draw_head(c, f);
  inked(c, parka, lit(hex(0x3a9aa8), hex(0x1d5a66), {40, 200}, {220, 260}));
  for (double y : {226.0, 246.0})  // quilting
    c.fill(segment({0, y + 8}, {256, y}, 0.8), hex(0x123e46, 0.5), 1);
  const Sdf fur = blob({{88, 196}, {128, 214}, {168, 196}, {180, 210}, {128, 234}, {76, 210}}, 8);
  c.fill(grown(fur, 1.5), hex(0x1d1612, 0.6), 1);
  c.fill(
      fur,
      [&](Vec2 p) {
        const double tuft = 0.5 + 0.5 * fbm(p.x / 5, p.y / 5, 64, 2, 305);
        return mix(hex(0xb9ab98), hex(0xf4eee4), tuft);
      },
      1);
  rifle_strap(c);
  // Smile, brows and the fringe swept out from under the cap.
  inked(c, blob({{113, 160}, {128, 163}, {143, 160}, {136, 168}, {128, 170}, {120, 168}}, 6),
        solid(hex(0xc25a5a)), 0.9);
  c.fill(segment({116, 163.5}, {140, 163.5}, 0.6), hex(0x7a2a2a, 0.7), 1);
  c.fill(segment({96, 109}, {106, 105}, 1.7), hair_shade, 1);
  c.fill(segment({106, 105}, {118, 107}, 1.5), hair_shade, 1);
  c.fill(segment({138, 107}, {150, 105}, 1.5), hair_shade, 1);
  c.fill(segment({150, 105}, {160, 109}, 1.7), hair_shade, 1);
  inked(c,
        blob({{78, 110},
              {80, 80},
              {120, 74},
              {168, 76},
              {182, 104},
              {170, 90},
              {140, 86},
              {112, 92},
              {92, 104}}),
        lit(hair, hair_shade, {90, 76}, {170, 100}));
  // A knitted cap with a pompom.
  const Sdf cap = blob({{72, 90}, {76, 52}, {100, 30}, {128, 24}, {156, 30}, {180, 52}, {184, 90}});
  const Paint knit = [&](Vec2 p) {
    // Ribs run nearly upright, one about every 7 pixels, leaning slightly with y. A red band
    // covers y from 52 to 64, and the cap darkens towards the right, away from the light.
    const double rib = 0.5 + 0.5 * std::sin(p.x * 0.9 + 0.05 * p.y);
    Rgba col = std::fabs(p.y - 58) < 6 ? hex(0xc0392b) : hex(0xece4d3);
    return scaled(col, 0.88 + 0.12 * rib - 0.15 * std::clamp((p.x - 100) / 90, 0.0, 1.0));
  };
  inked(c, cap, knit);
  // The brim follows the cap, hiding its lower edge along with the top of the fringe; the pompom
  // goes on last, over the crown.
  inked(c, rounded_box({128, 84}, 57, 11, 8), [&](Vec2 p) {
    return scaled(hex(0xe2d8c4), 0.85 + 0.15 * (0.5 + 0.5 * std::sin(p.x * 1.3)));
  });
  inked(c, circle({128, 20}, 14), [&](Vec2 p) {
    return mix(hex(0xc9bfae), hex(0xfaf6ee), 0.5 + 0.5 * fbm(p.x / 4, p.y / 4, 64, 2, 306));
  });
  return c;
}

Canvas portrait_alex() {
  Canvas c(256, 256);
  c.paint(portrait_sky(hex(0x7d9bb8), hex(0xc4d4e2)));
  portrait_backdrop(c, 401);
  const Rgba hair = hex(0x3b2618), hair_shade = hex(0x22150c);
  Face f;
  f.outline = {{128, 60},  {168, 68},  {181, 100}, {180, 134}, {173, 160}, {154, 180},
               {128, 188}, {102, 180}, {83, 160},  {76, 134},  {75, 100},  {88, 68}};
  f.skin = hex(0xe6b590);
  f.skin_shade = hex(0xc28a66);
  f.iris = hex(0x3d6f9e);
  f.eye_y = 120;
  draw_head(c, f);
  for (double side : {-1.0, 1.0})  // sideburns
    c.fill(rounded_box({128 + side * 48, 106}, 6, 16, 5), hair, 1);
  // The beard's upper limit, a curve that is lowest at the chin and rises to the sides: y = 146 in
  // the middle and about 127 at 40 pixels out. Everything below it counts as inside.
  const Sdf jaw = [](Vec2 p) { return 146 - 0.012 * (p.x - 128) * (p.x - 128) - p.y; };
  // Reuses the face's own outline so the beard ends at the jaw, and leaves an opening for the
  // mouth, which is drawn after it.
  const Sdf beard = subtract(intersect(blob(f.outline, 10), jaw), ellipse({128, 161}, 13, 6.5));
  c.fill(
      beard,
      [&](Vec2 p) {
        const double grain = 0.5 + 0.5 * fbm(p.x / 2.5, p.y / 2.5, 64, 2, 405);
        // The beard thickens downwards, from 0.55 to 0.9 opaque, so skin shows through near its
        // upper edge.
        const double fade = smoothstep(128, 150, p.y + 0.01 * (p.x - 128) * (p.x - 128));
        return with_alpha(mix(hex(0x3a2416), hex(0x6a4630), grain), 0.55 + 0.35 * fade);
      },
      4);
  c.fill(blob({{112, 154}, {128, 151}, {144, 154}, {140, 157}, {128, 155.5}, {116, 157}}, 6),
         hex(0x3a2416, 0.9), 1.5);
  c.fill(blob({{118, 161}, {128, 163}, {138, 161}, {128, 166}}, 6), hex(0xa85450), 1);
  c.fill(segment({96, 108}, {118, 106}, 2.4), hair_shade, 1);
  c.fill(segment({138, 106}, {160, 108}, 2.4), hair_shade, 1);
  // Buffalo-check flannel jacket with a sheepskin collar.
  const Sdf jacket = blob({{128, 202},
                           {178, 204},
                           {226, 218},
                           {250, 244},
                           {262, 270},
                           {-6, 270},
                           {6, 244},
                           {30, 218},
                           {78, 204}});
  inked(c, jacket, [&](Vec2 p) {
    // Stripes 14 pixels wide repeat every 28 in both directions. Where two cross the cloth is
    // nearly black, where one runs it is dark red, and elsewhere bright red. The added constants
    // only shift the pattern.
    const bool across = std::fmod(p.x + 400, 28) < 14, down = std::fmod(p.y + 6, 28) < 14;
    Rgba col = across && down ? hex(0x1c1414) : (across || down) ? hex(0x6e1a16) : hex(0xb82c24);
    return scaled(col, 1.05 - 0.3 * std::clamp((p.x - 60) / 200, 0.0, 1.0));
  });
  for (double side : {-1.0, 1.0}) {
    const Sdf collar = polygon({{128 + side * 22, 200},
                                {128 + side * 58, 206},
                                {128 + side * 30, 240},
                                {128 + side * 4, 226}});
    inked(c, collar, solid(side < 0 ? hex(0xd9c7a6) : hex(0xb9a584)), 1.2);
  }
  rifle_strap(c);
  // A blaze-orange cap: crown, then the brim seen edge-on.
  const Sdf crown =
      blob({{78, 92}, {82, 56}, {104, 36}, {128, 30}, {152, 36}, {174, 56}, {178, 92}});
  inked(c, crown, lit(hex(0xff8a2a), hex(0xc8561a), {90, 40}, {170, 90}));
  c.fill(segment({128, 32}, {128, 88}, 0.8), hex(0x8a3a10, 0.6), 1);
  c.fill(circle({128, 31}, 3.5), hex(0xd86a20), 1);
  // The shadow has to be laid before the brim, which then covers its upper part and leaves the
  // rest on the forehead.
  c.fill(ellipse({128, 97}, 50, 9), hex(0x5a2a10, 0.45), 6);  // shade on the brow
  inked(c, ellipse({128, 90}, 62, 10), lit(hex(0xf07a24), hex(0xa8461a), {70, 84}, {190, 98}));
  return c;
}

// The title art: a dawn sky over snowy ranges, a forested ridge, a snowfield and the name.

// A mountain range of sharp peaks, each its own shape, the highest drawn first so nearer, lower
// ones stand in front. A peak is lit right of a ridge line that runs down from its summit (the
// sun is on the right) and shaded left of it; snow reaches from the summit down to a ragged line,
// bare rock below, haze towards the foot.
void mountain_range(Canvas& c, double base_y, double height, int peaks, uint32_t seed,
                    Rgba rock_lit, Rgba rock_shade, double snow_depth) {
  struct Peak {
    double x, top, slope_left, slope_right;
    uint32_t seed;
  };
  Rng rng(seed);
  std::vector<Peak> range;
  for (int i = 0; i < peaks; ++i) {
    // Each peak gets its own equal slot and wanders within the middle 80 percent of it, so the
    // range has no large gaps. With 7 peaks over 1280 pixels, the first lies between about 18 and
    // 165.
    const double x = (i + rng.range(0.1, 0.9)) * c.w / peaks;
    // `top` is a y coordinate, so smaller is higher; peaks rise 45 to 100 percent of `height`
    // above base_y. Seeds are 10 apart because each peak uses its seed and the two after it.
    range.push_back({x, base_y - height * rng.range(0.45, 1.0), rng.range(0.5, 0.9),
                     rng.range(0.5, 0.9), seed + 10u * i});
  }
  std::stable_sort(range.begin(), range.end(),
                   [](const Peak& a, const Peak& b) { return a.top < b.top; });
  for (const Peak& k : range) {
    auto flank = [&](double x) {
      const double slope = x < k.x ? k.slope_left : k.slope_right;
      // The y of the outline at x: straight sides falling at their own slope per pixel, roughened
      // by up to about 5 pixels.
      return k.top + std::fabs(x - k.x) * slope + 5 * fbm(x / 16, 0.5, 64, 3, k.seed);
    };
    // Inside means below the flank and above base_y + 40; the lower cut is meant to be hidden by
    // whatever is drawn in front.
    c.fill([&](Vec2 p) { return std::max(flank(p.x) - p.y, p.y - base_y - 40); },
           [&](Vec2 p) {
             const double below = p.y - k.top;
             // The ridge line swings more the further it is below the summit, up to 14 pixels at
             // 60 below, so it always starts at the peak.
             const double ridge_x = k.x + 14 * fbm(p.y / 35, 0.5, 64, 3, k.seed + 1) * below / 60;
             const double sunny = smoothstep(-1.2, 1.2, p.x - ridge_x);
             const double ragged = 0.5 + 0.5 * fbm(p.x / 22, p.y / 30, 64, 3, k.seed + 2);
             // Compares depth below the summit with snow_depth, shifted by noise. At a depth of
             // 150 and middling noise, snow ends 135 to 150 pixels down; the extremes move that by
             // about 37 pixels either way.
             const double snow = 1 - smoothstep(0.9, 1.0, below / snow_depth + 0.5 * ragged - 0.25);
             const Rgba rock = mix(rock_shade, rock_lit, sunny);
             const Rgba snowy = mix(hex(0xa9bad6), hex(0xfbf5ef), sunny);
             const double haze = smoothstep(base_y - height * 0.7, base_y, p.y);
             // Haze reaches half strength at base_y, starts 70 percent of the range's height above
             // it, and lies over rock and snow alike.
             return mix(mix(rock, snowy, snow), hex(0xc9d3e4), 0.5 * haze);
           },
           k.x - 900, k.top - 10, k.x + 900, base_y + 40);
  }
}

// A spruce seen from afar: stacked tiers narrowing to the tip.
Sdf spruce_silhouette(Vec2 foot, double height) {
  const double w = height * 0.36;
  Sdf tree = rounded_box(foot + Vec2{0, -height * 0.05}, w * 0.08, height * 0.06, 0);
  for (int tier = 0; tier < 4; ++tier) {
    // Tiers start at 0.08, 0.28, 0.48 and 0.68 of the height and are each 0.42 tall, so each
    // overlaps the next. The last would reach 1.10 and is cut to 1, the tip. Each is narrower than
    // the one below by 22 percent of the full width.
    const double t0 = 0.08 + tier * 0.2, t1 = t0 + 0.42;
    const double spread = w * (1 - tier * 0.22);
    tree = unite(tree, polygon({{foot.x, foot.y - height * std::min(t1, 1.0)},
                                {foot.x + spread, foot.y - height * t0},
                                {foot.x - spread, foot.y - height * t0}}));
  }
  return tree;
}

void forest_ridge(Canvas& c, double base_y, double amplitude, uint32_t seed, Rgba colour,
                  double tree_height, int trees) {
  // The ridge's y at x, between base_y - amplitude and base_y. The fill and the trees share it, so
  // the trees follow the ground.
  auto ground = [=](double x) {
    return base_y - amplitude * (0.5 + 0.5 * fbm(x / 260, 0.5, 64, 3, seed));
  };
  c.fill([&](Vec2 p) { return ground(p.x) - p.y; }, solid(colour), 1);
  Rng rng(seed + 1);
  for (int i = 0; i < trees; ++i) {
    // Trees may stand up to 20 pixels past either side, so the forest doesn't thin out at the
    // edges of the picture.
    const double x = rng.range(-20, c.w + 20);
    const double h = tree_height * rng.range(0.6, 1.2);
    // The foot is sunk 4 pixels into the ridge; being the same colour, tree and ground merge
    // without a gap.
    const Vec2 foot{x, ground(x) + 4};
    c.fill(spruce_silhouette(foot, h), solid(colour), foot.x - h, foot.y - h * 1.05, foot.x + h,
           foot.y + 2, 1);
  }
}

Canvas splash() {
  Canvas c(1280, 720);
  c.paint([&](Vec2 p) {
    // The sky's gradient ends at y = 470, where the farthest range has its base: dark blue to mid
    // blue down to y = 282, then to pink at the horizon.
    const double t = p.y / 470;
    Rgba sky = t < 0.6 ? mix(hex(0x1c2f52), hex(0x5d7fae), t / 0.6)
                       : mix(hex(0x5d7fae), hex(0xf0cdbf), std::clamp((t - 0.6) / 0.4, 0.0, 1.0));
    const double glow = std::exp(-std::pow(distance(p, {930, 430}) / 260, 2));
    return mix(sky, hex(0xffe6c0), 0.55 * glow);
  });
  // From here everything goes from far to near, each layer lower and darker in its rock and trees,
  // and covering the foot of the one behind.
  mountain_range(c, 470, 230, 7, 501, hex(0x9aa8c0), hex(0x6d7c99), 150);
  mountain_range(c, 540, 190, 9, 511, hex(0x7d93b0), hex(0x4c5f80), 110);
  forest_ridge(c, 560, 50, 521, hex(0x30475a), 38, 260);
  forest_ridge(c, 610, 40, 531, hex(0x1e2f3c), 56, 170);
  c.fill([&](Vec2 p) { return 640 + 18 * fbm(p.x / 300, 2.5, 64, 3, 541) - p.y; },
         [&](Vec2 p) {
           const double drift = 0.5 + 0.5 * fbm(p.x / 220, p.y / 40, 64, 3, 542);
           return mix(hex(0xc8d6ea), hex(0xf7f9fd), 0.35 + 0.5 * drift + 0.2 * (p.y - 640) / 80);
         },
         1);
  for (auto [x, h] : {std::pair{70.0, 330.0}, {160.0, 250.0}, {1190.0, 350.0}, {1110.0, 240.0}}) {
    // The feet lie below the 720-pixel image, so these near trees frame the picture with their
    // trunks out of view.
    const Vec2 foot{x, 735};
    c.fill(spruce_silhouette(foot, h), solid(hex(0x14222c)), foot.x - h, foot.y - h * 1.05,
           foot.x + h, 720, 1);
  }
  const std::string title = "TUNDRA";
  constexpr double kHeight = 150, kWeight = 28, kSpacing = 0.3;
  // The title is 855 pixels wide, so it starts at 640 - 427.5 = 212.5.
  const Vec2 origin{640 - text_width(title, kHeight, kSpacing) / 2, 96};
  const Sdf letters = text_shape(title, origin, kHeight, kWeight, kSpacing);
  // The letters test every stroke for each pixel, so the fills are confined to this box. It must
  // still hold the shadow, the lowest layer: strokes to 260, grown by 6, moved by 10 and softened
  // by 7 end at 283.
  const double x0 = origin.x - 40, x1 = 1280 - origin.x + 40, y0 = 50, y1 = 300;
  c.fill(moved(grown(letters, 6), {6, 10}), solid(hex(0x0a1424, 0.45)), x0, y0, x1, y1, 14);
  c.fill(grown(letters, 5), solid(hex(0x0f1d33)), x0, y0, x1, y1, 1.5);
  c.fill(letters, linear(hex(0xffffff), hex(0xa9c9e6), {0, origin.y}, {0, origin.y + kHeight}), x0,
         y0, x1, y1, 1.5);
  Rng rng(551);
  for (int i = 0; i < 420; ++i) {
    const Vec2 at{rng.range(0, 1280), rng.range(0, 720)};
    const double near = rng.uniform();
    // Squaring makes small flakes more common than large ones: near = 0.5 gives a radius of 1.6
    // and 1 gives 4. Nearer flakes are also brighter and softer; the largest reaches 5.25 pixels,
    // inside its box of 6.
    const double r = 0.8 + 3.2 * near * near;
    c.fill(circle(at, r), solid(hex(0xffffff, 0.45 + 0.45 * near)), at.x - 6, at.y - 6, at.x + 6,
           at.y + 6, 1 + near * 1.5);
  }
  return c;
}

// The species' silhouettes for the HUD's kill counter: white side views with a soft dark edge, as
// the touch buttons' icons are drawn, each facing right on a 128-pixel square.
struct Quadruped {
  Vec2 body;  // centre of the body
  double body_rx, body_ry;
  double leg_top, leg_bottom;  // y of the hips and of the hooves or paws
  double leg_front, leg_back;  // x of the front and back legs (the near and far one of each pair)
  double leg_r;
  Vec2 neck_from, neck_to;
  double neck_r;
  Vec2 head;
  double head_rx, head_ry, head_angle;
  Vec2 tail_from, tail_to;
  double tail_r;
};

Sdf quadruped(const Quadruped& q) {
  Sdf s = ellipse(q.body, q.body_rx, q.body_ry);
  // The second leg of each pair is set 7 pixels towards the middle of the body, so all four show
  // from the side.
  for (double x : {q.leg_front, q.leg_front - 7, q.leg_back, q.leg_back + 7})
    s = unite(s, segment({x, q.leg_top}, {x, q.leg_bottom}, q.leg_r));
  s = unite(s, segment(q.neck_from, q.neck_to, q.neck_r));
  s = unite(s, ellipse(q.head, q.head_rx, q.head_ry, q.head_angle));
  return unite(s, segment(q.tail_from, q.tail_to, q.tail_r));
}

Canvas species_icon(const Sdf& shape) {
  // The whole animal arrives as one shape, so the dark border follows its outline and not the
  // joints between its parts.
  Canvas c(128, 128);
  icon_shape(c, shape);
  return c;
}

Canvas icon_deer() {
  // Values follow the field order of Quadruped and carry no names, so reordering or inserting a
  // field there silently changes each of the animals built this way.
  Sdf s = quadruped({{58, 66},
                     30,
                     14,
                     70,
                     112,
                     82,
                     38,
                     3.6,
                     {80, 60},
                     {94, 34},
                     6.5,
                     {101, 31},
                     11,
                     6.5,
                     0.35,
                     {30, 60},
                     {24, 56},
                     4});
  // Antlers: a beam rising back from the head with three tines.
  Sdf antler = segment({96, 26}, {90, 8}, 2.2);
  antler = unite(antler, segment({92, 14}, {100, 6}, 2));
  antler = unite(antler, segment({91, 10}, {82, 4}, 2));
  antler = unite(antler, segment({94, 22}, {104, 16}, 2));
  return species_icon(unite(s, antler));
}

Canvas icon_sheep() {
  // Overlapping circles give the fleece its bumpy outline; the body ellipse of the figure added
  // next fills the middle.
  Sdf wool = circle({42, 64}, 17);
  for (Vec2 p : {Vec2{58, 58}, Vec2{74, 62}, Vec2{56, 74}, Vec2{34, 74}, Vec2{72, 74}})
    wool = unite(wool, circle(p, 15));
  Sdf s = unite(wool, quadruped({{58, 70},
                                 26,
                                 12,
                                 80,
                                 110,
                                 78,
                                 40,
                                 3.6,
                                 {84, 62},
                                 {94, 52},
                                 7,
                                 {100, 52},
                                 12,
                                 8,
                                 0.5,
                                 {28, 64},
                                 {22, 68},
                                 4}));
  return species_icon(s);
}

Canvas icon_lion() {
  Sdf s = quadruped({{58, 70},
                     32,
                     15,
                     74,
                     112,
                     84,
                     36,
                     4.6,
                     {82, 64},
                     {92, 54},
                     9,
                     {100, 54},
                     11,
                     9,
                     0.2,
                     {28, 66},
                     {12, 80},
                     2.6});
  s = unite(s, circle({94, 54}, 17));   // the mane
  s = unite(s, circle({12, 82}, 4.5));  // the tuft at the tail's end
  return species_icon(s);
}

Canvas icon_tiger() {
  const Sdf s = quadruped({{58, 70},
                           34,
                           13,
                           74,
                           110,
                           86,
                           34,
                           4.4,
                           {86, 66},
                           {96, 58},
                           8,
                           {103, 58},
                           12,
                           9,
                           0.25,
                           {26, 64},
                           {8, 52},
                           3});
  // Stripes cut through the body.
  Sdf stripes = segment({46, 56}, {42, 72}, 2);
  for (double x : {56.0, 66.0, 76.0})
    stripes = unite(stripes, segment({x, 56}, {x - 4, 72}, 2));
  // The stripes are gaps 4 pixels wide. The dark border grows into them by 1.6 from both sides, so
  // they read as dark lines and not as clear holes.
  return species_icon(subtract(s, stripes));
}

Canvas icon_bear() {
  Sdf s = quadruped({{60, 66},
                     36,
                     20,
                     74,
                     108,
                     86,
                     36,
                     7,
                     {86, 62},
                     {96, 64},
                     10,
                     {104, 66},
                     13,
                     10,
                     0.3,
                     {26, 62},
                     {22, 62},
                     4});
  s = unite(s, ellipse({50, 50}, 20, 10));  // the shoulder hump
  s = unite(s, circle({98, 54}, 4.5));      // the ear
  return species_icon(s);
}

Canvas icon_crow() {
  Sdf s = ellipse({60, 70}, 28, 13, -0.15);
  s = unite(s, circle({90, 60}, 11));
  s = unite(s, polygon({{99, 56}, {118, 62}, {99, 66}}));           // the beak
  s = unite(s, polygon({{34, 64}, {10, 58}, {12, 82}, {36, 76}}));  // the tail
  s = unite(s, polygon({{50, 64}, {74, 20}, {84, 26}, {70, 68}}));  // the raised wing
  s = unite(s, segment({60, 82}, {58, 104}, 2.4));
  s = unite(s, segment({68, 82}, {70, 104}, 2.4));
  return species_icon(s);
}

}  // namespace

// Gun finishes. Each tiles, and the gun models lay it on by their parts' size (a texture across
// 8 cm of metal or 25 cm of wood), so the grain is the same scale on every part.

// Blued steel: blue-black, brushed along the part, with faint lighter scuffs.
Canvas gun_blued() {
  Canvas c(128, 128);
  c.paint([&](Vec2 p) {
    // Two cells along and 64 down make streaks 2 pixels high and 64 long, so the brushing runs
    // along the texture's x axis.
    const double brush = tile_fbm2(c, p, 2, 64, 2, 121);
    const double cloud = 0.5 + 0.5 * tile_fbm(c, p, 3, 3, 122);
    Rgba col = mix(hex(0x15181f), hex(0x262c38), 0.35 * cloud + 0.25 * (0.5 + 0.5 * brush));
    const double scuff = smoothstep(0.55, 0.75, tile_fbm(c, p, 6, 4, 123));
    return mix(col, hex(0x4a505a), 0.5 * scuff);
  });
  return c;
}

// Worn steel: the blueing rubbed through to bare grey metal in patches, scratched along.
Canvas gun_worn() {
  Canvas c(128, 128);
  c.paint([&](Vec2 p) {
    const double brush = 0.5 + 0.5 * tile_fbm2(c, p, 2, 48, 2, 131);
    // Decides how far the blueing is rubbed through. Both finishes share the same `brush` value,
    // so scratches run on across the border of a bare patch.
    const double bare = smoothstep(-0.15, 0.35, tile_fbm(c, p, 4, 4, 132));
    Rgba blued = mix(hex(0x1b1f27), hex(0x2b313c), brush);
    Rgba steel = mix(hex(0x6d727a), hex(0x9aa0a8), brush);
    return mix(blued, steel, bare);
  });
  return c;
}

// Walnut: dark, wavy grain along the stock with a few darker streaks, oiled.
Canvas gun_wood() {
  Canvas c(256, 256);
  c.paint([&](Vec2 p) {
    const double warp = tile_fbm2(c, p, 2, 4, 3, 141);
    // Twenty-two whole waves over the height keep the grain continuous from bottom to top, one
    // about every 12 pixels. The warp moves lines by up to some 1.6 waves, which makes them
    // wander.
    const double grain = std::sin((p.y / c.h * 22 + 1.6 * warp) * 2 * kPi);
    const double fine = tile_fbm2(c, p, 4, 96, 2, 142);
    Rgba col = mix(hex(0x3c2213), hex(0x7a4a28), 0.5 + 0.3 * grain + 0.15 * fine);
    const double streak = smoothstep(0.3, 0.7, tile_fbm2(c, p, 1, 8, 3, 143));
    return mix(col, hex(0x2a170c), 0.35 * streak);
  });
  return c;
}

// Polymer: matte near-black with a fine moulded stipple.
Canvas gun_polymer() {
  Canvas c(128, 128);
  c.paint([&](Vec2 p) {
    const Cells cells = tile_cells(c, p, 32, 32, 151);
    // A dimple for each 4-pixel cell: darkest at the cell's point, where f1 is 0, and level from
    // 0.35 outwards.
    const double pit = smoothstep(0.0, 0.35, cells.f1);
    const double cloud = 0.5 + 0.5 * tile_fbm(c, p, 3, 3, 152);
    return mix(hex(0x141414), hex(0x242424), 0.5 * pit + 0.3 * cloud);
  });
  return c;
}

// A shooting glove: dark leather creased along the fingers, its seams a little lighter.
Canvas glove_leather() {
  Canvas c(128, 128);
  c.paint([&](Vec2 p) {
    const Cells cells = tile_cells(c, p, 12, 12, 161);
    const double crease = 1 - smoothstep(0.0, 0.06, cells.f2 - cells.f1);
    const double cloud = 0.5 + 0.5 * tile_fbm(c, p, 4, 3, 162);
    Rgba col = mix(hex(0x2a1d15), hex(0x45301f), 0.6 * cloud);
    col = mix(col, hex(0x150e09), 0.5 * crease);
    // Pixel centres are at 0.5, 1.5 and so on, so the test holds for one column in every 32:
    // columns 0, 32, 64 and 96.
    const double seam = std::fmod(p.x, 32.0) < 1.5 ? 1.0 : 0.0;
    return mix(col, hex(0x5c4431), 0.6 * seam);
  });
  return c;
}

bool write_textures(const std::filesystem::path& folder) {
  struct Entry {
    const char* name;
    // The painters are stored as functions and run one by one in the loop below, so each canvas is
    // released before the next is painted.
    std::function<Canvas()> make;
  };
  const Entry entries[] = {
      {"snow", snow},
      {"rock", rock},
      {"ice", ice},
      {"bark_spruce", bark_spruce},
      {"bark_birch", bark_birch},
      {"spruce_needles", spruce_needles},
      {"fur_deer",
       [] {
         return fur({hex(0x5a3c24), hex(0x8b6241), hex(0xb68f66)}, 200, 1.0);
       }},
      {"fur_lion",
       [] {
         return fur({hex(0x8c6437), hex(0xbb8f57), hex(0xdcc293)}, 210, 0.9);
       }},
      {"fur_tiger", fur_tiger},
      {"fur_bear",
       [] {
         return fur({hex(0x22160e), hex(0x4a3222), hex(0x765238)}, 220, 1.5);
       }},
      {"fur_sheep", fur_sheep},
      {"feathers_crow", feathers_crow},
      {"wood_logs", wood_logs},
      {"canvas", canvas_cloth},
      {"gun_blued", gun_blued},
      {"gun_worn", gun_worn},
      {"gun_wood", gun_wood},
      {"gun_polymer", gun_polymer},
      {"glove_leather", glove_leather},
      {"bullet_hole", bullet_hole},
      {"blood_splat", blood_splat},
      {"smoke_puff", smoke_puff},
      {"spark", spark},
      {"muzzle_flash", muzzle_flash},
      {"snowflake", snowflake},
      {"scope_overlay", scope_overlay},
      {"binocular_mask", binocular_mask},
      {"iron_sight", iron_sight},
      {"red_dot_sight", red_dot_sight},
      {"landing_mark", landing_mark},
      {"crosshair", [] { return crosshair(hex(0xffffff, 0.95), false); }},
      {"crosshair_on_target", [] { return crosshair(hex(0xff3b30), true); }},
      {"minimap_ring", minimap_ring},
      {"minimap_arrow", minimap_arrow},
      {"minimap_dot", minimap_dot},
      {"minimap_camp", minimap_camp},
      {"button",
       [] {
         return frame(128, 28, hex(0x40536a, 0.86), hex(0x26323f, 0.86), hex(0xd2e0ec, 0.9), 0.06);
       }},
      {"panel",
       [] {
         return frame(128, 20, hex(0x243040, 0.78), hex(0x18202b, 0.78), hex(0xa9bccd, 0.7), 0.03);
       }},
      {"coin", coin},
      {"lock", lock},
      {"joystick_base", joystick_base},
      {"joystick_knob", joystick_knob},
      {"button_fire",
       [] { return round_button(hex(0xf0614d, 0.92), hex(0x9a1c14, 0.92), fire_icon); }},
      {"button_bullet_camera",
       [] { return round_button(hex(0x5f84a6, 0.9), hex(0x1f3346, 0.9), bullet_camera_icon); }},
      {"portrait_sarah", portrait_sarah},
      {"splash", splash},
      {"portrait_alex", portrait_alex},
      {"button_jump",
       [] { return round_button(hex(0x5fa08e, 0.9), hex(0x1d4a3e, 0.9), jump_icon); }},
      {"icon_deer", icon_deer},
      {"icon_sheep", icon_sheep},
      {"icon_lion", icon_lion},
      {"icon_tiger", icon_tiger},
      {"icon_bear", icon_bear},
      {"icon_crow", icon_crow},
  };
  bool ok = true;
  // save() stands before `&& ok` so that it still runs after an earlier failure: the remaining
  // textures are painted and written, and the result is false if any of them failed.
  for (const Entry& e : entries)
    ok = save(e.make(), folder, e.name) && ok;
  return ok;
}

}  // namespace landgen
