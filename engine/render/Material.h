#pragma once
// How a surface looks: a colour, an optional texture, lit or unlit, and an
// "optimised" variant that lights per vertex (cheaper on weak GPUs and on
// the software rasteriser). Materials are shared between renderers through
// shared_ptr; MeshRenderer::material() makes a private copy on first use.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture> mainTexture;
  Vec2 mainTextureScale{1.0f, 1.0f};
  Vec2 mainTextureOffset{0.0f, 0.0f};
  bool lit = true;
  bool optimised = false;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;
  // Added after lighting (glowing parts, highlights).
  Color emission = Color::Black();

  static std::shared_ptr<Material> Lit(Color c, std::string name = "Lit") {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = c;
    return m;
  }
  static std::shared_ptr<Material> Unlit(Color c, std::string name = "Unlit") {
    auto m = Lit(c, std::move(name));
    m->lit = false;
    return m;
  }
  // The same look through the cheaper shader.
  std::shared_ptr<Material> OptimisedVariant() const {
    auto m = std::make_shared<Material>(*this);
    m->optimised = true;
    m->name = name + " (optimised)";
    return m;
  }
  bool transparent() const { return blend != BlendMode::Opaque; }
};

}  // namespace engine
