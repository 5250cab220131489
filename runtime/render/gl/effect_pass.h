#pragma once
// Decals laid on surfaces and camera-facing particles: instanced unit quads, blended over the
// scene, tested against its depth but not writing it.

#include "runtime/render/gl/pass_context.h"
#include "runtime/render/gl/stream_buffer.h"

namespace rt::gl {

class EffectPass {
 public:
  ~EffectPass();
  bool init(std::string& error);
  void draw_decals(const ViewPlan& plan, PassContext& ctx);
  void draw_particles(const ViewPlan& plan, PassContext& ctx);

 private:
  Program decal_program_;
  Program particle_program_;
  GLuint corners_ = 0;  // the unit quad's four corners, as a triangle strip
  GLuint decal_vao_ = 0;
  GLuint particle_vao_ = 0;
  StreamBuffer decal_instances_;
  StreamBuffer particle_instances_;
};

}  // namespace rt::gl
