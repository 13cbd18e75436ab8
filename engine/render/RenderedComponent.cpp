/*
 * Registers a component with the engine's Renderer on enable, if there is one, and unregisters it
 * on disable or destroy.
 */
#include "engine/render/RenderedComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderedComponent::OnEnable() {
  if (renderer_) return;
  if (Renderer* r = engine().GetSystem<Renderer>()) r->Track(*this);
}

void RenderedComponent::OnDisable() {
  if (renderer_) renderer_->Untrack(*this);
}

void RenderedComponent::OnDestroy() {
  if (renderer_) renderer_->Untrack(*this);
}

}  // namespace engine
