#pragma once
// The root of the radar-style minimap: it knows the player, turns the map or the player's arrow
// with the player's heading, and tells every marker where its icon goes and how opaque it is.
// World x maps to the map's x and world z to the map's y, with the player at the centre.

#include "minimap/inner_map.h"
#include "minimap/kept_component.h"
#include "minimap/map_arrow.h"
#include "minimap/marker_group.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/math/math.h"
#include "runtime/ui/rect_transform.h"

namespace game {

class MapMarker;

class MapCanvasController : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> playerTransform;  // the player, at the map's centre
  float radarDistance = 10;             // world distance (before scale) out to the map's rim
  bool hideOutOfRadius = true;          // hide every marker beyond the radar distance
  bool useOpacity = true;       // fade markers between the radar and the maximum radar distance
  float maxRadarDistance = 10;  // world distance (before scale) beyond which markers always hide
  bool rotateMap = false;       // turn the map with the player instead of the arrow
  float scale = 1;              // factor on both radar distances
  float minimalOpacity = 0.3f;  // the faintest a fading marker gets
  rt::Ref<rt::ui::RectTransform> mapRect;  // its own rectangle: the whole map
  rt::Ref<InnerMap> innerMap;              // on its own object or below it
  rt::Ref<MapArrow> mapArrow;              // on its own object or below it
  rt::Ref<game::MarkerGroup> markerGroup;  // on its own object or below it
  float innerMapRadius = 0;                // the inner map's radius when the controller was created

  // The one controller of the scene, found on demand and then kept.
  static inline rt::Ref<MapCanvasController> _instance;

  static void describe(rt::TypeBuilder<MapCanvasController>& t);
  static rt::Json dump_statics();

  // The scene's one active controller, or null with an error line when there is none or more
  // than one (then nothing is kept, so every later call searches and logs again).
  static MapCanvasController* Instance();
  // The parts found when the controller was created; null where one is missing.
  InnerMap* InnerMapComponent() const { return innerMap.get(); }
  game::MarkerGroup* MarkerGroup() const { return markerGroup.get(); }

  // Places, fades, shows or hides the icon of one marker for the player's present position.
  void checkIn(MapMarker& marker);
  // The distance from the player to `other` in the horizontal plane (heights ignored).
  float distanceToPlayer(rt::Vec3 other) const;

  void on_create() override;
  void on_fixed_step() override;

 private:
  // What _instance names, kept for the markers' many asks each frame.
  static inline KeptComponent<MapCanvasController> kept_instance_;

  // The unit vector on the map from the player towards `other` (zero when it is right above or
  // below the player).
  rt::Vec2 map_direction(rt::Vec3 other) const;
};

}  // namespace game
