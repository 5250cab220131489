#include "minimap/map_marker.h"

#include "minimap/map_canvas_controller.h"
#include "minimap/rect_pose.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

rt::ui::RectTransform* rect_of(rt::Object* o) {
  return o ? o->get_component<rt::ui::RectTransform>() : nullptr;
}

}  // namespace

void MapMarker::describe(rt::TypeBuilder<MapMarker>& t) {
  t.field("markerSprite", &MapMarker::markerSprite)
      .field("markerSize", &MapMarker::markerSize)
      .field("isActive", &MapMarker::isActive)
      .field("markerImage", &MapMarker::markerImage);
}

rt::Object* MapMarker::icon() const {
  return markerImage ? &markerImage->object() : nullptr;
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
  if (rt::ui::RectTransform* rect = rect_of(icon())) set_rect_local_position(*rect, {pos.x, pos.y});
}

void MapMarker::setOpacity(float opacity) {
  if (markerImage) markerImage->color = rt::Color(1, 1, 1, opacity);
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
  set_rect_local_position(*rect, {0, 0});
  rect->scale = {1, 1};
  o->transform().set_local_scale(rt::vec3::one);
  rect->set_size({markerSize, markerSize});
  o->set_active(false);
}

void MapMarker::on_frame() {
  MapCanvasController* map = MapCanvasController::Instance();
  if (!map) return;
  map->checkIn(*this);
  if (rt::ui::RectTransform* rect = rect_of(icon()))
    set_rect_world_rotation(*rect, rt::identity_rotation());
}

void MapMarker::on_destroy() {
  rt::Object* o = icon();
  if (!o) return;
  if (o->active_in_hierarchy()) o->set_active(false);  // gone from the map in this frame already
  rt::destroy(o);
}

}  // namespace game
