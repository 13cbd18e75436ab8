#include "engine/render/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The x interval where k * x + m lies in [lo, hi]; empty as lo > hi.
void Solve(float k, float m, float lo, float hi, float& outLo, float& outHi) {
  if (k == 0.0f) {
    if (m >= lo && m <= hi) {
      outLo = -kInf;
      outHi = kInf;
    } else {
      outLo = kInf;
      outHi = -kInf;
    }
    return;
  }
  float x0 = (lo - m) / k, x1 = (hi - m) / k;
  if (x0 > x1) std::swap(x0, x1);
  outLo = x0;
  outHi = x1;
}

}  // namespace

PaintCanvas::PaintCanvas(int width, int height)
    : texture_(std::make_shared<Texture>(std::max(1, width), std::max(1, height), Color::Clear())) {
  texture_->SetName("PaintCanvas");
  // Each painted pixel should stay a crisp square when zoomed in.
  texture_->filter = TextureFilter::Point;
}

void PaintCanvas::Reset() {
  std::vector<uint8_t>& px = texture_->MutablePixels();
  std::fill(px.begin(), px.end(), uint8_t{0});
  stroking_ = false;
}

void PaintCanvas::SetPenWidth(int pixels) { penWidth_ = std::max(1, pixels); }

void PaintCanvas::SetPenColor(Color c) {
  penColor_ = Color(c.r, c.g, c.b, 1.0f);
  pen_[0] = Byte(c.r);
  pen_[1] = Byte(c.g);
  pen_[2] = Byte(c.b);
  pen_[3] = 255;
}

void PaintCanvas::BeginStroke(Vec2 at) {
  stroking_ = true;
  last_ = at;
  PaintSegment(at, at);
}

void PaintCanvas::StrokeTo(Vec2 to) {
  if (!stroking_) {
    BeginStroke(to);
    return;
  }
  PaintSegment(last_, to);
  last_ = to;
}

void PaintCanvas::PaintSegment(Vec2 a, Vec2 b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  const int w = texture_->width(), h = texture_->height();
  const float r = 0.5f * static_cast<float>(penWidth_);
  const float minX = std::min(a.x, b.x) - r, maxX = std::max(a.x, b.x) + r;
  const float minY = std::min(a.y, b.y) - r, maxY = std::max(a.y, b.y) + r;
  // Pixel rows and columns whose centres can be inside the capsule.
  const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
  const int x1 = std::min(w - 1, static_cast<int>(std::floor(maxX - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(h - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  if (x0 > x1 || y0 > y1) return;

  std::vector<uint8_t>& px = texture_->RegionPixels({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
  const Vec2 d = b - a;
  const float len2 = d.x * d.x + d.y * d.y;
  const float len = std::sqrt(len2);
  const float r2 = r * r;
  uint32_t word;
  std::memcpy(&word, pen_, 4);

  for (int y = y0; y <= y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    // The capsule is convex and is the union of its two end discs and the
    // rectangle between them, so its cut along a row is the hull of theirs.
    float lo = kInf, hi = -kInf;
    for (const Vec2& c : {a, b}) {
      const float dy = yc - c.y;
      if (dy * dy <= r2) {
        const float half = std::sqrt(r2 - dy * dy);
        lo = std::min(lo, c.x - half);
        hi = std::max(hi, c.x + half);
      }
    }
    if (len2 > 0.0f) {
      // Along the segment: 0 <= (p - a) . d <= |d|^2.
      float aLo, aHi, cLo, cHi;
      Solve(d.x, -a.x * d.x + (yc - a.y) * d.y, 0.0f, len2, aLo, aHi);
      // Across it: |d x (p - a)| <= r |d|.
      Solve(-d.y, d.x * (yc - a.y) + d.y * a.x, -r * len, r * len, cLo, cHi);
      const float rl = std::max(aLo, cLo), rh = std::min(aHi, cHi);
      if (rl <= rh) {
        lo = std::min(lo, rl);
        hi = std::max(hi, rh);
      }
    }
    if (lo > hi) continue;
    const int sx0 = std::max(x0, static_cast<int>(std::ceil(lo - 0.5f)));
    const int sx1 = std::min(x1, static_cast<int>(std::floor(hi - 0.5f)));
    if (sx0 > sx1) continue;
    uint8_t* row = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(sx0)) * 4;
    for (int x = sx0; x <= sx1; ++x, row += 4) std::memcpy(row, &word, 4);
  }
}

int PaintCanvas::PaintedPixelCount() const {
  const std::vector<uint8_t>& px = texture_->pixels();
  int n = 0;
  for (size_t i = 3; i < px.size(); i += 4) n += px[i] != 0;
  return n;
}

bool PaintCanvas::RayToCanvas(const Ray& ray, const Transform& quad, int width, int height, Vec2& pixel,
                              bool beyondEdges) {
  const Vec3 o = quad.InverseTransformPoint(ray.origin);
  const Vec3 d = quad.InverseTransformPoint(ray.origin + ray.direction) - o;
  // Relative: a ray along the plane comes out of the quad's rotation with a
  // rounding-sized z, not an exact zero.
  if (std::abs(d.z) <= 1e-5f * (std::abs(d.x) + std::abs(d.y))) return false;
  const float t = -o.z / d.z;
  if (t < 0.0f) return false;
  const Vec3 hit = o + d * t;
  const float u = hit.x + 0.5f, v = hit.y + 0.5f;
  if (!beyondEdges && (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f)) return false;
  pixel = {u * static_cast<float>(width), v * static_cast<float>(height)};
  return true;
}

bool PaintCanvas::ScreenToCanvas(const Camera& camera, Vec2 screenBottomLeft, const Transform& quad,
                                 Vec2& pixel, bool beyondEdges) const {
  return RayToCanvas(camera.ScreenPointToRay(screenBottomLeft), quad, width(), height(), pixel, beyondEdges);
}

}  // namespace engine
