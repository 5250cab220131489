#pragma once
// Registers the rendering components with the type registry, so content can name them.

namespace rt {

// Camera, MeshRenderer, TerrainRenderer, Light, RenderSettings, ParticleEmitter and Decal.
void register_render_types();

}  // namespace rt
