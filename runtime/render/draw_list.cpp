/*
 * Collects the frame's 2D quads in two separate lists, one for GUI hooks and one for the UI, and
 * holds the callback that fills the latter. Both lists are created on first use and stamp their
 * quads with the engine's frame number.
 */
#include "runtime/render/draw_list.h"

#include "runtime/core/engine.h"

namespace rt {
namespace {

uint64_t current_frame() {
  return Engine::exists() ? Engine::get().frame_count() : 0;
}

std::function<void()>& painter() {
  static std::function<void()> p;
  return p;
}

}  // namespace

void UiDrawList::add(const UiQuad& quad) {
  const uint64_t frame = current_frame();
  // Stale quads go only when something is added, so a frame that adds nothing still shows the old
  // ones until clear() is called.
  if (frame != frame_) {
    quads_.clear();
    frame_ = frame;
  }
  quads_.push_back(quad);
}

void UiDrawList::add_rect(const Rect& rect_px, const Image* image, Color colour) {
  UiQuad q;
  q.image = image;
  q.colour = colour;
  const float l = rect_px.x, t = rect_px.y;
  const float r = rect_px.x + rect_px.width, b = rect_px.y + rect_px.height;
  q.corners[0] = {l, t};
  q.corners[1] = {r, t};
  q.corners[2] = {r, b};
  q.corners[3] = {l, b};
  add(q);
}

UiDrawList& ui_draw_list() {
  static UiDrawList list;
  return list;
}

UiDrawList& gui_draw_list() {
  static UiDrawList list;
  return list;
}

void gui_draw_texture(const Rect& rect_px, const Image* image, Color colour) {
  gui_draw_list().add_rect(rect_px, image, colour);
}

void set_ui_painter(std::function<void()> p) {
  painter() = std::move(p);
}

void paint_ui() {
  if (painter()) painter()();
}

}  // namespace rt
