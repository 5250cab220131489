/*
 * Draws a plan's batches from one vertex upload, four vertices a quad, with an index buffer that
 * is kept between draws and only ever grows. init() must succeed first. An empty plan leaves GL
 * state alone; any other ends with blending off and depth testing and culling on.
 */
#include "runtime/render/gl/ui_pass.h"

#include <vector>

#include "runtime/render/gl/pass_context.h"
#include "runtime/render/gl/shaders.h"

namespace rt::gl {

UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (indices_) glDeleteBuffers(1, &indices_);
}

bool UiPass::init(std::string& error) {
  if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &indices_);
  return true;
}

void UiPass::grow_indices(size_t quads) {
  if (quads <= index_quads_) return;
  // At least doubles, so slow growth rarely rebuilds: from 100 quads, a need for 101 makes 200,
  // and a need for 500 makes 500.
  index_quads_ = std::max(quads, index_quads_ * 2);
  std::vector<uint32_t> idx;
  idx.reserve(index_quads_ * 6);
  for (uint32_t q = 0; q < index_quads_; ++q) {
    const uint32_t v = q * 4;
    // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    idx.insert(idx.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
               idx.data(), GL_STATIC_DRAW);
}

void UiPass::draw(const UiPlan& plan, int width, int height, TextureCache& textures,
                  DrawCounter& draws) {
  if (plan.batches.empty()) return;
  glBindVertexArray(vao_);
  grow_indices(plan.vertices.size() / 4);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  // Must come before point_floats(), which ties each attribute to the array buffer bound at that
  // moment.
  draws.driver(
      [&] { vertices_.fill(plan.vertices.data(), plan.vertices.size() * sizeof(UiVertex)); });
  constexpr size_t stride = sizeof(UiVertex);
  point_floats(0, 2, stride, offsetof(UiVertex, position), 0);
  point_floats(1, 2, stride, offsetof(UiVertex, uv), 0);
  point_floats(2, 2, stride, offsetof(UiVertex, local), 0);
  point_floats(3, 4, stride, offsetof(UiVertex, colour), 0);
  point_floats(4, 2, stride, offsetof(UiVertex, mode), 0);
  program_.use();
  program_.set("u_screen_size", Vec2(width, height));
  program_.set("u_texture", 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  blend_alpha();
  for (const UiBatch& b : plan.batches) {
    textures.bind(b.texture, true);
    draws.add_triangles(2 * static_cast<size_t>(b.quad_count));
    draws.draw([&] {
      // The offset is in bytes, at six four-byte indices a quad: first_quad 10 starts at byte 240.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quad_count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(b.first_quad) * 6 * 4));
    });
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace rt::gl
