/*
 * Implements the longer colour, damping, vector and rotation helpers on top of glm. Angles are
 * degrees at the interface and become radians for the trigonometric and glm calls. Zero-length
 * directions and axes get a fixed result, such as the identity rotation, instead of a division by
 * zero. Euler and ToEuler depend on the same rotation order, so they must change together.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

// Writes out only on success. "#FF8000" gives 255, 128 and 0, and alpha keeps its preset 255.
bool Color::FromHex(const char* hex, Color& out) {
  if (!hex || hex[0] != '#') return false;
  size_t n = std::strlen(hex + 1);
  if (n != 6 && n != 8) return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[1 + i * 2 + static_cast<size_t>(k)];
      unsigned d;
      if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = Color::FromBytes(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                         static_cast<int>(v[3]));
  return true;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the distance that drives this step, and so the speed. The target is then shifted to
  // match, which is why original keeps the real one.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // Equal signs mean the target was passed. Going from 0 to 10 and reaching 10.2 returns exactly
  // 10 with velocity 0, so there is no overshoot.
  if ((original - current > 0.0f) == (result > original)) {
    result = original;
    velocity = (result - original) / std::max(deltaTime, 1e-6f);
  }
  return result;
}

Vec3 Vector::MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
  Vec3 d = target - cur;
  float l = glm::length(d);
  // Returns the target itself so that arrival is exact, and keeps a zero length out of the
  // division below.
  if (l <= maxDelta || l == 0.0f) return target;
  return cur + d / l * maxDelta;
}

float Vector::Angle(const Vec3& a, const Vec3& b) {
  float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (den < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = Mathf::Clamp(glm::dot(a, b) / den, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Quat Rotation::AngleAxis(float degrees, const Vec3& axis) {
  Vec3 n = Vector::Normalized(axis);
  if (n == Vec3(0.0f)) return Identity();
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quat Rotation::Euler(const Vec3& d) {
  Quat qx = glm::angleAxis(d.x * Mathf::Deg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(d.y * Mathf::Deg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(d.z * Mathf::Deg2Rad, Vec3(0, 0, 1));
  // Applies z first, then x, then y.
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // An angle a hair below zero, such as -0.00005, would otherwise read as almost 360 instead of 0.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

Vec3 Rotation::ToEuler(const Quat& q) {
  // R = Ry * Rx * Rz, so R(1,2) = -sin x, R(0,2) = sin y cos x,
  // R(2,2) = cos y cos x, R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes matrices by column first; this restores the row and column order of the formulas
  // above.
  auto R = [&](int row, int col) { return m[col][row]; };
  float sx = Mathf::Clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Within about a quarter of a degree of x = 90 or -90, cos x is too small for the two atan2
  // calls to be reliable.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quat Rotation::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Vector::Normalized(forward);
  if (f == Vec3(0.0f)) return Identity();
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // forward is parallel to up: pick any perpendicular right vector
    r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  // Rebuilt from f and r, so up is only a hint and the axes stay perpendicular.
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat Rotation::Slerp(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Rotation::Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of half
  // the angle: 0.7071 means 45, doubled to 90 degrees.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quat Rotation::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // Turns by a share of the whole angle: 90 degrees apart with a limit of 30 gives one third.
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
