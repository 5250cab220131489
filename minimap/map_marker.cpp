#include "minimap/map_marker.h"

#include "minimap/map_canvas_controller.h"
#include "minimap/rect_pose.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/ui/component_kind.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

// How icons under `parent` lay out during this engine frame. Every icon hangs under the one
// marker group, so the first marker to check in lays it out and the others reuse it: the
// controller turns the map in fixed steps, before the markers' frame hooks, and nothing else
// moves the map while they run.
const IconLayout& layout_this_frame(const rt::Object& parent) {
  static rt::HandleId kept_parent;
  static uint64_t kept_frame = UINT64_MAX;
  static IconLayout kept;
  const bool running = rt::Engine::exists();
  const uint64_t frame = running ? rt::Engine::get().frame_count() : UINT64_MAX;
  if (!running || frame != kept_frame || !(parent.handle_id() == kept_parent)) {
    kept.parent = rt::ui::frame_of(parent);
    kept.upright = upright_rotation(kept.parent);
    kept_parent = parent.handle_id();
    kept_frame = frame;
  }
  return kept;
}

}  // namespace

void MapMarker::describe(rt::TypeBuilder<MapMarker>& t) {
  t.field("markerSprite", &MapMarker::markerSprite)
      .field("markerSize", &MapMarker::markerSize)
      .field("isActive", &MapMarker::isActive)
      .field("markerImage", &MapMarker::markerImage);
}

rt::Object* MapMarker::icon() const {
  rt::ui::Image* image = MarkerImage();
  return image ? &image->object() : nullptr;
}

rt::ui::RectTransform* MapMarker::icon_rect() const {
  rt::Object* o = icon();
  if (!o) return nullptr;
  rt::ui::RectTransform* kept = kept_rect_.get(icon_rect_);
  if (kept && &kept->object() == o) return kept;
  return rt::ui::ui_component<rt::ui::RectTransform>(*o);
}

rt::Vec3 MapMarker::getPosition() const {
  return transform().position();
}

bool MapMarker::isVisible() const {
  const rt::Object* o = icon();
  return o && o->active_self();
}

void MapMarker::hide() {
  if (rt::Object* o = icon()) o->set_active(false);
}

void MapMarker::show() {
  if (rt::Object* o = icon()) o->set_active(true);
}

void MapMarker::setLocalPos(rt::Vec3 pos) {
  rt::ui::RectTransform* rect = icon_rect();
  if (!rect) return;
  if (parent_layout_) {
    set_rect_local_position(*rect, {pos.x, pos.y}, parent_layout_->parent);
  } else {
    set_rect_local_position(*rect, {pos.x, pos.y});
  }
}

void MapMarker::setOpacity(float opacity) {
  if (rt::ui::Image* image = MarkerImage()) image->color = rt::Color(1, 1, 1, opacity);
}

void MapMarker::on_start() {
  if (!markerSprite) rt::debug_log_error(" Please, specify the marker sprite.");
  MapCanvasController* map = MapCanvasController::Instance();
  if (!map) {
    rt::destroy(&object());
    return;
  }
  game::MarkerGroup* group = map->MarkerGroup();
  rt::ui::RectTransform* group_rect = group ? group->MarkerGroupRect() : nullptr;
  if (!group_rect) return;
  create_icon(group_rect->object());
}

void MapMarker::create_icon(rt::Object& group) {
  rt::Object* o = rt::create_object("Marker", &group);
  auto* rect = o->add_component<rt::ui::RectTransform>();
  auto* image = o->add_component<rt::ui::Image>();
  image->raycast_target = false;  // touches go through the map to the look pad
  image->sprite = markerSprite;
  markerImage = image;
  image_.keep(image);
  icon_rect_ = rect;
  kept_rect_.keep(rect);
  set_rect_local_position(*rect, {0, 0});
  rect->scale = {1, 1};
  o->transform().set_local_scale(rt::vec3::one);
  rect->set_size({markerSize, markerSize});
  o->set_active(false);
}

void MapMarker::on_frame() {
  MapCanvasController* map = MapCanvasController::Instance();
  if (!map) return;
  rt::Object* o = icon();
  const rt::Object* parent = o ? o->parent() : nullptr;
  parent_layout_ = parent ? &layout_this_frame(*parent) : nullptr;
  map->checkIn(*this);
  // A hidden icon's turn is not seen; the frame that shows it again sets it here first.
  rt::ui::RectTransform* rect = o && o->active_self() ? icon_rect() : nullptr;
  if (rect && parent_layout_) {
    rect->rotation = parent_layout_->upright;
  } else if (rect) {
    set_rect_world_rotation(*rect, rt::identity_rotation());
  }
  parent_layout_ = nullptr;
}

void MapMarker::on_destroy() {
  rt::Object* o = icon();
  if (!o) return;
  if (o->active_in_hierarchy()) o->set_active(false);  // gone from the map in this frame already
  rt::destroy(o);
}

}  // namespace game
