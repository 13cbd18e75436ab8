#pragma once
// The renderer: an engine system that, after LateUpdate, turns the active
// cameras, lights, mesh renderers, cube walls, particles and labels into one
// frame, draws the interface overlay over it and presents it. The backend is
// chosen at creation: OpenGL in an SDL window, or null (no window, nothing
// drawn, a virtual 1920 x 1080 screen; textures still load and read).
//
//   std::string error;
//   Renderer* r = Renderer::Install(engine, {.backend = RenderBackendKind::OpenGL}, &error);

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderedComponent.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Window;
class WorldLabel;

enum class RenderBackendKind { Null, OpenGL };

// How the game window smooths its edges: 4x multisampling. On the software
// rasteriser it measures within the noise of a frame without any, while
// the smoothing pass (a full-screen pass of nine filtered reads a pixel)
// costs more than either; it stays available as an option.
inline constexpr int kGameWindowMsaaSamples = 4;
inline constexpr bool kGameWindowSmoothEdges = false;

struct RendererOptions {
  RenderBackendKind backend = RenderBackendKind::Null;
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool resizable = true;
  int vSyncCount = 1;
  // Multisampling (0 = off); costly on the software rasteriser.
  int msaaSamples = 0;
  // One edge-smoothing pass (luminance-guided, in the manner of FXAA) over
  // the finished 3D picture, before the interface is drawn over it, so
  // text and icons stay sharp. OpenGL only.
  bool smoothEdges = false;
  const char* title = "cubedig";
  // With nothing to draw (the null backend), build each frame's description
  // anyway: tests read it. Headless games switch it off to save the time.
  bool buildFramesWithoutPixels = true;
};

struct FrameStats {
  int64_t frame = 0;
  // Time spent building, drawing and presenting the last frame.
  double renderMs = 0.0;
  // Wall time between the starts of the last two rendered frames.
  double frameIntervalMs = 0.0;
  int drawCalls = 0;
  // Cube-wall instances drawn.
  int instances = 0;
  int64_t triangles = 0;
};

// Ambient light of the scene.
struct RenderSettings {
  Color ambientSky{0.58f, 0.62f, 0.72f, 1.0f};
  Color ambientGround{0.36f, 0.33f, 0.31f, 1.0f};
};

class Renderer final : public EngineSystem {
 public:
  using OverlaySource = std::function<const UiDrawList*(int width, int height)>;
  // Lays a label's text out as glyph quads (pixels, y down, centred on the
  // label's origin) in an atlas. Registered by the interface kit's text
  // engine; without one, labels are not drawn.
  using LabelLayout = std::function<const UiDrawList*(const WorldLabel& label)>;

  // Adds the renderer to the engine. With OpenGL, opens the window first;
  // when that fails returns null and says why in `error` (and the log).
  static Renderer* Install(Engine& engine, const RendererOptions& options, std::string* error = nullptr);
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend, Window* window);
  ~Renderer() override;

  RenderBackendKind backendKind() const;
  bool drawsPixels() const { return backend_->drawsPixels(); }
  Window* window() const { return window_; }
  RenderSettings settings;

  // See RendererOptions::buildFramesWithoutPixels.
  bool buildFramesWithoutPixels = true;

  void SetOverlaySource(OverlaySource source) { overlay_ = std::move(source); }
  void SetLabelLayout(LabelLayout layout) { labelLayout_ = std::move(layout); }
  // See RenderBackend::SetTopLayer; nothing is drawn with the null backend.
  void SetTopLayer(RenderBackend::TopLayer layer) { backend_->SetTopLayer(std::move(layer)); }

  // Renders the current state again (without presenting) and reads it back.
  // Null with the null backend.
  std::shared_ptr<Texture> CaptureFrame();
  // Writes the current frame as a PNG. False (and a logged reason) when
  // nothing can be drawn or the file cannot be written.
  bool SaveScreenshot(const std::string& path);

  const FrameStats& stats() const { return stats_; }
  // The frame as last built (what the backend was given).
  const FrameData& lastFrame() const { return frame_; }

  void Render(Engine& engine) override;

  // Component bookkeeping (RenderedComponent calls these).
  void Track(RenderedComponent& c);
  void Untrack(RenderedComponent& c);
  const std::vector<RenderedComponent*>& Tracked(RenderKind kind) const {
    return lists_[static_cast<size_t>(kind)];
  }

 private:
  void BuildFrame();
  void BuildPass(const Camera& cam, CameraPass& pass);
  void AdoptExisting();

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  Window* window_;  // owned by the backend, null for the null backend
  std::vector<RenderedComponent*> lists_[static_cast<size_t>(RenderKind::Count)];
  OverlaySource overlay_;
  LabelLayout labelLayout_;
  FrameData frame_;
  FrameStats stats_;
  std::chrono::steady_clock::time_point lastStart_{};
};

}  // namespace engine
