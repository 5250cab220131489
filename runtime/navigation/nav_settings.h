#pragma once
// How the walkable mesh is baked: the agent it is made for and the voxel grid it is made on.

namespace rt {

// One agent size for every animal, from sheep to bears; larger animals still walk it, only their
// avoidance uses their own radius.
struct NavBakeSettings {
  float agent_radius = 0.5f;            // metres kept clear of walls and obstacles
  float agent_height = 1.8f;            // metres of clearance needed overhead
  float max_climb = 0.6f;               // the highest step, in metres, an agent walks up or down
  float max_slope_deg = 45.0f;          // steeper ground is not walkable
  float cell_size = 0.3f;               // metres per voxel across
  float cell_height = 0.1f;             // metres per voxel up
  int tile_cells = 32;                  // voxels per side of a tile (tiles bake in parallel)
  float min_region_m2 = 6.0f;           // smaller walkable islands are dropped
  float detail_sample_cells = 4.0f;     // spacing of the height samples, in cells
  float detail_max_error_cells = 1.0f;  // allowed height error of the detail mesh, in cell heights
};

}  // namespace rt
