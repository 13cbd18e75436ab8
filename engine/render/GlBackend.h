/*
 * Ties one window to its GL state behind the RenderBackend interface. Instances come from Create,
 * since the private constructor leaves both pointers null, while DrawableSize and window()
 * dereference window_ directly.
 */
#pragma once
// Draws frames with OpenGL 3.3 core into the game window.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

namespace engine {

class Engine;
struct RendererOptions;
struct GlState;

class GlBackend final : public RenderBackend {
 public:
  static std::unique_ptr<GlBackend> Create(Engine& engine, const RendererOptions& options, std::string* error);
  ~GlBackend() override;

  bool drawsPixels() const override { return true; }
  void Draw(const FrameData& frame, bool present) override;
  std::shared_ptr<Texture> ReadPixels() override;
  void DrawableSize(int& width, int& height) const override { window_->DrawableSize(width, height); }
  Window& window() { return *window_; }

 private:
  GlBackend() = default;
  std::unique_ptr<Window> window_;
  // Declared after window_, so it is destroyed first, while the window still exists.
  std::unique_ptr<GlState> gl_;
  int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
