/*
 * Builds an object around its transform and hands later changes of its active state and components
 * to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  // Linked by hand, because the transform bypasses Attach and is not passed to RefreshComponent
  // here.
  t->go_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerTable::kCount) {
    Log::Error("A layer must be between 0 and 31");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->RefreshHierarchy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
  c->go_ = this;
  c->callbacks_ = callbacks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // While the tree is still being built the component is only stored, so it is not refreshed
  // before its siblings exist.
  if (!awaitingAwake_) engine_->RefreshComponent(ref);
}

}  // namespace engine
