/*
 * Watches the store's count of failed saves and puts one message on screen when a run of failures
 * begins. advance() starts the message, counts its time down and destroys its objects. Those
 * objects belong to a scene, so the scene callbacks drop and rebuild them, while the text and the
 * time left stay here.
 */
#include "app/save_notice.h"

#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/prefs/prefs.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"

namespace app {
namespace {

// Above every canvas of the game's scenes.
constexpr int kSortOrder = 10000;
constexpr float kLineHeight = 44;

}  // namespace

std::string SaveNotice::line_for(const std::string& reason) {
  return "Progress cannot be saved: " + reason;
}

void SaveNotice::advance(double dt) {
  if (store_.failed_saves() == 0) told_failures_ = 0;  // a save worked: a new failure is news
  // With counts of 1, 2, 3 told_failures_ stays 1, so the message is not repeated until a count of
  // 0 has reset it.
  if (store_.failed_saves() > 0 && told_failures_ == 0) {
    told_failures_ = store_.failed_saves();
    seconds_left_ = kShownSeconds;
    line_ = line_for(store_.save_error());
    show(rt::Engine::get().scene());
    return;
  }
  // The countdown stands still while no notice is in a scene.
  if (!shown_) return;
  seconds_left_ -= dt;
  if (seconds_left_ > 0) return;
  rt::destroy(shown_);
  shown_ = nullptr;
}

void SaveNotice::scene_loaded(rt::Scene& scene) {
  // With 4 s left at a scene change, the new scene shows the line for those 4 s.
  if (seconds_left_ > 0) show(scene);
}

void SaveNotice::scene_unloading(rt::Scene&) {
  // Only forgotten here; line_ and seconds_left_ are kept for scene_loaded.
  shown_ = nullptr;
}

// A strip across the top of the screen with the line in it.
void SaveNotice::show(rt::Scene& scene) {
  // An earlier notice can still be up if a save worked and another failed within its time.
  if (shown_) rt::destroy(shown_);
  rt::Object* root = scene.create_object(kObjectName);
  root->add_component<rt::ui::Canvas>()->sort_order = kSortOrder;
  root->add_component<rt::ui::RectTransform>();
  rt::Object* strip = scene.create_object("Line", root);
  auto* rect = strip->add_component<rt::ui::RectTransform>();
  rect->anchor_min = rt::Vec2(0, 1);
  rect->anchor_max = rt::Vec2(1, 1);
  rect->pivot = rt::Vec2(0.5f, 1);
  rect->size_delta = rt::Vec2(-40, kLineHeight);
  auto* shade = strip->add_component<rt::ui::Image>();
  shade->color = rt::Color(0, 0, 0, 0.75f);
  shade->raycast_target = false;  // touches reach the controls under it
  rt::Object* words = scene.create_object("Text", strip);
  auto* fill = words->add_component<rt::ui::RectTransform>();
  fill->anchor_min = rt::Vec2(0, 0);
  fill->anchor_max = rt::Vec2(1, 1);
  fill->size_delta = rt::Vec2(-20, 0);
  auto* text = words->add_component<rt::ui::Text>();
  text->text = line_;
  text->font_size = 24;
  text->alignment = rt::ui::TextAlignment::kMiddleCenter;
  text->wrap = false;
  text->color = rt::Color(1, 0.85f, 0.3f, 1);
  shown_ = root;
}

}  // namespace app
