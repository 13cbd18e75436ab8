/*
 * Answers whether two collision shapes touch, yes or no, without working out contact points.
 * DescribeShape turns a Bullet object into a WorldShape, and Overlaps picks the test for the pair:
 * segment distance for two capsules, a search along the segment for a capsule against a box,
 * separating axes for two boxes. Shapes that just touch count as overlapping in each test. Nothing
 * is kept between calls.
 */
#include "engine/physics/detail/Overlap.h"

#include <BulletCollision/CollisionShapes/btBox2dShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

// On false, out is left as it was, so its contents mean nothing for this object.
bool DescribeShape(const btCollisionObject& object, WorldShape& out) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& t = object.getWorldTransform();
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      out.type = WorldShape::Type::Box;
      out.pose = t;
      out.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return true;
    case BOX_2D_SHAPE_PROXYTYPE:
      out.type = WorldShape::Type::Box;
      out.pose = t;
      out.half = static_cast<const btBox2dShape*>(shape)->getHalfExtentsWithMargin();
      return true;
    case CYLINDER_SHAPE_PROXYTYPE: {
      // Coin discs: tested as their bounding box.
      out.type = WorldShape::Type::Box;
      out.pose = t;
      out.half = static_cast<const btCylinderShape*>(shape)->getHalfExtentsWithMargin();
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      out.type = WorldShape::Type::Capsule;
      // Both ends at the centre make a segment of zero length; CapsuleBox and SegmentSegmentDist2
      // each have a branch for that.
      out.a = out.b = t.getOrigin();
      out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* c = static_cast<const btCapsuleShape*>(shape);
      btVector3 axis(0, 0, 0);
      // Bullet's half height leaves out the round caps, so the centre plus and minus this vector
      // gives the segment's ends.
      axis[c->getUpAxis()] = c->getHalfHeight();
      btVector3 w = t.getBasis() * axis;
      out.type = WorldShape::Type::Capsule;
      out.a = t.getOrigin() - w;
      out.b = t.getOrigin() + w;
      out.radius = c->getRadius();
      return true;
    }
    default:
      return false;
  }
}

namespace {

// Squared distance from a point to a box given in its own frame.
btScalar PointBoxDist2(const btVector3& p, const btVector3& half) {
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    // Only the part beyond a face counts, so a point inside gives 0. With half extents of 1, the
    // point (3, 0, 2) gives 4 + 0 + 1 = 5.
    btScalar v = std::fabs(p[i]) - half[i];
    if (v > 0) d2 += v * v;
  }
  return d2;
}

bool CapsuleBox(const WorldShape& cap, const WorldShape& box) {
  btTransform inv = box.pose.inverse();
  btVector3 a = inv * cap.a;
  btVector3 b = inv * cap.b;
  btScalar r2 = cap.radius * cap.radius;
  btVector3 ab = b - a;
  if (ab.length2() < btScalar(1e-12)) return PointBoxDist2(a, box.half) <= r2;
  // The distance from a point on the segment to the box is convex along the
  // segment, so a golden-section search finds its minimum.
  btScalar lo = 0, hi = 1;
  const btScalar g = btScalar(0.6180339887);
  // One minus g equals g squared, so after a cut one old probe is already in place and a round
  // costs one new distance. From 0.382 and 0.618, cutting the right end moves hi to 0.618, 0.382
  // becomes x2, and only x1 = 0.236 is new.
  btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  btScalar f1 = PointBoxDist2(a + ab * x1, box.half), f2 = PointBoxDist2(a + ab * x2, box.half);
  // Each round keeps 0.618 of the interval, so 28 rounds narrow it to about 1.4 millionths of the
  // segment.
  for (int i = 0; i < 28; ++i) {
    if (f1 <= r2 || f2 <= r2) return true;
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = PointBoxDist2(a + ab * x1, box.half);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = PointBoxDist2(a + ab * x2, box.half);
    }
  }
  return std::min({f1, f2, PointBoxDist2(a, box.half), PointBoxDist2(b, box.half)}) <= r2;
}

// Squared distance between segments p1q1 and p2q2.
btScalar SegmentSegmentDist2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  btScalar s = 0, t = 0;
  const btScalar eps = btScalar(1e-12);
  if (a <= eps && e <= eps) return r.length2();
  if (a <= eps) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    btScalar c = d1.dot(r);
    if (e <= eps) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      btScalar b = d1.dot(d2), denom = a * e - b * b;
      // A denom near zero means parallel segments, which have no single nearest pair; s starts at
      // 0 and t follows from it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
      t = (b * s + f) / e;
      // Once t is held at an end, the earlier s no longer fits, so the nearest point to that end
      // is worked out again.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool BoxBox(const WorldShape& x, const WorldShape& y) {
  // Separating axis test over the 15 candidate axes.
  const btMatrix3x3& A = x.pose.getBasis();
  const btMatrix3x3& B = y.pose.getBasis();
  btVector3 ax[3] = {A.getColumn(0), A.getColumn(1), A.getColumn(2)};
  btVector3 bx[3] = {B.getColumn(0), B.getColumn(1), B.getColumn(2)};
  btVector3 d = y.pose.getOrigin() - x.pose.getOrigin();
  auto separated = [&](const btVector3& axis) {
    // The cross product of nearly parallel edges is almost zero and gives no usable direction, so
    // it must not count as separating.
    if (axis.length2() < btScalar(1e-10)) return false;
    btScalar ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      // The axis need not have unit length: the reaches and the centre distance scale with it
      // alike.
      ra += x.half[i] * std::fabs(ax[i].dot(axis));
      rb += y.half[i] * std::fabs(bx[i].dot(axis));
    }
    return std::fabs(d.dot(axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(ax[i]) || separated(bx[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(ax[i].cross(bx[j]))) return false;
  return true;
}

}  // namespace

bool Overlaps(const WorldShape& x, const WorldShape& y) {
  using T = WorldShape::Type;
  if (x.type == T::Capsule && y.type == T::Capsule) {
    btScalar r = x.radius + y.radius;
    return SegmentSegmentDist2(x.a, x.b, y.a, y.b) <= r * r;
  }
  if (x.type == T::Capsule) return CapsuleBox(x, y);
  if (y.type == T::Capsule) return CapsuleBox(y, x);
  return BoxBox(x, y);
}

}  // namespace engine::physics_detail
