#pragma once
// How a surface looks: a colour, an optional texture, lit by the sun or not, opaque or blended.
// In content a material is an object: {"colour": [r, g, b, a], "texture": "textures/bark.png",
// "lit": true, "transparent": false, "double_sided": false}; keys left out keep their defaults.

#include "runtime/core/asset.h"
#include "runtime/core/fields.h"
#include "runtime/render/image.h"

namespace rt {

struct Material {
  Color colour{1, 1, 1, 1};
  AssetRef<Image> texture;    // multiplied by the colour; none draws the plain colour
  bool lit = true;            // sun and ambient light it; unlit shows the colour as it is
  bool transparent = false;   // blended by alpha, drawn after opaque surfaces, far to near
  bool double_sided = false;  // both faces drawn (thin quads seen from behind)
};

template <>
struct FieldTraits<Material> {
  static const FieldOps& ops();
};

}  // namespace rt
