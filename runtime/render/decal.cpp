/*
 * Registers decals for drawing while they are enabled; the list does not keep order, so disabling
 * one can move the last decal into its place.
 */
#include "runtime/render/decal.h"

namespace rt {
namespace {

ComponentList<Decal, false>& decal_list() {
  static ComponentList<Decal, false> list;
  return list;
}

}  // namespace

void Decal::describe(TypeBuilder<Decal>& t) {
  t.field("texture", &Decal::texture).field("colour", &Decal::colour).field("size", &Decal::size);
}

void Decal::on_enable() {
  decal_list().add(this);
}
void Decal::on_disable() {
  decal_list().remove(this);
}
const std::vector<Decal*>& Decal::enabled() {
  return decal_list().items();
}

}  // namespace rt
