#pragma once
// Puts its object on the minimap: creates an icon under the map's marker group before its first
// frame and, every frame, has the map's controller place, fade, show or hide it.

#include "minimap/kept_component.h"
#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"
#include "runtime/render/image.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_frame.h"

namespace game {

// The frame the icons under one parent lay out in during one engine frame, and the turn that
// keeps an icon upright on screen in it.
struct IconLayout {
  rt::ui::RectFrame parent;
  float upright = 0;  // degrees
};

class MapMarker : public rt::Behaviour {
 public:
  rt::AssetRef<rt::Image> markerSprite;  // the icon's picture
  float markerSize = 6.5f;               // the icon's width and height, in the map's units
  bool isActive = true;                  // when clear the icon is hidden whatever the distance
  rt::Ref<rt::ui::Image> markerImage;    // the icon, created before the first frame

  static void describe(rt::TypeBuilder<MapMarker>& t);

  // The icon; null before the first frame, or when the map had no marker group to hold it.
  rt::ui::Image* MarkerImage() const { return image_.get(markerImage); }
  // The world position of the object that carries the marker.
  rt::Vec3 getPosition() const;
  // Whether the icon's object is switched on by its own flag (false without an icon).
  bool isVisible() const;
  // Switch the icon's object off and on.
  void hide();
  void show();
  // Moves the icon to `pos` from the marker group's pivot (the map's centre); z is not used.
  void setLocalPos(rt::Vec3 pos);
  // White with alpha `opacity`, so the sprite shows in its own colours.
  void setOpacity(float opacity);

  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  // The icon object "Marker" under `group`, sized and hidden until the first check-in shows it.
  void create_icon(rt::Object& group);
  rt::Object* icon() const;
  rt::ui::RectTransform* icon_rect() const;

  KeptComponent<rt::ui::Image> image_;  // the icon made before the first frame
  rt::Ref<rt::ui::RectTransform> icon_rect_;
  KeptComponent<rt::ui::RectTransform> kept_rect_;
  // While on_frame runs: the frame the icon's parent is laid out in this engine frame.
  const IconLayout* parent_layout_ = nullptr;
};

}  // namespace game
