/*
 * Adds the rendering components to the global TypeRegistry, each under a fixed name. Content
 * refers to a component by that string and not by its C++ class, so changing one breaks content
 * that already uses it.
 */
#include "runtime/render/render_types.h"

#include "runtime/render/camera.h"
#include "runtime/render/decal.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/point_light.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/terrain_renderer.h"

namespace rt {

void register_render_types() {
  TypeRegistry& r = TypeRegistry::get();
  r.add<Camera>("Camera");
  r.add<MeshRenderer>("MeshRenderer");
  r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  r.add<TerrainRenderer>("TerrainRenderer");
  r.add<Light>("Light");
  r.add<PointLight>("PointLight");
  r.add<RenderSettings>("RenderSettings");
  r.add<ParticleEmitter>("ParticleEmitter");
  r.add<Decal>("Decal");
}

}  // namespace rt
