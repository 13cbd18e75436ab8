/*
 * Turns shapes given in an element's local coordinates into vertices, indices and draw commands of
 * one shared draw list. Begin stores the matrix, alpha, clip and screen height that the later
 * calls read, so it runs before an element's shapes. A shape picks its command through CommandFor,
 * appends vertices and indices at the ends of the lists, then raises that command's index count.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <cmath>

#include "engine/ui/GlyphAtlas.h"

namespace engine {

void UiMeshBuilder::Begin(const Mat4& m, float alpha, bool clip, const UiClipRect& clipRect, int screenHeight) {
  m_ = m;
  alpha_ = alpha;
  clip_ = clip;
  clipRect_ = clipRect;
  screenH_ = static_cast<float>(screenHeight);
  // Length of the local x axis once transformed, so turning in the plane leaves it alone: scale 2
  // turned by 90 degrees gives (0, 2), still 2.
  ppu_ = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
}

UiMeshBuilder::Rgba UiMeshBuilder::Bytes(Color c) const {
  // Clamping keeps the cast in byte range and the added half rounds: 0.5 gives 127.5 + 0.5 = 128.
  auto b = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha_)};
}

UiVertex UiMeshBuilder::Vertex(Vec2 p, Vec2 uv, Rgba c) const {
  float wx = m_[0][0] * p.x + m_[1][0] * p.y + m_[3][0];
  float wy = m_[0][1] * p.x + m_[1][1] * p.y + m_[3][1];
  // Flips y up to y down: at height 1080, y 1000 becomes 80. A height of 0 merely negates y.
  return {wx, screenH_ - wy, uv.x, uv.y, c.r, c.g, c.b, c.a};
}

// Compares with the last command only, because joining an earlier one would change the drawing
// order. The reference points into the command vector and holds until the next command is added.
UiDrawCommand& UiMeshBuilder::CommandFor(const Texture* texture, bool alphaOnly) {
  if (!list_.commands.empty()) {
    UiDrawCommand& last = list_.commands.back();
    bool sameClip = last.clip == clip_ &&
                    (!clip_ || (last.clipRect.x == clipRect_.x && last.clipRect.y == clipRect_.y &&
                                last.clipRect.w == clipRect_.w && last.clipRect.h == clipRect_.h));
    if (last.texture == texture && last.alphaOnly == alphaOnly && sameClip) return last;
  }
  UiDrawCommand cmd;
  cmd.texture = texture;
  cmd.alphaOnly = alphaOnly;
  cmd.clip = clip_;
  cmd.clipRect = clipRect_;
  // The command covers indices from here on, so its shape's indices must be appended before
  // another command starts.
  cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
  list_.commands.push_back(cmd);
  return list_.commands.back();
}

void UiMeshBuilder::Quad(const Vec2 pos[4], const Vec2 uv[4], Color color, const Texture* texture, bool alphaOnly) {
  if (color.a * alpha_ <= 0.0f) return;
  UiDrawCommand& cmd = CommandFor(texture, alphaOnly);
  auto base = static_cast<uint32_t>(list_.vertices.size());
  const Rgba c = Bytes(color);
  for (int i = 0; i < 4; ++i) list_.vertices.push_back(Vertex(pos[i], uv[i], c));
  // Two triangles sharing the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10 and 8, 10,
  // 11.
  const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  list_.indices.insert(list_.indices.end(), idx, idx + 6);
  cmd.indexCount += 6;
}

void UiMeshBuilder::Quad(const Vec2 pos[4], const Vec2 uv[4], const Color colors[4], const Texture* texture,
                         bool alphaOnly) {
  if (colors[0].a * alpha_ <= 0.0f && colors[2].a * alpha_ <= 0.0f) return;
  UiDrawCommand& cmd = CommandFor(texture, alphaOnly);
  auto base = static_cast<uint32_t>(list_.vertices.size());
  for (int i = 0; i < 4; ++i) list_.vertices.push_back(Vertex(pos[i], uv[i], Bytes(colors[i])));
  const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  list_.indices.insert(list_.indices.end(), idx, idx + 6);
  cmd.indexCount += 6;
}

void UiMeshBuilder::Fan(const Vec2* pos, const Vec2* uv, int count, Color color, const Texture* texture,
                        bool alphaOnly) {
  if (count < 3 || color.a * alpha_ <= 0.0f) return;
  UiDrawCommand& cmd = CommandFor(texture, alphaOnly);
  auto base = static_cast<uint32_t>(list_.vertices.size());
  const Rgba c = Bytes(color);
  for (int i = 0; i < count; ++i) list_.vertices.push_back(Vertex(pos[i], uv[i], c));
  // Yields count - 2 triangles: five points give (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < count; ++i) {
    list_.indices.push_back(base);
    list_.indices.push_back(base + static_cast<uint32_t>(i));
    list_.indices.push_back(base + static_cast<uint32_t>(i + 1));
    cmd.indexCount += 3;
  }
}

void UiMeshBuilder::Solid(float x0, float y0, float x1, float y1, Color color) {
  const Vec2 p[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  // One uv for all corners makes every pixel read the same spot of the atlas.
  Vec2 s(atlas_.solidU(), atlas_.solidV());
  const Vec2 uv[4] = {s, s, s, s};
  Quad(p, uv, color, atlas_.Page(0), true);
}

}  // namespace engine
