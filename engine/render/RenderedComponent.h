#pragma once
// Base of the components the renderer draws or reads (cameras, lights,
// mesh renderers, the cube wall, particles, labels). While active and
// enabled they sit in the renderer's lists, so a frame never searches the
// scene; an inactive object is simply not in a list and is not drawn.
// Subclasses that override OnEnable/OnDisable call the base first.

#include "engine/core/Component.h"

namespace engine {

class Renderer;

enum class RenderKind { Camera, Light, Mesh, Wall, Particles, Label, Trail, Count };

class RenderedComponent : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  RenderKind renderKind() const { return kind_; }
  Renderer* renderer() const { return renderer_; }

 protected:
  explicit RenderedComponent(RenderKind kind) : kind_(kind) {}

 private:
  friend class Renderer;
  RenderKind kind_;
  Renderer* renderer_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
