#pragma once
// The render sandbox: an 80 x 80 wall of cubes built from a picture drawn
// in code, a few loose cubes tumbling in front of it, the procedural
// primitives on a floor, and a looping dust burst. Tests and screenshots
// use it; `RegisterRenderDemo` makes it loadable as "RenderDemo".

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Scene;
class Texture;

namespace demo {

inline constexpr const char* kRenderDemoScene = "RenderDemo";
inline constexpr int kWallSize = 80;
inline constexpr float kCubeSize = 0.125f;

// The picture: sky bands, a sun, two hills, a lake and a house; its four
// corners are transparent (no cube there).
std::shared_ptr<Texture> MakeDemoPicture();
// World centre of the cube for picture cell (x, y), bottom-left origin.
Vec3 CubePosition(int x, int y);
// Where the demo's primitives stand and their colours, for checks.
struct Primitive {
  const char* name;
  Vec3 position;
  Color color;
};
const Primitive* Primitives(int* count);
// The cells whose cubes are knocked out of the wall (inactive) in the demo.
bool IsDugOut(int x, int y);

void BuildRenderDemo(Scene& scene);
// Switches every material of the loaded demo to its optimised variant.
void UseOptimisedMaterials(Engine& engine);
int RegisterRenderDemo(Engine& engine);

}  // namespace demo
}  // namespace engine
