#pragma once
// GLSL 3.30 core sources of the renderer's programs.

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Per-vertex lighting: the "optimised" material variant.
extern const char* const kMeshFastVertex;
extern const char* const kMeshFastFragment;
extern const char* const kWallVertex;
extern const char* const kWallFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;  // particles
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;  // overlay and world labels
extern const char* const kUiFragment;
// The edge-smoothing pass over the finished 3D picture.
extern const char* const kSmoothVertex;
extern const char* const kSmoothFragment;

}  // namespace engine::shaders
