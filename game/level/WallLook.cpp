#include "game/level/WallLook.h"

#include "engine/core/Engine.h"
#include "engine/core/Listen.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/foundation/SceneryKit.h"
#include "game/level/LevelWall.h"
#include "game/run/RunEvents.h"

namespace cubedig {

namespace {
const std::string kFinish = "Finish";
const std::string kGem = "Gem";
}  // namespace

void WallLook::Awake() {
  const engine::Renderer* renderer = engine().GetSystem<engine::Renderer>();
  drawn_ = renderer && renderer->drawsPixels();
  if (!drawn_) return;
  engine::Listen(RunEvents::Of(*this).wallReady, *this, [this](const std::vector<engine::Transform*>&) { SettleCubes(); });

  // The picture again, dim, one cube deep behind the front faces. It spans
  // the grid in the wall object's space (cubes of 0.1, centred in x,
  // standing on y = 0); column 0 sits at +x there, so u runs the other way.
  const float w = static_cast<float>(LevelWall::kGridSize) * LevelWall::kCubeSize;
  auto m = engine::Material::Unlit(engine::Color(kBackingBrightness, kBackingBrightness * 0.92f,
                                                 kBackingBrightness * 0.86f, 1.0f),
                                   "Wall backing");
  m->blend = engine::BlendMode::Alpha;  // the picture's clear corners stay clear
  m->doubleSided = true;
  m->mainTextureScale = {-1.0f, 1.0f};
  m->mainTextureOffset = {1.0f, 0.0f};
  engine::GameObject& back =
      engine::AddMeshPart(gameObject(), "WallBacking", engine::Primitives::Quad(), std::move(m),
                          {0.0f, w * 0.5f, LevelWall::kCubeSize * (kBackingDepth - 0.5f)}, {w, w, 1.0f});
  backing_ = back.GetComponent<engine::MeshRenderer>();
  back.SetActive(false);  // until the wall has a picture

  // Grounds the wall: the cubes start at the object's origin.
  SceneryKit::ContactShadow(gameObject(), {0.0f, 0.012f, 0.25f}, w * 1.12f, 1.6f, 0.5f);
}

void WallLook::LateUpdate() {
  if (!drawn_) return;
  // Moving the wall moves every cube: the rest poses go with the move and
  // are laid again where the wall now stands.
  if (engine::Transform* parent = cubes.Get(); parent && parent->version() != settledVersion_) SettleCubes();
  engine::MeshRenderer* back = backing_.Get();
  engine::CubeWallRenderer* r = wall.Get();
  if (!back || !r) return;
  // The wall's picture changes with the level; the backing follows it.
  const std::shared_ptr<engine::Texture>& picture = r->picture;
  engine::Material& m = back->material();
  if (m.mainTexture != picture) m.mainTexture = picture;
  const bool show = picture != nullptr;
  if (back->gameObject().activeSelf() != show) back->gameObject().SetActive(show);
}

void WallLook::SettleCubes() {
  engine::CubeWallRenderer* r = wall.Get();
  engine::Transform* parent = cubes.Get();
  if (!drawn_ || !r || !parent) return;
  settledVersion_ = parent->version();
  const engine::Mat4 toWorld = parent->localToWorldMatrix();
  const auto& children = parent->children();
  const int n = std::min(static_cast<int>(children.size()), r->cubeCount());
  const int g = LevelWall::kGridSize;
  for (int k = 0; k < n; ++k) {
    engine::GameObject& go = children[static_cast<size_t>(k)]->gameObject();
    if (!go.activeSelf() || !(go.CompareTag(kFinish) || go.CompareTag(kGem))) continue;
    const engine::Vec3 cell = LevelWall::CellPosition(k % g, k / g);
    engine::Mat4 at(1.0f);
    at[3] = engine::Vec4(cell, 1.0f);
    r->SetRestPose(k, toWorld * at);
  }
}

}  // namespace cubedig
