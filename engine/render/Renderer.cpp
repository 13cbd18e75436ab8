/*
 * Keeps the tracked components in one list per kind, turns those lists into a frame description
 * with one pass per camera, and hands it to a backend to draw. Install picks the backend,
 * registers the system and picks up components enabled earlier; after that, components enter and
 * leave through Track and Untrack. Render and CaptureFrame both go through BuildFrame, which
 * refills the shared frame_, so lastFrame shows whichever built last. The frame holds plain
 * pointers to meshes, walls and glyph lists, so these must outlive the drawing and counting.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/WorldLabel.h"

namespace engine {

Renderer* Renderer::Install(Engine& engine, const RendererOptions& options, std::string* error) {
  if (engine.GetSystem<Renderer>()) {
    const char* msg = "Renderer: a renderer is already installed";
    if (error) *error = msg;
    Log::Error(msg);
    return nullptr;
  }
  // The backend is made before the system is added, so a window that fails to open leaves the
  // engine without a renderer and a later Install can still succeed.
  std::unique_ptr<RenderBackend> backend;
  Window* window = nullptr;
  if (options.backend == RenderBackendKind::OpenGL) {
    std::string why;
    auto gl = GlBackend::Create(engine, options, &why);
    if (!gl) {
      std::string msg = "Renderer: cannot open the game window: " + why;
      if (error) *error = msg;
      Log::Error(msg);
      return nullptr;
    }
    // Taken before the move below empties gl; the window stays owned by the backend.
    window = &gl->window();
    backend = std::move(gl);
  } else {
    backend = std::make_unique<NullBackend>();
    // The null screen is a virtual full-HD display.
    engine.screen().ReportSize(1920, 1080, false);
  }
  Renderer& r = engine.AddSystem<Renderer>(engine, std::move(backend), window);
  r.buildFramesWithoutPixels = options.buildFramesWithoutPixels;
  // Components enabled before this point had no renderer to register with, so they are picked up
  // now.
  r.AdoptExisting();
  return &r;
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend, Window* window)
    : engine_(engine), backend_(std::move(backend)), window_(window) {}

// Detaches every tracked component, so none keeps a pointer to a destroyed renderer or a slot in a
// list that is gone.
Renderer::~Renderer() {
  for (auto& list : lists_)
    for (RenderedComponent* c : list) {
      c->renderer_ = nullptr;
      c->slot_ = -1;
    }
}

RenderBackendKind Renderer::backendKind() const {
  return backend_->drawsPixels() ? RenderBackendKind::OpenGL : RenderBackendKind::Null;
}

// The component stores its own index in the list, which lets Untrack remove it without a search. A
// component that already has a renderer is left alone, so calling this twice adds no duplicate.
void Renderer::Track(RenderedComponent& c) {
  if (c.renderer_) return;
  auto& list = lists_[static_cast<size_t>(c.kind_)];
  c.renderer_ = this;
  c.slot_ = static_cast<int>(list.size());
  list.push_back(&c);
}

void Renderer::Untrack(RenderedComponent& c) {
  if (c.renderer_ != this) return;
  auto& list = lists_[static_cast<size_t>(c.kind_)];
  size_t slot = static_cast<size_t>(c.slot_);
  if (slot < list.size() && list[slot] == &c) {
    // The last entry fills the gap and learns its new slot: removing slot 1 of A, B, C, D gives A,
    // D, C. Removal therefore takes constant time but changes the list order, which the choice of
    // light and ties between cameras depend on.
    list[slot] = list.back();
    list[slot]->slot_ = static_cast<int>(slot);
    list.pop_back();
  }
  c.renderer_ = nullptr;
  c.slot_ = -1;
}

void Renderer::AdoptExisting() {
  for (auto* c : engine_.FindObjectsOfType<RenderedComponent>())
    if (c->isActiveAndEnabled()) Track(*c);
}

// Fills one camera's pass, which must arrive empty because the draws are appended. Relies on
// BuildFrame having set the frame size first.
void Renderer::BuildPass(const Camera& cam, CameraPass& pass) {
  const float aspect = frame_.height > 0 ? static_cast<float>(frame_.width) / static_cast<float>(frame_.height) : 1.0f;
  pass.view = cam.worldToCameraMatrix();
  pass.projection = cam.ProjectionMatrix(aspect);
  // The shift is in pixels while the projection works in a range of -1 to 1, hence the factor 2:
  // 96 pixels on a 1920-wide frame become 0.1. Multiplying from the left moves the finished
  // picture, by the same amount at every depth.
  if (cam.drawShift != Vec2(0.0f) && frame_.width > 0 && frame_.height > 0) {
    const Vec2 ndc(2.0f * cam.drawShift.x / static_cast<float>(frame_.width),
                   2.0f * cam.drawShift.y / static_cast<float>(frame_.height));
    pass.projection = glm::translate(Mat4(1.0f), Vec3(ndc, 0.0f)) * pass.projection;
  }
  pass.position = cam.transform().position();
  pass.clearFlags = cam.clearFlags;
  pass.background = cam.backgroundColor;
  pass.skyTop = cam.skyTop;
  pass.skyHorizon = cam.skyHorizon;
  pass.skyBottom = cam.skyBottom;
  const uint32_t mask = cam.cullingMask;
  // Layers wrap at 32, so the shift stays within the mask's width: layer 5 tests bit 5, and layer
  // 33 tests bit 1.
  auto visible = [&](const Component& c) { return (mask >> (c.gameObject().layer() & 31)) & 1u; };

  for (RenderedComponent* rc : Tracked(RenderKind::Mesh)) {
    auto* mr = static_cast<MeshRenderer*>(rc);
    if (!visible(*mr) || !mr->sharedMaterial) continue;
    MeshFilter* mf = mr->filter();
    if (!mf || !mf->sharedMesh || mf->sharedMesh->triangles().empty()) continue;
    MeshDraw d;
    d.mesh = mf->sharedMesh.get();
    d.material = mr->sharedMaterial.get();
    d.model = mr->transform().localToWorldMatrix();
    // Column 3 of the model matrix is the object's origin, so a whole mesh is sorted by that one
    // point, not by its triangles.
    d.viewDepth = (pass.view * d.model[3]).z;
    (d.material->transparent() ? pass.transparent : pass.opaque).push_back(d);
  }
  // Only blended meshes depend on draw order. The stable sort keeps meshes of equal depth in list
  // order, so they don't swap places between frames while the list is unchanged.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.viewDepth > b.viewDepth; });

  for (RenderedComponent* rc : Tracked(RenderKind::Wall)) {
    auto* wall = static_cast<CubeWallRenderer*>(rc);
    if (!visible(*wall) || !wall->picture) continue;
    // Must run before faces() and visibleCubeCount() are read, as the draw below takes its counts
    // from them.
    wall->BuildInstances();
    if (wall->faces().empty()) continue;
    pass.walls.push_back({wall, wall->material.get(), wall->picture.get(), wall->visibleCubeCount(),
                          static_cast<int>(wall->faces().size()), wall->bevelWidth, wall->bevelDarkness});
  }

  // The first two columns of the inverse view matrix are the camera's right and up axes in world
  // space; billboards and labels are spread along them to face the camera. Normalizing removes any
  // scale.
  const Mat4 camWorld = glm::inverse(pass.view);
  const Vec3 right = Vector::Normalized(Vec3(camWorld[0]));
  const Vec3 up = Vector::Normalized(Vec3(camWorld[1]));
  for (RenderedComponent* rc : Tracked(RenderKind::Particles)) {
    auto* ps = static_cast<ParticleSystem*>(rc);
    if (!visible(*ps) || ps->particleCount() == 0) continue;
    ParticleDraw d;
    d.texture = ps->texture.get();
    d.blend = ps->blend;
    // Particle systems and trails share one vertex array per pass, and each draw is a range in it.
    // If a system appends 60 vertices and a three-point trail then adds 12, the trail's range
    // starts at 60 with a count of 12.
    d.firstVertex = static_cast<uint32_t>(pass.particleVertices.size());
    ps->AppendBillboards(right, up, pass.particleVertices);
    d.vertexCount = static_cast<uint32_t>(pass.particleVertices.size()) - d.firstVertex;
    if (d.vertexCount) pass.particles.push_back(d);
  }
  for (RenderedComponent* rc : Tracked(RenderKind::Trail)) {
    auto* trail = static_cast<TrailRenderer*>(rc);
    if (!visible(*trail) || trail->positionCount() < 2) continue;
    ParticleDraw d;
    d.texture = trail->texture.get();
    d.blend = trail->blend;
    d.firstVertex = static_cast<uint32_t>(pass.particleVertices.size());
    trail->AppendRibbon(pass.position, pass.particleVertices);
    d.vertexCount = static_cast<uint32_t>(pass.particleVertices.size()) - d.firstVertex;
    if (d.vertexCount) pass.particles.push_back(d);
  }

  if (labelLayout_) {
    for (RenderedComponent* rc : Tracked(RenderKind::Label)) {
      auto* label = static_cast<WorldLabel*>(rc);
      if (!visible(*label) || label->text.empty()) continue;
      // The returned list is kept by pointer until the frame is drawn and counted, so the layout
      // must not reuse one list for several labels.
      const UiDrawList* glyphs = labelLayout_(*label);
      if (!glyphs || glyphs->commands.empty()) continue;
      pass.labels.push_back({glyphs, label->LabelMatrix(right, up)});
    }
  }
}

void Renderer::BuildFrame() {
  // The size comes first because the camera aspect, the pixel shifts and the overlay are all
  // worked out from it.
  backend_->DrawableSize(frame_.width, frame_.height);
  frame_.passes.clear();
  frame_.overlay = nullptr;

  LightingData& L = frame_.lighting;
  L = LightingData{};
  L.ambientSky = settings.ambientSky;
  L.ambientGround = settings.ambientGround;
  // One light is used: the first in the list. With none tracked, direction, color and intensity
  // keep the LightingData defaults.
  for (RenderedComponent* rc : Tracked(RenderKind::Light)) {
    auto* light = static_cast<Light*>(rc);
    L.direction = Vector::Normalized(light->transform().forward());
    L.color = light->color;
    L.intensity = light->intensity;
    break;
  }

  std::vector<const Camera*> cams;
  for (RenderedComponent* rc : Tracked(RenderKind::Camera)) cams.push_back(static_cast<Camera*>(rc));
  // Cameras with a lower depth come first in the passes; equal depths keep their list order.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  frame_.passes.resize(cams.size());
  for (size_t i = 0; i < cams.size(); ++i) BuildPass(*cams[i], frame_.passes[i]);

  if (overlay_) frame_.overlay = overlay_(frame_.width, frame_.height);
}

namespace {
// Counts what the frame describes rather than what the backend did, so the numbers also exist when
// no pixels are drawn. The frame number and the timings are left to Render.
void CountFrame(const FrameData& f, FrameStats& s) {
  s.drawCalls = 0;
  s.instances = 0;
  s.triangles = 0;
  for (const CameraPass& p : f.passes) {
    if (p.clearFlags == CameraClearFlags::Skybox) {
      ++s.drawCalls;
      s.triangles += 1;
    }
    for (const auto* list : {&p.opaque, &p.transparent})
      for (const MeshDraw& d : *list) {
        ++s.drawCalls;
        s.triangles += static_cast<int64_t>(d.mesh->triangles().size() / 3);
      }
    for (const WallDraw& w : p.walls) {
      ++s.drawCalls;
      s.instances += w.instanceCount;
      // Each entry of the face list is at most one camera-facing quad.
      s.triangles += 2LL * w.faceCount;
    }
    for (const ParticleDraw& d : p.particles) {
      ++s.drawCalls;
      s.triangles += d.vertexCount / 3;
    }
    for (const LabelDraw& l : p.labels) {
      // A label costs one draw call per glyph command, not one per label.
      s.drawCalls += static_cast<int>(l.glyphs->commands.size());
      s.triangles += static_cast<int64_t>(l.glyphs->indices.size() / 3);
    }
  }
  if (f.overlay) {
    for (const UiDrawCommand& c : f.overlay->commands)
      if (c.indexCount) ++s.drawCalls;
    s.triangles += static_cast<int64_t>(f.overlay->indices.size() / 3);
  }
}
}  // namespace

void Renderer::Render(Engine&) {
  auto start = std::chrono::steady_clock::now();
  // A zero time point means nothing has been rendered yet, so the first frame leaves the interval
  // at 0.
  if (lastStart_.time_since_epoch().count() != 0)
    stats_.frameIntervalMs = std::chrono::duration<double, std::milli>(start - lastStart_).count();
  lastStart_ = start;
  // In this case only the frame number and the interval advance; the counts, renderMs and
  // lastFrame keep their earlier values.
  if (!backend_->drawsPixels() && !buildFramesWithoutPixels) {
    ++stats_.frame;
    return;
  }
  BuildFrame();
  backend_->Draw(frame_, true);
  CountFrame(frame_, stats_);
  ++stats_.frame;
  stats_.renderMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Builds and draws anew instead of reading the last picture, so the overlay source and label
// layout are called again. The statistics are not touched.
std::shared_ptr<Texture> Renderer::CaptureFrame() {
  if (!backend_->drawsPixels()) return nullptr;
  BuildFrame();
  backend_->Draw(frame_, false);
  return backend_->ReadPixels();
}

bool Renderer::SaveScreenshot(const std::string& path) {
  auto pixels = CaptureFrame();
  if (!pixels) {
    Log::Error("Screenshot: nothing is drawn without a window (headless run); " + path + " not written");
    return false;
  }
  if (!pixels->SavePng(path)) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  Log::Message("Screenshot: " + path);
  return true;
}

}  // namespace engine
