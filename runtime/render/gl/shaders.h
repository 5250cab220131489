#pragma once
// The GLSL ES 3.00 sources of the renderer's programs.

namespace rt::gl::shaders {

// Lit or unlit instanced meshes and terrain: sun, ambient, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Skinned meshes, one draw each, lit by the mesh fragment program.
extern const char* const kSkinnedVertex;
// Depth only, for the shadow map (with kMeshVertex or kSkinnedVertex, so every mesh lands where
// it is drawn).
extern const char* const kDepthFragment;
// The sky gradient (and sun disc) behind a camera's view, from one full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle quads, instanced.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Decal quads laid on surfaces, instanced.
extern const char* const kDecalVertex;
extern const char* const kDecalFragment;
// The 2D layer: screen-space quads in pixels from the top-left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rt::gl::shaders
