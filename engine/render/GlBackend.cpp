/*
 * Draws one frame of plain data with OpenGL. Create opens the window, builds the shader programs
 * and sets up the shared buffers; Draw then plays the camera passes in order and finishes with the
 * overlay, the top layer and the swap. Textures, meshes and cube walls carry their own GL handles
 * together with an owner id and the version last uploaded, so their GPU copies are made on first
 * use and refreshed when a version differs. The helpers hand GL state to one another (bound VAO,
 * active texture unit, program in use), so the order of binds matters. ReadPixels reads what the
 * last Draw left in the back buffer.
 */
#include "engine/render/GlBackend.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GpuRelease.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Returns 0 on failure, with the shader object already deleted and the driver's log, cut to the
// size of the buffer, in `error` when one is given.
GLuint Compile(GLenum type, const char* src, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// A linked program with a cache of its uniform locations. The Set overloads write to whichever
// program is current, so Use has to come first.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  bool Build(const char* vs, const char* fs, const char* name, std::string* error) {
    std::string why;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, &why);
    // The fragment shader is not tried once the vertex shader has failed, so `why` keeps the
    // message of the first failure.
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, &why) : 0;
    if (!v || !f) {
      if (v) glDeleteShader(v);
      if (error) *error = std::string(name) + ": " + why;
      return false;
    }
    id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    // Attached shaders are only flagged here; GL frees them when the program itself goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(id, sizeof log, nullptr, log);
      if (error) *error = std::string(name) + ": link: " + log;
      return false;
    }
    return true;
  }
  // A name the program lacks is cached as -1 as well, and glUniform calls ignore -1, so setting a
  // uniform the shader does not use does no harm.
  GLint U(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    locations.emplace(name, loc);
    return loc;
  }
  void Use() const { glUseProgram(id); }
  void Set(const char* n, int v) { glUniform1i(U(n), v); }
  void Set(const char* n, float v) { glUniform1f(U(n), v); }
  void Set(const char* n, const Vec3& v) { glUniform3fv(U(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, const Vec4& v) { glUniform4fv(U(n), 1, glm::value_ptr(v)); }
  void Set(const char* n, const Mat4& m) { glUniformMatrix4fv(U(n), 1, GL_FALSE, glm::value_ptr(m)); }
  void Set(const char* n, const glm::mat3& m) { glUniformMatrix3fv(U(n), 1, GL_FALSE, glm::value_ptr(m)); }
};

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Grows a stream buffer and refills it (orphaning the old storage).
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  // For GL_ELEMENT_ARRAY_BUFFER this bind is recorded in the current VAO, so the caller must have
  // bound the right one before.
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    // Half as much again is kept in reserve: 1000 bytes give a capacity of 1500, and a later 1200
    // bytes fit without growing.
    capacity = bytes + bytes / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Same size, but fresh storage: draws already queued keep reading the old contents, and the
    // driver need not wait for them. DrawUi depends on this when it refills one buffer several
    // times in a frame.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// What one GL context shares between all draws. `owner` names that context: a texture, mesh or
// wall whose gpuOwner differs holds handles that mean nothing here.
struct GlState {
  uint64_t owner = 0;
  Program mesh, meshFast, wall, sky, sprite, ui, smooth;
  GLuint emptyVao = 0;
  // The 3D picture is drawn here when its edges are smoothed, then passed
  // to the window through the smoothing program.
  bool smoothEdges = false;
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0;
  // The wall's quads: no vertex attributes, only the index pattern of
  // `wallQuads` quads (the shader finds everything from gl_VertexID).
  GLuint wallVao = 0, wallIbo = 0;
  // Quads the index buffer covers so far. It only grows, and all walls share it.
  size_t wallQuads = 0;
  GLuint spriteVao = 0, spriteVbo = 0;
  size_t spriteCap = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  size_t uiVboCap = 0, uiIboCap = 0;
  // One opaque white texel, used in place of a missing or empty texture so that sampling leaves
  // the tint colour as it is.
  GLuint white = 0;
  std::unordered_set<const Mesh*> badMeshes;  // logged once

  GLuint TextureHandle(const Texture* t);
  // Sizes the scene target to the frame; false (smoothing off from then
  // on, said once) when the driver cannot draw into it.
  bool EnsureSceneTarget(int width, int height);
  bool EnsureMesh(Mesh& m);
  void SetLighting(Program& p, const LightingData& L);
};

// Returns a handle whose contents are up to date. An upload binds the texture on the active unit,
// while the white fallback returns without binding, so callers select the unit first and bind the
// result themselves.
GLuint GlState::TextureHandle(const Texture* ct) {
  if (!ct || ct->width() <= 0 || ct->height() <= 0) return white;
  // The GPU side of a texture is renderer bookkeeping, not its content.
  Texture* t = const_cast<Texture*>(ct);
  // A handle from another context may be the number of an unrelated object in this one, so it is
  // replaced and not deleted. Version 0 then forces a full upload.
  if (t->gpuOwner != owner || t->gpuHandle == 0) {
    glGenTextures(1, &t->gpuHandle);
    t->gpuOwner = owner;
    t->gpuVersion = 0;
  }
  glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
  Texture::Region region;
  // glTexSubImage2D needs storage that already exists, hence the test for a non-zero version: a
  // new texture has to take the full path below.
  if (t->gpuVersion != t->version() && t->gpuVersion != 0 && t->PendingRegion(t->gpuVersion, region)) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t->width());
    // Byte offset of the region's first pixel. In a texture 8 pixels wide, a region at x 2, y 3
    // starts at (3 * 8 + 2) * 4 = 104; the row length set above makes GL step over whole texture
    // rows from there.
    const size_t first = (static_cast<size_t>(region.y) * static_cast<size_t>(t->width()) +
                          static_cast<size_t>(region.x)) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    t->pixels().data() + first);
    // Row length is global state. Left set, it would skew the next full upload of a texture with
    // another width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    t->MarkUploaded();
    t->gpuVersion = t->version();
  }
  // Skipped after a partial upload, which has already brought the version level. Filter and wrap
  // are set only here, so a partial upload keeps the earlier ones.
  if (t->gpuVersion != t->version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    GLint filter = t->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->MarkUploaded();
    t->gpuVersion = t->version();
  }
  return t->gpuHandle;
}

// A resize keeps the same object names and only gives them new storage. Framebuffer 0 is bound
// after any rebuild, so the caller binds the target it wants afterwards.
bool GlState::EnsureSceneTarget(int width, int height) {
  if (sceneFbo != 0 && sceneWidth == width && sceneHeight == height) return true;
  if (sceneFbo == 0) {
    glGenFramebuffers(1, &sceneFbo);
    glGenTextures(1, &sceneColor);
    glGenRenderbuffers(1, &sceneDepth);
  }
  glBindTexture(GL_TEXTURE_2D, sceneColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
  // A renderbuffer is enough for depth, because the smoothing step samples only the colour
  // texture.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Renderer: no target for edge smoothing (framebuffer status " + std::to_string(status) +
                 "); edges are drawn unsmoothed");
    smoothEdges = false;
    return false;
  }
  sceneWidth = width;
  sceneHeight = height;
  return true;
}

// Makes the mesh's GPU copy current and leaves its VAO bound. The size check runs on each call, so
// a mesh whose arrays are put right later is drawn again; only the message is limited to once.
bool GlState::EnsureMesh(Mesh& m) {
  const size_t n = m.vertexCount();
  if ((!m.normals().empty() && m.normals().size() != n) || (!m.uv().empty() && m.uv().size() != n)) {
    if (badMeshes.insert(&m).second)
      Log::Error("Renderer: mesh '" + m.name() + "' has " + std::to_string(n) + " vertices but " +
                 std::to_string(m.normals().size()) + " normals and " + std::to_string(m.uv().size()) +
                 " UVs; not drawn");
    return false;
  }
  if (m.gpuOwner != owner || m.gpuVao == 0) {
    glGenVertexArrays(1, &m.gpuVao);
    glGenBuffers(1, &m.gpuVbo);
    glGenBuffers(1, &m.gpuIbo);
    m.gpuOwner = owner;
    m.gpuVersion = 0;
    // The VAO records the attribute pointers and the index buffer binding, so this setup is done
    // once; later glBufferData calls replace the storage behind the same buffer names.
    glBindVertexArray(m.gpuVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    // Interleaved vertex of 32 bytes: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  }
  glBindVertexArray(m.gpuVao);
  if (m.gpuVersion != m.version()) {
    // Zero-filled, so a mesh without normals or UVs gets zeros in those slots and the layout stays
    // the same.
    std::vector<float> data(n * 8, 0.0f);
    for (size_t i = 0; i < n; ++i) {
      float* d = &data[i * 8];
      std::memcpy(d, &m.vertices()[i], sizeof(float) * 3);
      if (!m.normals().empty()) std::memcpy(d + 3, &m.normals()[i], sizeof(float) * 3);
      if (!m.uv().empty()) std::memcpy(d + 6, &m.uv()[i], sizeof(float) * 2);
    }
    // The array buffer binding is not part of the VAO and must be set again. The index buffer came
    // with the VAO bound above, so the index upload needs no bind of its own.
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * sizeof(uint32_t)),
                 m.triangles().data(), GL_STATIC_DRAW);
    m.gpuVersion = m.version();
  }
  return true;
}

// Leaves `p` as the current program. Intensity scales the directional light only, not the two
// ambient colours.
void GlState::SetLighting(Program& p, const LightingData& L) {
  p.Use();
  p.Set("uLightDir", Vector::Normalized(L.direction));
  p.Set("uLightColor", Rgb(L.color) * L.intensity);
  p.Set("uAmbientSky", Rgb(L.ambientSky));
  p.Set("uAmbientGround", Rgb(L.ambientGround));
}

// The window comes first because every GL call below needs its context. Returns null if the window
// or a program fails; the || chain stops at the first bad program, so `error` names that one.
std::unique_ptr<GlBackend> GlBackend::Create(Engine& engine, const RendererOptions& options, std::string* error) {
  std::unique_ptr<GlBackend> b(new GlBackend());
  b->window_ = Window::Open(engine, options, error);
  if (!b->window_) return nullptr;
  auto gl = std::make_unique<GlState>();
  gl->owner = gpu::NewOwner();
  namespace S = shaders;
  if (!gl->mesh.Build(S::kMeshVertex, S::kMeshFragment, "mesh", error) ||
      !gl->meshFast.Build(S::kMeshFastVertex, S::kMeshFastFragment, "optimised mesh", error) ||
      !gl->wall.Build(S::kWallVertex, S::kWallFragment, "cube wall", error) ||
      !gl->sky.Build(S::kSkyVertex, S::kSkyFragment, "sky", error) ||
      !gl->sprite.Build(S::kSpriteVertex, S::kSpriteFragment, "particles", error) ||
      !gl->ui.Build(S::kUiVertex, S::kUiFragment, "overlay", error) ||
      !gl->smooth.Build(S::kSmoothVertex, S::kSmoothFragment, "edge smoothing", error)) {
    gpu::RetireOwner(gl->owner);
    return nullptr;
  }
  // A core profile refuses to draw without a VAO, even when no vertex attributes are read. The sky
  // and the smoothing step use this one.
  glGenVertexArrays(1, &gl->emptyVao);
  glGenVertexArrays(1, &gl->wallVao);
  glGenBuffers(1, &gl->wallIbo);

  glGenVertexArrays(1, &gl->spriteVao);
  glGenBuffers(1, &gl->spriteVbo);
  glBindVertexArray(gl->spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->spriteVbo);
  const GLsizei ps = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, r)));

  glGenVertexArrays(1, &gl->uiVao);
  glGenBuffers(1, &gl->uiVbo);
  glGenBuffers(1, &gl->uiIbo);
  glBindVertexArray(gl->uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->uiVbo);
  // Recorded in uiVao, which is why DrawUi binds that VAO before it streams indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->uiIbo);
  const GLsizei us = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, us, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &gl->white);
  glBindTexture(GL_TEXTURE_2D, gl->white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  gl->smoothEdges = options.smoothEdges;
  // A sampler's unit is stored in the program, so setting it once is enough.
  for (Program* p : {&gl->mesh, &gl->meshFast, &gl->sprite, &gl->ui}) {
    p->Use();
    p->Set("uTex", 0);
  }
  // These units must match the ones DrawWall activates: 0 for the picture, 1 for the cube
  // instances, 2 for the face list.
  gl->wall.Use();
  gl->wall.Set("uPicture", 0);
  gl->wall.Set("uInstances", 1);
  gl->wall.Set("uFaces", 2);
  b->gl_ = std::move(gl);
  return b;
}

GlBackend::~GlBackend() {
  // The top layer may own GL objects of its own: they go while the context
  // still exists.
  topLayer_ = nullptr;
  // Create sets gl_ as its last step, so a backend abandoned half way arrives here without it.
  if (gl_) {
    // Objects still alive keep stale handles; the owner id makes them
    // re-create theirs in a later context instead of using these.
    if (gl_->sceneFbo) glDeleteFramebuffers(1, &gl_->sceneFbo);
    if (gl_->sceneColor) glDeleteTextures(1, &gl_->sceneColor);
    if (gl_->sceneDepth) glDeleteRenderbuffers(1, &gl_->sceneDepth);
    gpu::RetireOwner(gl_->owner);
  }
}

namespace {

// Needs a mesh and a material that are not null. Blending and depth writes are the caller's
// business; culling and winding are set here for each draw and stay as they were left.
void DrawMesh(GlState& gl, const MeshDraw& d, const Mat4& viewProj) {
  if (!gl.EnsureMesh(*d.mesh)) return;
  const Material& m = *d.material;
  Program& p = m.optimised ? gl.meshFast : gl.mesh;
  p.Use();
  p.Set("uModel", d.model);
  p.Set("uViewProj", viewProj);
  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
  // becomes (0.5, 1, 1) for normals.
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
  p.Set("uUvScaleOffset", Vec4(m.mainTextureScale, m.mainTextureOffset));
  p.Set("uColor", Rgba(m.color));
  p.Set("uEmission", Rgb(m.emission));
  p.Set("uLit", m.lit ? 1 : 0);
  // Selected before TextureHandle runs, since an upload binds on the active unit and would
  // otherwise replace the texture of another one.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.TextureHandle(m.mainTexture.get()));
  if (m.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  // A mirroring transform (negative scale on one axis) reverses the winding;
  // the faces that face the viewer then wind the other way.
  glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
  glBindVertexArray(d.mesh->gpuVao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->triangles().size()), GL_UNSIGNED_INT, nullptr);
}

// Uploads the cubes whose instance changed since the buffer was last
// filled, in runs of neighbouring indices; everything when the buffer holds
// an older state or is too small.
void UploadWallInstances(CubeWallRenderer& wall) {
  const auto& inst = wall.instances();
  const size_t bytes = inst.size() * sizeof(CubeInstance);
  if (wall.gpuVersion == wall.instancesVersion()) return;
  // The listed changes lead from the base version to the current one, so they suffice only if the
  // buffer holds exactly that base. A new buffer has version 0 and a base of 0 means everything
  // changed; without the first test those two would match.
  if (wall.gpuVersion != 0 && wall.gpuVersion == wall.instancesBaseVersion() && bytes <= wall.gpuCapacity) {
    glBindBuffer(GL_TEXTURE_BUFFER, wall.gpuVbo);
    const auto& changed = wall.changedInstances();
    for (size_t a = 0; a < changed.size();) {
      // Joins consecutive indices into one upload. With changed = {3, 4, 5, 9} the first run
      // covers cubes 3 to 5 (192 bytes at offset 192) and the second only cube 9 (64 bytes at
      // offset 576). This relies on the list being ascending.
      size_t b = a + 1;
      while (b < changed.size() && changed[b] == changed[b - 1] + 1) ++b;
      const size_t first = static_cast<size_t>(changed[a]);
      glBufferSubData(GL_TEXTURE_BUFFER, static_cast<GLintptr>(first * sizeof(CubeInstance)),
                      static_cast<GLsizeiptr>((b - a) * sizeof(CubeInstance)), &inst[first]);
      a = b;
    }
  } else {
    Stream(GL_TEXTURE_BUFFER, wall.gpuVbo, wall.gpuCapacity, inst.data(), bytes);
    // Acts on the buffer texture bound to the active unit, which DrawWall has made the wall's own.
    // Each texel is 16 bytes, so a cube takes four, and the integer format passes the floats
    // through as raw bits.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, wall.gpuVbo);
  }
  wall.gpuVersion = wall.instancesVersion();
}

// Uses the faces and instances as the last BuildInstances left them. When several passes draw the
// same wall, the later ones find the versions level and upload nothing.
void DrawWall(GlState& gl, const WallDraw& w, const CameraPass& pass) {
  const Mat4 viewProj = pass.projection * pass.view;
  CubeWallRenderer& wall = *w.wall;
  const auto& faces = wall.faces();
  // Returning before any buffer is made means a wall with nothing to show takes up no GL objects.
  if (faces.empty()) return;
  if (wall.gpuOwner != gl.owner || wall.gpuVbo == 0) {
    glGenBuffers(1, &wall.gpuVbo);
    glGenTextures(1, &wall.gpuTbo);
    glGenBuffers(1, &wall.gpuFaceVbo);
    glGenTextures(1, &wall.gpuFaceTbo);
    wall.gpuOwner = gl.owner;
    // The wall's own version counters start at 1, so 0 never matches and both arrays are sent in
    // full.
    wall.gpuVersion = 0;
    wall.gpuCapacity = 0;
    wall.gpuFaceVersion = 0;
    wall.gpuFaceCapacity = 0;
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, wall.gpuTbo);
  UploadWallInstances(wall);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_BUFFER, wall.gpuFaceTbo);
  if (wall.gpuFaceVersion != wall.facesVersion()) {
    Stream(GL_TEXTURE_BUFFER, wall.gpuFaceVbo, wall.gpuFaceCapacity, faces.data(), faces.size() * sizeof(WallFace));
    // One 32-bit texel per WallFace, fetched as the packed integer. Unlike the instances, a
    // changed face list is sent whole.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, wall.gpuFaceVbo);
    wall.gpuFaceVersion = wall.facesVersion();
  }

  glBindVertexArray(gl.wallVao);
  // wallQuads starts at 0, so the first wall drawn always comes through here, and the bind below
  // ties the index buffer to wallVao. 100 faces make room for 150 quads, or 900 indices.
  if (faces.size() > gl.wallQuads) {
    gl.wallQuads = faces.size() + faces.size() / 2;
    std::vector<uint32_t> idx;
    idx.reserve(gl.wallQuads * 6);
    for (uint32_t q = 0; q < gl.wallQuads; ++q) {
      // Four vertex numbers per quad, split into two triangles: quad 2 gives 8, 9, 10 and 8, 10,
      // 11. Dividing gl_VertexID by 4 therefore yields the face's place in the list.
      const uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.wallIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }

  Program& p = gl.wall;
  p.Use();
  p.Set("uViewProj", viewProj);
  // The inverse of the view matrix is the camera's pose: column 3 holds its position and column 2
  // its z axis.
  const Mat4 camWorld = glm::inverse(pass.view);
  p.Set("uCamPos", Vec3(camWorld[3]));
  p.Set("uCamForward", Vector::Normalized(Vec3(camWorld[2])));
  // The last element is 1 in an orthographic projection and 0 in a perspective one.
  p.Set("uOrtho", pass.projection[3][3] == 1.0f ? 1 : 0);
  const Material* m = w.material;
  p.Set("uColor", Rgba(m ? m->color : Color::White()));
  // A wall without a material counts as lit, bevelled and white.
  p.Set("uLit", !m || m->lit ? 1 : 0);
  p.Set("uBevel", m && m->optimised ? 0 : 1);
  p.Set("uBevelWidth", w.bevelWidth);
  p.Set("uBevelDarkness", w.bevelDarkness);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.TextureHandle(w.picture));
  // The vertex shader already keeps only the side of each cube axis that
  // faces the camera; culling by winding would drop every face of a
  // mirrored wall (the level generator mirrors it), so it stays off here.
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(faces.size() * 6), GL_UNSIGNED_INT, nullptr);
}

void SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws a UI list with `matrix` mapping its pixels to clip space; clip
// rectangles are in framebuffer pixels (overlay only).
void DrawUi(GlState& gl, const UiDrawList& list, const Mat4& matrix, int fbHeight, bool allowScissor) {
  if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return;
  // Must come before the index upload: the element buffer binding belongs to the VAO, and
  // streaming first would attach uiIbo to whichever VAO was bound.
  glBindVertexArray(gl.uiVao);
  Stream(GL_ARRAY_BUFFER, gl.uiVbo, gl.uiVboCap, list.vertices.data(), list.vertices.size() * sizeof(UiVertex));
  Stream(GL_ELEMENT_ARRAY_BUFFER, gl.uiIbo, gl.uiIboCap, list.indices.data(), list.indices.size() * sizeof(uint32_t));
  gl.ui.Use();
  gl.ui.Set("uMatrix", matrix);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& c : list.commands) {
    // Drops commands that reach past the index list. The sum is done in size_t so that a large
    // firstIndex cannot wrap round in 32 bits and pass.
    if (c.indexCount == 0 || static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) continue;
    if (allowScissor && c.clip) {
      // An empty rectangle shows nothing, and glScissor rejects negative sizes with an error that
      // leaves the previous rectangle in force.
      if (c.clipRect.w <= 0 || c.clipRect.h <= 0) continue;
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom. In a framebuffer 600 high, a rectangle at y 50
      // with height 100 starts at 600 - 150 = 450.
      glScissor(c.clipRect.x, fbHeight - (c.clipRect.y + c.clipRect.h), c.clipRect.w, c.clipRect.h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // 0 draws plain colour, 1 a full texture, 2 a texture of which only alpha counts.
    gl.ui.Set("uMode", c.texture ? (c.alphaOnly ? 2 : 1) : 0);
    glBindTexture(GL_TEXTURE_2D, gl.TextureHandle(c.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
  }
  // glClear obeys the scissor test too, so it must not stay on for a later pass.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void GlBackend::Draw(const FrameData& frame, bool present) {
  GlState& gl = *gl_;
  // Handles given up since the last frame are deleted here, where GL calls for this context are
  // being made anyway.
  gpu::PendingRelease rel = gpu::TakeReleases(gl.owner);
  if (!rel.textures.empty()) glDeleteTextures(static_cast<GLsizei>(rel.textures.size()), rel.textures.data());
  if (!rel.vaos.empty()) glDeleteVertexArrays(static_cast<GLsizei>(rel.vaos.size()), rel.vaos.data());
  if (!rel.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(rel.buffers.size()), rel.buffers.data());

  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
  // EnsureSceneTarget runs only if all the other conditions hold, so an empty or zero-sized frame
  // never allocates a target. If it fails, this frame goes straight to the window.
  const bool smooth = gl.smoothEdges && !frame.passes.empty() && frame.width > 0 && frame.height > 0 &&
                      gl.EnsureSceneTarget(frame.width, frame.height);
  glBindFramebuffer(GL_FRAMEBUFFER, smooth ? gl.sceneFbo : 0);
  glViewport(0, 0, frame.width, frame.height);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CW);  // clockwise faces the viewer in our left-handed world
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  if (frame.passes.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Uniforms stay with their program, so lighting is set once per frame and holds for all passes.
  for (Program* p : {&gl.mesh, &gl.meshFast, &gl.wall}) gl.SetLighting(*p, frame.lighting);

  for (const CameraPass& pass : frame.passes) {
    // glClear writes depth only while the depth mask is on.
    glDepthMask(GL_TRUE);
    switch (pass.clearFlags) {
      case CameraClearFlags::SolidColor:
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Skybox:
        // Colour is not cleared, as the sky is painted over it. With the depth test off the sky
        // writes no depth either, so everything drawn after it lands in front.
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        gl.sky.Use();
        gl.sky.Set("uTop", Rgb(pass.skyTop));
        gl.sky.Set("uHorizon", Rgb(pass.skyHorizon));
        gl.sky.Set("uBottom", Rgb(pass.skyBottom));
        glBindVertexArray(gl.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        break;
      // Keeps the colours of earlier passes and draws this one on top of them, whatever their
      // depth.
      case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClearFlags::Nothing:
        break;
    }
    const Mat4 viewProj = pass.projection * pass.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (const MeshDraw& d : pass.opaque) DrawMesh(gl, d, viewProj);
    for (const WallDraw& w : pass.walls) DrawWall(gl, w, pass);

    // From here on geometry is still hidden by opaque surfaces but writes no depth, so one
    // transparent layer cannot cut out another. Their order in the list, far to near, decides the
    // result.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : pass.transparent) {
      SetBlend(d.material->blend);
      DrawMesh(gl, d, viewProj);
    }
    if (!pass.particles.empty()) {
      glDisable(GL_CULL_FACE);
      glBindVertexArray(gl.spriteVao);
      // The vertices of all particle draws go up once; each draw then picks its own range from
      // them.
      Stream(GL_ARRAY_BUFFER, gl.spriteVbo, gl.spriteCap, pass.particleVertices.data(),
             pass.particleVertices.size() * sizeof(ParticleVertex));
      gl.sprite.Use();
      gl.sprite.Set("uViewProj", viewProj);
      glActiveTexture(GL_TEXTURE0);
      for (const ParticleDraw& d : pass.particles) {
        SetBlend(d.blend);
        gl.sprite.Set("uTextured", d.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, gl.TextureHandle(d.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex), static_cast<GLsizei>(d.vertexCount));
      }
    }
    if (!pass.labels.empty()) {
      glDisable(GL_CULL_FACE);
      SetBlend(BlendMode::Alpha);
      // No scissor here: clip rectangles are in framebuffer pixels, which do not fit text placed
      // in the world. The depth test is still on, so walls can hide labels.
      for (const LabelDraw& l : pass.labels) DrawUi(gl, *l.glyphs, viewProj * l.model, frame.height, false);
    }
    glDepthMask(GL_TRUE);
  }

  if (smooth) {
    // The smoothed picture fills the window; the interface goes over it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    gl.smooth.Use();
    gl.smooth.Set("uScene", 0);
    // Size of one pixel in texture coordinates: for 800 by 600 that is 0.00125 by about 0.00167.
    glUniform2f(gl.smooth.U("uTexel"), 1.0f / static_cast<float>(frame.width), 1.0f / static_cast<float>(frame.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl.sceneColor);
    glBindVertexArray(gl.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Drawn after the smoothing step, straight to the window, so interface text keeps its sharp
  // edges.
  if (frame.overlay) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    // Pixels with a top-left origin to clip space.
    Mat4 ortho = glm::ortho(0.0f, static_cast<float>(frame.width), static_cast<float>(frame.height), 0.0f, -1.0f, 1.0f);
    DrawUi(gl, *frame.overlay, ortho, frame.height, true);
  }
  // Unbound so that buffer binds made by the top layer do not alter one of the VAOs used here.
  glBindVertexArray(0);
  if (topLayer_) topLayer_(present);
  // Without `present` the picture stays in the back buffer, where ReadPixels can fetch it.
  if (present) window_->Swap();
}

// Returns null until a frame with a real size has been drawn. GL leaves the back buffer undefined
// after a swap, so the dependable order is Draw with `present` false and then this. Rows arrive
// bottom first, as GL stores them.
std::shared_ptr<Texture> GlBackend::ReadPixels() {
  if (lastWidth_ <= 0 || lastHeight_ <= 0) return nullptr;
  auto tex = std::make_shared<Texture>(lastWidth_, lastHeight_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, tex->MutablePixels().data());
  // The window's alpha channel is whatever blending left there; a
  // screenshot is opaque.
  auto& px = tex->MutablePixels();
  // Alpha is every fourth byte, starting at index 3.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return tex;
}

}  // namespace engine
