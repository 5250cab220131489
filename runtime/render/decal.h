#pragma once
// A mark laid on a surface (a bullet hole, a blood splash): a textured quad centred on its object,
// lying in the object's local x-z plane and seen from its +y side, so the object's up should be
// the surface normal (rotation from_to_rotation(up, hit normal)). Without a texture it draws a
// soft round spot.

#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/render/component_list.h"
#include "runtime/render/image.h"

namespace rt {

class Decal : public Behaviour {
 public:
  static void describe(TypeBuilder<Decal>& t);

  AssetRef<Image> texture;
  Color colour{0.06f, 0.05f, 0.04f, 0.9f};
  Vec2 size{0.15f, 0.15f};  // metres along local x and z, before the transform's scale

  void on_enable() override;
  void on_disable() override;
  static const std::vector<Decal*>& enabled();

 private:
  friend class ComponentList<Decal, false>;
  int list_slot_ = -1;
};

}  // namespace rt
