/*
 * Turns world positions into icon places on a round radar. A marker passes itself to checkIn,
 * which measures its flat distance from the player, hides it, pins it to the rim or places it
 * inside, and writes position and opacity back to it. Separately, each fixed step turns either the
 * map or the arrow by the player's heading. Both paths use the parts that on_create finds, and
 * both do nothing without a player.
 */
#include "minimap/map_canvas_controller.h"

#include <cmath>
#include <vector>

#include "minimap/child_lookup.h"
#include "minimap/map_marker.h"
#include "minimap/rect_pose.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace game {
namespace {

// Offsets shorter than this give no direction: the icon sits at the centre.
constexpr float kMinOffset = 0.00001f;

void hide_if_visible(MapMarker& marker) {
  if (marker.isVisible()) marker.hide();
}

}  // namespace

void MapCanvasController::describe(rt::TypeBuilder<MapCanvasController>& t) {
  t.field("playerTransform", &MapCanvasController::playerTransform)
      .field("radarDistance", &MapCanvasController::radarDistance)
      .field("hideOutOfRadius", &MapCanvasController::hideOutOfRadius)
      .field("useOpacity", &MapCanvasController::useOpacity)
      .field("maxRadarDistance", &MapCanvasController::maxRadarDistance)
      .field("rotateMap", &MapCanvasController::rotateMap)
      .field("scale", &MapCanvasController::scale)
      .field("minimalOpacity", &MapCanvasController::minimalOpacity)
      .field("mapRect", &MapCanvasController::mapRect)
      .field("innerMap", &MapCanvasController::innerMap)
      .field("mapArrow", &MapCanvasController::mapArrow)
      .field("markerGroup", &MapCanvasController::markerGroup)
      .field("innerMapRadius", &MapCanvasController::innerMapRadius);
}

rt::Json MapCanvasController::dump_statics() {
  const MapCanvasController* kept = _instance.get();
  return {{"_instance", kept ? rt::Json(rt::component_path_of(kept)) : rt::Json(nullptr)}};
}

MapCanvasController* MapCanvasController::Instance() {
  if (MapCanvasController* kept = kept_instance_.get(_instance)) return kept;
  const std::vector<MapCanvasController*> all = rt::find_all_of_type<MapCanvasController>();
  if (all.empty()) {
    rt::debug_log_error("You must add the map to the UI canvas");
    return nullptr;
  }
  if (all.size() > 1) {
    rt::debug_log_error("You have more than one MapCanvasController in the scene.");
    return nullptr;
  }
  _instance = all.front();
  kept_instance_.keep(all.front());
  return all.front();
}

void MapCanvasController::on_create() {
  if (!playerTransform) rt::debug_log_error("You must specify the player transform");
  mapRect = object().get_component<rt::ui::RectTransform>();
  innerMap = find_in_children<InnerMap>(object());
  if (!innerMap) rt::debug_log_error("InnerMap component is missing from children");
  mapArrow = find_in_children<MapArrow>(object());
  if (!mapArrow) rt::debug_log_error("MapArrow component is missing from children");
  markerGroup = find_in_children<game::MarkerGroup>(object());
  if (!markerGroup)
    rt::debug_log_error("MerkerGroup component is missing. It must be a child of InnerMap");
  // Read once: checkIn keeps using this radius for the rim, and nothing here refreshes it if the
  // inner map changes size.
  if (innerMap) innerMapRadius = innerMap->getMapRadius();
}

void MapCanvasController::on_fixed_step() {
  if (!playerTransform) return;
  const float heading = playerTransform->transform().euler_angles().y;
  if (rotateMap) {
    // With a heading of 90 the map turns 90 degrees counter-clockwise, which brings its +x side to
    // the top, and the arrow stays unturned. In the other mode the map is left alone and the arrow
    // gets -90.
    if (mapRect) set_rect_world_rotation(*mapRect, rt::euler(0, 0, heading));
    if (mapArrow) mapArrow->rotate(rt::identity_rotation());
  } else if (mapArrow) {
    mapArrow->rotate(rt::euler(0, 0, -heading));
  }
}

void MapCanvasController::checkIn(MapMarker& marker) {
  if (!playerTransform) return;
  if (!marker.isActive) {
    hide_if_visible(marker);
    return;
  }
  const rt::Vec3 position = marker.getPosition();
  const float d = distanceToPlayer(position);
  const float radar = radarDistance * scale;
  const float max_radar = maxRadarDistance * scale;
  float opacity = 1;
  float placement = d;
  if (d > radar) {
    if (hideOutOfRadius || d > max_radar) {
      hide_if_visible(marker);
      return;
    }
    placement = radar;  // on the rim
    if (useOpacity) {
      // Here d is above radar and at most max_radar, so the divisor is above zero. With radar 10,
      // max_radar 20 and minimalOpacity 0.3, d = 15 gives 0.5, while d = 19 gives 0.1 and is
      // raised to 0.3.
      opacity = 1 - (d - radar) / (max_radar - radar);
      if (opacity < minimalOpacity) opacity = minimalOpacity;
    }
  }
  if (!marker.isVisible()) marker.show();
  // A radar distance of zero puts the icon at the centre instead of dividing by zero.
  const float fraction = radar > 0 ? placement / radar : 0;
  // Half the icon's size comes off the radius so that a rim icon stays inside the edge: with
  // radius 50, size 6 and fraction 0.5 it sits 23.5 from the centre.
  const rt::Vec2 at = map_direction(position) * fraction * (innerMapRadius - marker.markerSize / 2);
  marker.setLocalPos({at.x, at.y, 0});
  marker.setOpacity(opacity);
}

float MapCanvasController::distanceToPlayer(rt::Vec3 other) const {
  if (!playerTransform) return 0;
  const rt::Vec3 player = playerTransform->transform().position();
  return glm::length(rt::Vec2(other.x - player.x, other.z - player.z));
}

rt::Vec2 MapCanvasController::map_direction(rt::Vec3 other) const {
  // Uses playerTransform untested: checkIn has already returned if it is null, and a new caller
  // must make the same test.
  const rt::Vec3 player = playerTransform->transform().position();
  const rt::Vec2 offset{other.x - player.x, other.z - player.z};
  const float length = glm::length(offset);
  return length < kMinOffset ? rt::Vec2(0) : offset / length;
}

}  // namespace game
