/*
 * Draws one triangle over the viewport with depth testing and depth writes off, so stored depth
 * cannot hide the sky and stays as it was. init() must succeed before draw().
 */
#include "runtime/render/gl/sky_pass.h"

#include "runtime/render/gl/shaders.h"

namespace rt::gl {

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::init(std::string& error) {
  glGenVertexArrays(1, &vao_);
  return program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
}

void SkyPass::draw(PassContext& ctx) {
  const Environment& env = ctx.env;
  program_.use();
  program_.set("u_inverse_view_projection", ctx.view.inverse_view_projection);
  program_.set("u_top", Vec3(env.sky_top));
  program_.set("u_horizon", Vec3(env.sky_horizon));
  program_.set("u_bottom", Vec3(env.sky_bottom));
  // Negated to point towards the sun: light travelling along (0, -1, 0) gives (0, 1, 0).
  program_.set("u_to_sun", -env.sun_direction);
  program_.set("u_sun_colour", env.sun_colour);
  program_.set("u_sun_disc", env.has_sun && env.sun_disc ? 1.0f : 0.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  ctx.draws.draw([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
  ctx.draws.add_triangles(1);
  glBindVertexArray(0);
  // A mask left off would also block later depth clears.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace rt::gl
