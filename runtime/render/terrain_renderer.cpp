/*
 * Colours a height map's samples from their height and steepness, and offers cheap ways to notice
 * that the result is out of date. vertex_colours() passes each sample's height and normal to
 * colour_at(), which blends the three colours by two smooth steps. signature() hashes the map's
 * address and those blend settings, while height_range() keeps its last answer until the map
 * changes. Enabling adds the component to a shared list that enabled() exposes.
 */
#include "runtime/render/terrain_renderer.h"

namespace rt {
namespace {

ComponentList<TerrainRenderer, false>& terrain_list() {
  static ComponentList<TerrainRenderer, false> list;
  return list;
}

float smooth_step(float edge0, float edge1, float x) {
  // A blend width of zero makes the edges equal; the hard step here avoids dividing by zero.
  if (edge1 <= edge0) return x >= edge0 ? 1.0f : 0.0f;
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// FNV-1a over raw bytes.
void mix_bytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i)
    h = (h ^ p[i]) * 1099511628211ull;
}

}  // namespace

void TerrainRenderer::describe(TypeBuilder<TerrainRenderer>& t) {
  t.field("heightmap", &TerrainRenderer::heightmap)
      .field("texture", &TerrainRenderer::texture)
      .field("texture_tiling", &TerrainRenderer::texture_tiling)
      .field("ground_colour", &TerrainRenderer::ground_colour)
      .field("snow_colour", &TerrainRenderer::snow_colour)
      .field("rock_colour", &TerrainRenderer::rock_colour)
      .field("snow_height", &TerrainRenderer::snow_height)
      .field("snow_blend", &TerrainRenderer::snow_blend)
      .field("rock_slope", &TerrainRenderer::rock_slope)
      .field("rock_blend", &TerrainRenderer::rock_blend)
      .field("cast_shadows", &TerrainRenderer::cast_shadows);
}

Color TerrainRenderer::colour_at(float height, Vec3 normal) const {
  const float half_snow = snow_blend * 0.5f;
  // With snow_height 8 and snow_blend 3 the edges are 6.5 and 9.5; height 7.25 gives t = 0.25, so
  // about 0.16 snow.
  const float snow = smooth_step(snow_height - half_snow, snow_height + half_snow, height);
  const float slope = angle(normal, vec3::up);
  const float half_rock = rock_blend * 0.5f;
  const float rock = smooth_step(rock_slope - half_rock, rock_slope + half_rock, slope);
  const Color base = glm::mix(ground_colour, snow_colour, snow);
  // Rock is mixed in last, so it covers snow on steep slopes too.
  return glm::mix(base, rock_colour, rock);
}

std::vector<Color> TerrainRenderer::vertex_colours() const {
  std::vector<Color> out;
  const HeightMap* map = heightmap.get();
  if (!map) return out;
  out.reserve(static_cast<size_t>(map->columns) * map->rows);
  for (int r = 0; r < map->rows; ++r) {
    for (int c = 0; c < map->columns; ++c) {
      const float x = c * map->cell_size, z = r * map->cell_size;
      out.push_back(colour_at(map->sample(c, r), map->normal_at(x, z)));
    }
  }
  return out;
}

uint64_t TerrainRenderer::signature() const {
  uint64_t h = 14695981039346656037ull;
  const HeightMap* map = heightmap.get();
  // The pointer itself is hashed, not the heights behind it.
  mix_bytes(h, &map, sizeof map);
  const float params[] = {snow_height, snow_blend, rock_slope, rock_blend};
  mix_bytes(h, params, sizeof params);
  for (const Color* c : {&ground_colour, &snow_colour, &rock_colour})
    mix_bytes(h, c, sizeof *c);
  return h;
}

Vec2 TerrainRenderer::height_range() const {
  // Without a map both pointers start null, so the initial zero range is returned.
  if (range_of_ != heightmap.shared()) {
    range_of_ = heightmap.shared();
    range_ = range_of_ ? Vec2(range_of_->min_height(), range_of_->max_height()) : Vec2(0);
  }
  return range_;
}

void TerrainRenderer::on_enable() {
  terrain_list().add(this);
}
void TerrainRenderer::on_disable() {
  terrain_list().remove(this);
}
const std::vector<TerrainRenderer*>& TerrainRenderer::enabled() {
  return terrain_list().items();
}

}  // namespace rt
