/*
 * Reads a Material from a JSON object, writes one back, and hands both functions, with a plain
 * copy, to the field system as one FieldOps table. Colour and texture go through the FieldTraits
 * of their own types, so the reader and the writer have to agree only on the five keys.
 */
#include "runtime/render/material.h"

namespace rt {
namespace {

bool read_material(void* field, const Json& value, ReadContext& ctx, std::string& error) {
  if (!value.is_object()) {
    error = "expected a material object";
    return false;
  }
  // Parses into a copy that is stored back only after every key has been read. A bad key therefore
  // leaves the field untouched, and a key left out keeps the value the field already had.
  Material m = *static_cast<Material*>(field);
  for (const auto& [key, v] : value.items()) {
    bool ok = true;
    if (key == "colour") {
      ok = FieldTraits<Color>::ops().read(&m.colour, v, ctx, error);
    } else if (key == "texture") {
      ok = FieldTraits<AssetRef<Image>>::ops().read(&m.texture, v, ctx, error);
    } else if (key == "lit") {
      ok = FieldTraits<bool>::ops().read(&m.lit, v, ctx, error);
    } else if (key == "transparent") {
      ok = FieldTraits<bool>::ops().read(&m.transparent, v, ctx, error);
    } else if (key == "double_sided") {
      ok = FieldTraits<bool>::ops().read(&m.double_sided, v, ctx, error);
    } else {
      error = "unknown material key \"" + key +
              "\" (expected colour, texture, lit, transparent, double_sided)";
      return false;
    }
    if (!ok) {
      // Puts the key in front of the nested message, so a bad colour reads "colour: " and then the
      // reason.
      error = key + ": " + error;
      return false;
    }
  }
  *static_cast<Material*>(field) = m;
  return true;
}

void write_material(const void* field, Json& out) {
  const auto& m = *static_cast<const Material*>(field);
  out = Json::object();
  FieldTraits<Color>::ops().write(&m.colour, out["colour"]);
  FieldTraits<AssetRef<Image>>::ops().write(&m.texture, out["texture"]);
  out["lit"] = m.lit;
  out["transparent"] = m.transparent;
  out["double_sided"] = m.double_sided;
}

}  // namespace

const FieldOps& FieldTraits<Material>::ops() {
  static const FieldOps ops{"material", read_material, write_material,
                            [](void* dst, const void* src) {
                              *static_cast<Material*>(dst) = *static_cast<const Material*>(src);
                            },
                            nullptr};
  return ops;
}

}  // namespace rt
