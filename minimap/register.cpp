/*
 * Adds the minimap's component classes to the one shared type registry, each under a string equal
 * to its class name; a new minimap component gets its line here.
 */
#include "minimap/register.h"

#include "minimap/inner_map.h"
#include "minimap/map_arrow.h"
#include "minimap/map_canvas_controller.h"
#include "minimap/map_marker.h"
#include "minimap/marker_group.h"
#include "runtime/core/fields.h"

namespace game {

void register_minimap_types() {
  rt::TypeRegistry& types = rt::TypeRegistry::get();
  types.add<MapCanvasController>("MapCanvasController");
  types.add<InnerMap>("InnerMap");
  types.add<MapArrow>("MapArrow");
  types.add<MarkerGroup>("MarkerGroup");
  types.add<MapMarker>("MapMarker");
}

}  // namespace game
