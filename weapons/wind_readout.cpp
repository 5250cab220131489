/*
 * Looks the wind up afresh every frame, so the card comes and goes with it, and turns the arrow by
 * the wind's heading less the view's.
 */
#include "weapons/wind_readout.h"

#include <cmath>
#include <string>

#include "weapons/wind.h"

namespace game {

void WindReadout::describe(rt::TypeBuilder<WindReadout>& t) {
  t.field("card", &WindReadout::card)
      .field("label", &WindReadout::label)
      .field("arrow", &WindReadout::arrow)
      .field("view", &WindReadout::view);
}

void WindReadout::on_frame() {
  const Wind* wind = Wind::current();
  const bool shown = wind && wind->speed > 0;
  if (card && card->active_self() != shown) card->set_active(shown);
  if (!shown) return;
  if (label)
    label->text = "WIND " + std::to_string(static_cast<int>(std::lround(wind->speed))) + " m/s";
  if (!arrow || !view) return;
  const rt::Vec3 f = view->transform().forward();
  // Measured like `toward`, 0 along +z and 90 along +x: facing +x with a wind toward 180 gives a
  // rotation of -90, so the arrow points right.
  const float heading = std::atan2(f.x, f.z) * rt::kRad2Deg;
  // Screen rotation is counter-clockwise; a wind to the hunter's right turns the arrow clockwise.
  arrow->rotation = -(wind->toward - heading);
}

}  // namespace game
