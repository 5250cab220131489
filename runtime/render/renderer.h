#pragma once
// The forward renderer: every enabled camera in depth order (sky, opaque meshes and terrain,
// decals, transparent meshes far to near, particles), then the GUI hooks' textures and the UI.
// It draws into its own frame buffer, which a window is given a copy of and a screenshot reads.
// It needs a current OpenGL ES 3.0 context; the platforms own that.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/render/image.h"

namespace rt {

// What the last frame cost and drew.
struct RenderStats {
  double plan_ms = 0;    // the runtime's culling, sorting and batching (CPU, no GL)
  double submit_ms = 0;  // preparing and issuing GL calls, outside the calls that do work
  double driver_ms = 0;  // inside draws, clears, uploads and flushes: the GL driver's work
  // The same in this thread's CPU time, which a busy machine's other work does not inflate.
  double driver_cpu_ms = 0;
  int cameras = 0;
  int draw_calls = 0;
  int64_t triangles = 0;  // drawn by every call of the frame, the 2D layer's quads included
  // Shares of `triangles` and `draw_calls`: the sun's shadow map (every caster counts), the
  // terrains and the skinned meshes of the cameras' own views.
  int64_t shadow_triangles = 0;
  int shadow_draw_calls = 0;
  int64_t terrain_triangles = 0;
  int64_t skinned_triangles = 0;
  int mesh_instances = 0;
  int shadow_casters = 0;  // mesh instances drawn into the sun's shadow map
  int particles = 0;
  int ui_quads = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the programs and makes the buffers; false with a reason. Needs the context current.
  // On a rasteriser on the CPU (Mesa's llvmpipe) it also cuts frames into batches of
  // kSoftwareBatchTriangles, which bounds the driver's memory (see set_batch_triangles).
  bool init(std::string& error);
  // Triangles after which a frame's drawing is handed to the driver as a batch of its own, and
  // the batch before it is waited for (0: whole frames only). A rasteriser on the CPU holds every
  // queued batch's binned triangles in memory; the picture is the same whatever the batches.
  void set_batch_triangles(size_t triangles);
  // About 15 MB of binned triangles in llvmpipe; the driver holds at most three such batches
  // (two finished, one being recorded).
  static constexpr size_t kSoftwareBatchTriangles = 70'000;
  // Draws one frame of width x height pixels. `gui_pass` runs the GUI hooks between the cameras
  // and the 2D layer (they call gui_draw_texture); the UI painter runs after it.
  void render(int width, int height, const std::function<void()>& gui_pass);
  // Copies the frame to the window's back buffer (the platform swaps it).
  void present(int window_width, int window_height);
  // Waits until the GPU (here: Mesa's software rasteriser) has finished the frame.
  void finish();
  // The last frame, top row first; false before the first frame.
  bool read_frame(Image& out) const;
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
