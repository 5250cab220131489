/*
 * Joins touches, layout and drawing: input_step and paint both rebuild the one tree_, which the
 * router and the painter then read.
 */
#include "runtime/ui/ui_system.h"

#include <cassert>

#include "runtime/input/input.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/screen.h"

namespace rt::ui {

UiSystem* UiSystem::current_ = nullptr;

UiSystem::UiSystem() {
  assert(!current_ && "only one UI system at a time");
  current_ = this;
  // The callback captures this, so the destructor has to unset it.
  set_ui_painter([this] { paint(); });
}

UiSystem::~UiSystem() {
  set_ui_painter(nullptr);
  if (current_ == this) current_ = nullptr;
}

void UiSystem::input_step() {
  const std::vector<input::Touch>& touches = input::touches();
  // Without a rebuild the router gets an older tree, which drags of held touches never read.
  if (TouchRouter::needs_layout(touches)) tree_.build(screen_size());
  router_.route(touches, tree_);
}

void UiSystem::scene_unloading(Scene& /*scene*/) {
  router_.clear();
}

void UiSystem::draw(const std::function<void()>& /*gui_pass*/) {
  paint();
}

void UiSystem::paint() {
  const uint64_t frame = Engine::exists() ? Engine::get().frame_count() : 0;
  // painted_frame_ starts at UINT64_MAX, so frame 0 is painted too.
  if (frame == painted_frame_) return;
  painted_frame_ = frame;
  const Vec2 screen = screen_size();
  tree_.build(screen);
  UiDrawList& list = ui_draw_list();
  list.clear();
  UiPainter painter(list, screen);
  for (const PlacedGraphic& p : tree_.graphics())
    p.graphic->paint(p.frame, painter);
}

}  // namespace rt::ui
