#pragma once
// An engine with the input and UI systems on a screen of a chosen size, a canvas, helpers that
// build elements and feed taps and drags, and a behaviour that records the methods UI calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"
#include "runtime/render/screen.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/ui_types.h"

namespace rt::ui {

// Records every bound call it receives, as "Method arg".
class Recorder : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Take(std::string s) { calls.push_back("Take " + s); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Level(float v) { calls.push_back("Level " + std::to_string(v)); }
  void Fire() { calls.push_back("Fire"); }
  static void describe(TypeBuilder<Recorder>& t) {
    t.method("Take", &Recorder::Take)
        .method("Count", &Recorder::Count)
        .method("Level", &Recorder::Level)
        .method("Fire", &Recorder::Fire);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(Vec2 screen = {1280, 720}) {
    register_ui_types();
    TypeRegistry::get().add<Recorder>("Recorder");
    resize(screen);
    input_.set_screen_source([] { return screen_size(); });
    engine_.add_system(&input_);
    engine_.add_system(&ui_);
    canvas_ = create_object("Canvas");
    canvas_->add_component<Canvas>();
    canvas_->add_component<RectTransform>();
    recorder_ = create_object("Recorder")->add_component<Recorder>();
  }
  ~UiFixture() override {
    engine_.remove_system(&ui_);
    engine_.remove_system(&input_);
  }

  void resize(Vec2 screen) { set_screen_size(screen); }
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      engine_.run_frame(1.0 / 60);
  }

  // An element under `parent` (the canvas by default) with a rect transform and, unless told
  // otherwise, a raycast-target image.
  RectTransform* element(const std::string& name, Vec2 position, Vec2 size,
                         Object* parent = nullptr, bool with_image = true) {
    Object* o = create_object(name, parent ? parent : canvas_);
    auto* r = o->add_component<RectTransform>();
    r->anchored_position = position;
    r->size_delta = size;
    if (with_image) o->add_component<Image>();
    return r;
  }

  // Pointer positions are pixels from the top-left of the window, as the platform gives them.
  void press(Vec2 window) {
    input::feed_pointer_move(window);
    input::feed_pointer_button(0, true);
    frame();
  }
  void move_to(Vec2 window) {
    input::feed_pointer_move(window);
    frame();
  }
  void release() {
    input::feed_pointer_button(0, false);
    frame();
  }
  void tap(Vec2 window) {
    press(window);
    release();
  }
  // The window point over the centre of an element.
  static Vec2 window_point(const RectTransform& r) {
    const Vec2 c = r.screen_center();
    return {c.x, screen_size().y - c.y};
  }

  Engine engine_;
  input::InputSystem input_;
  UiSystem ui_;
  Object* canvas_ = nullptr;
  Recorder* recorder_ = nullptr;
};

}  // namespace rt::ui
