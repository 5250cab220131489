#pragma once
// Draws a height map at its object's transform (the grid starts at the object's origin and runs
// along +x and +z). Its colour comes from the ground: snow above a height, rock on steep slopes,
// bare ground below; a texture, when set, is tiled over the terrain and tinted by those colours.

#include <cstdint>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/heightmap.h"
#include "runtime/render/component_list.h"
#include "runtime/render/image.h"

namespace rt {

class TerrainRenderer : public Behaviour {
 public:
  static void describe(TypeBuilder<TerrainRenderer>& t);

  AssetRef<HeightMap> heightmap;
  AssetRef<Image> texture;
  float texture_tiling = 16;  // texture repeats across the whole terrain
  Color ground_colour{0.42f, 0.40f, 0.33f, 1};
  Color snow_colour{0.93f, 0.95f, 0.98f, 1};
  Color rock_colour{0.45f, 0.44f, 0.43f, 1};
  float snow_height = 8;     // metres above the object's origin where snow lies
  float snow_blend = 3;      // metres over which ground turns to snow
  float rock_slope = 38;     // degrees from level where rock shows through
  float rock_blend = 8;      // degrees over which it does
  bool cast_shadows = true;  // hills shade the ground behind them from the sun (not far scenery)

  // The colour of the ground at a local height with a surface normal.
  Color colour_at(float height, Vec3 normal) const;
  // The colours of every sample of the height map, row by row (as HeightMap::to_mesh orders them).
  std::vector<Color> vertex_colours() const;
  // Changes whenever the drawn terrain would (the renderer rebuilds its mesh then).
  uint64_t signature() const;
  // The height map's lowest and highest heights (x, y), found once per height map.
  Vec2 height_range() const;

  void on_enable() override;
  void on_disable() override;
  static const std::vector<TerrainRenderer*>& enabled();

 private:
  friend class ComponentList<TerrainRenderer, false>;
  int list_slot_ = -1;
  mutable std::shared_ptr<const HeightMap> range_of_;  // held, so no other map takes its address
  mutable Vec2 range_{0};
};

}  // namespace rt
