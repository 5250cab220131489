/*
 * Drives the UI in two passes over one layout tree. The input step rebuilds the tree only when
 * touches or a controller need it, then routes touches before moving the controller's focus.
 * Painting rebuilds it, updates the mouse hover and refills the draw list, once per frame number
 * whether the draw step or the renderer's callback asks first.
 */
#include "runtime/ui/ui_system.h"

#include <cassert>

#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"

namespace rt::ui {

UiSystem* UiSystem::current_ = nullptr;

UiSystem::UiSystem() {
  assert(!current_ && "only one UI system at a time");
  current_ = this;
  set_ui_painter([this] { paint(); });
}

UiSystem::~UiSystem() {
  set_ui_painter(nullptr);
  if (current_ == this) current_ = nullptr;
}

void UiSystem::input_step() {
  const std::vector<input::Touch>& touches = input::touches();
  // Can be true with no pad connected, so update_pad still runs while the focus is busy or the
  // disconnect reads as a button press.
  const bool pad = input::pad_connected() || focus_.busy() ||
                   input::pad_button_down(input::PadButton::kDisconnected);
  if (pad || TouchRouter::needs_layout(touches)) tree_.build(screen_size());
  router_.route(touches, tree_);
  if (pad) update_pad();
}

void UiSystem::update_pad() {
  focus_.update(tree_);
  // A focused control that is not a Button casts to null, so the previous button is only told it
  // lost focus.
  Button* now = dynamic_cast<Button*>(focus_.focused());
  if (now == focused_button_.get()) return;
  if (Button* old = focused_button_.get()) old->set_focused(false);
  focused_button_ = now;
  if (now) now->set_focused(true);
}

void UiSystem::scene_unloading(Scene& /*scene*/) {
  router_.clear();
  focus_.clear();
  focused_button_ = nullptr;
}

void UiSystem::draw(const std::function<void()>& /*gui_pass*/) {
  paint();
}

void UiSystem::paint() {
  const uint64_t frame = Engine::exists() ? Engine::get().frame_count() : 0;
  // painted_frame_ starts at UINT64_MAX, so frame 0 is painted; without an engine the number is 0
  // at each call.
  if (frame == painted_frame_) return;
  painted_frame_ = frame;
  const Vec2 screen = screen_size();
  tree_.build(screen);
  update_hover();
  UiDrawList& list = ui_draw_list();
  list.clear();
  UiPainter painter(list, screen);
  for (const PlacedGraphic& p : tree_.graphics())
    p.graphic->paint(p.frame, painter);
  focus_.paint(painter);
}

// The tint follows in the buttons' late step, so the frame after the pointer arrives shows it.
void UiSystem::update_hover() {
  Button* over = nullptr;
  if (input::pointer_present() && input::cursor_visible())
    if (const PlacedGraphic* hit = tree_.hit(input::pointer_position()))
      for (Object* o = &hit->graphic->object(); o && !over; o = o->parent()) {
        Button* b = o->get_component<Button>();
        if (b && b->enabled()) over = b;
        // Checked after the button, so one on the canvas's own object still counts.
        if (o->get_component<Canvas>()) break;
      }
  if (over == hovered_.get()) return;
  if (Button* old = hovered_.get()) old->set_hovered(false);
  hovered_ = over;
  if (over) over->set_hovered(true);
}

}  // namespace rt::ui
