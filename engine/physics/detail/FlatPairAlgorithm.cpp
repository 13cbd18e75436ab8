#include "engine/physics/detail/FlatPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBox2dShape.h>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

namespace {

// A flat box in the world: centre, the two axes of its plane, half sizes.
// Edges and vertices are numbered as btBox2dShape numbers them, so the
// contacts match Bullet's own 2D test: vertex i at (-x,-y), (x,-y), (x,y),
// (-x,y); edge i runs from vertex i to vertex i + 1 and faces -y, x, y, -x.
struct Flat {
  btVector3 o, ax, ay;
  btScalar hx, hy;

  explicit Flat(const btCollisionObjectWrapper* w) {
    const btTransform& t = w->getWorldTransform();
    const btVector3& corner = static_cast<const btBox2dShape*>(w->getCollisionShape())->getVertices()[2];
    o = t.getOrigin();
    ax = t.getBasis().getColumn(0);
    ay = t.getBasis().getColumn(1);
    hx = corner.x();
    hy = corner.y();
  }
  btVector3 Vertex(int i) const {
    const btScalar sx = (i == 1 || i == 2) ? hx : -hx;
    const btScalar sy = (i >= 2) ? hy : -hy;
    return o + ax * sx + ay * sy;
  }
  btVector3 Normal(int i) const {
    switch (i) {
      case 0: return -ay;
      case 1: return ax;
      case 2: return ay;
      default: return -ax;
    }
  }
  // How far this box reaches along n from its centre.
  btScalar Reach(const btVector3& n) const { return hx * btFabs(ax.dot(n)) + hy * btFabs(ay.dot(n)); }
};

// The largest separation of q from p's faces, and that face.
btScalar FaceSeparation(const Flat& p, const Flat& q, int& edge) {
  const btVector3 d = q.o - p.o;
  const btScalar du = d.dot(p.ax), dv = d.dot(p.ay);
  const btScalar su = btFabs(du) - p.hx - q.Reach(p.ax);
  const btScalar sv = btFabs(dv) - p.hy - q.Reach(p.ay);
  if (su >= sv) {
    edge = du >= 0 ? 1 : 3;
    return su;
  }
  edge = dv >= 0 ? 2 : 0;
  return sv;
}

struct Clip {
  btVector3 v[2];
};

// Keeps the part of the segment behind the plane n.x = offset; false when
// less than a segment is left.
bool ClipToPlane(Clip& out, const Clip& in, const btVector3& n, btScalar offset) {
  const btScalar d0 = n.dot(in.v[0]) - offset;
  const btScalar d1 = n.dot(in.v[1]) - offset;
  int count = 0;
  if (d0 <= 0) out.v[count++] = in.v[0];
  if (d1 <= 0) out.v[count++] = in.v[1];
  if (d0 * d1 < 0) {
    const btScalar t = d0 / (d0 - d1);
    out.v[count++] = in.v[0] + (in.v[1] - in.v[0]) * t;
  }
  return count >= 2;
}

// The points of two flat boxes that touch, or none.
struct Points {
  btVector3 normalOnB;
  btVector3 at[2];
  btScalar depth[2];
  int count = 0;
};

Points Collide(const Flat& a, const Flat& b) {
  Points out;
  int edgeA = 0, edgeB = 0;
  const btScalar sepA = FaceSeparation(a, b, edgeA);
  if (sepA > 0) return out;
  const btScalar sepB = FaceSeparation(b, a, edgeB);
  if (sepB > 0) return out;
  // Prefer a's face unless b's is clearly better, as Bullet does, so that
  // a resting contact does not flip its reference face every step.
  const bool flip = sepB > btScalar(0.98) * sepA + btScalar(0.001);
  const Flat& ref = flip ? b : a;
  const Flat& inc = flip ? a : b;
  const int edge = flip ? edgeB : edgeA;

  const btVector3 front = ref.Normal(edge);
  // The incident edge: the other box's face most against the reference face.
  int incEdge = 0;
  btScalar least = inc.Normal(0).dot(front);
  for (int i = 1; i < 4; ++i) {
    const btScalar dot = inc.Normal(i).dot(front);
    if (dot < least) {
      least = dot;
      incEdge = i;
    }
  }
  Clip incident{{inc.Vertex(incEdge), inc.Vertex((incEdge + 1) & 3)}};

  const btVector3 v11 = ref.Vertex(edge), v12 = ref.Vertex((edge + 1) & 3);
  const btVector3 side = (v12 - v11).normalized();
  const btScalar frontOffset = front.dot(v11);
  Clip once, twice;
  if (!ClipToPlane(once, incident, -side, -side.dot(v11))) return out;
  if (!ClipToPlane(twice, once, side, side.dot(v12))) return out;

  out.normalOnB = flip ? front : -front;
  for (const btVector3& p : twice.v) {
    const btScalar separation = front.dot(p) - frontOffset;
    if (separation <= 0) {
      out.at[out.count] = p;
      out.depth[out.count++] = separation;
    }
  }
  return out;
}

}  // namespace

void FlatPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  const Points points = Collide(Flat(a), Flat(b));
  // Most pairs of a falling stream are near misses with an empty manifold:
  // those need not fetch it. Only this algorithm adds points to it, so
  // whether it holds any is known here.
  if (points.count == 0 && !holding_) return;
  result->setPersistentManifold(manifold_);
  for (int i = 0; i < points.count; ++i) result->addContactPoint(points.normalOnB, points.at[i], points.depth[i]);
  result->refreshContactPoints();
  holding_ = manifold_->getNumContacts() > 0;
}

}  // namespace engine::physics_detail
