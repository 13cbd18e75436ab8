#pragma once
// The two ways a frame can end: drawn by OpenGL into the window, or dropped
// by the null backend (headless runs, tests, CI).

#include <functional>
#include <memory>
#include <string>

#include "engine/render/FrameData.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool drawsPixels() const = 0;
  // Draws the frame; `present` shows it (a capture draws without showing).
  virtual void Draw(const FrameData& frame, bool present) = 0;
  // The pixels of the frame drawn last (bottom row first), or null.
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  // The size of the surface drawn into, in pixels.
  virtual void DrawableSize(int& width, int& height) const = 0;

  // Drawn last, over the interface, with the backend's own state left as it
  // found it: the debug overlay. `present` tells a shown frame from a capture.
  using TopLayer = std::function<void(bool present)>;
  void SetTopLayer(TopLayer layer) { topLayer_ = std::move(layer); }

 protected:
  TopLayer topLayer_;
};

class NullBackend final : public RenderBackend {
 public:
  bool drawsPixels() const override { return false; }
  void Draw(const FrameData&, bool) override {}
  std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
  void DrawableSize(int& width, int& height) const override {
    width = 1920;
    height = 1080;
  }
};

}  // namespace engine
