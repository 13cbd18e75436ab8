#include "engine/physics/detail/FlatPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBox2dShape.h>
#include <btBulletCollisionCommon.h>

#include <utility>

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

// A segment's ends, each with the feature it came from: 0 and 1 the
// incident edge's own vertices, 2 and 3 the cuts by the reference edge's
// two side planes.
struct Clip {
  btVector3 v[2];
  int from[2];
};

// Keeps the part of the segment behind the plane n.x = offset; false when
// less than a segment is left.
bool ClipToPlane(Clip& out, const Clip& in, const btVector3& n, btScalar offset, int plane) {
  const btScalar d0 = n.dot(in.v[0]) - offset;
  const btScalar d1 = n.dot(in.v[1]) - offset;
  int count = 0;
  if (d0 <= 0) {
    out.from[count] = in.from[0];
    out.v[count++] = in.v[0];
  }
  if (d1 <= 0) {
    out.from[count] = in.from[1];
    out.v[count++] = in.v[1];
  }
  if (d0 * d1 < 0) {
    const btScalar t = d0 / (d0 - d1);
    out.from[count] = plane;
    out.v[count++] = in.v[0] + (in.v[1] - in.v[0]) * t;
  }
  return count >= 2;
}

// The points of two flat boxes that touch, or none.
// Each point has an id naming the features that make it (which box gives
// the reference face, that face, the incident edge, and the vertex or cut),
// the same for as long as the same corner rests on the same face.
struct Points {
  btVector3 normalOnB;
  btVector3 at[2];
  btScalar depth[2];
  int id[2];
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
  Clip incident{{inc.Vertex(incEdge), inc.Vertex((incEdge + 1) & 3)}, {0, 1}};

  const btVector3 v11 = ref.Vertex(edge), v12 = ref.Vertex((edge + 1) & 3);
  const btVector3 side = (v12 - v11).normalized();
  const btScalar frontOffset = front.dot(v11);
  Clip once, twice;
  if (!ClipToPlane(once, incident, -side, -side.dot(v11), 2)) return out;
  if (!ClipToPlane(twice, once, side, side.dot(v12), 3)) return out;

  out.normalOnB = flip ? front : -front;
  const int faces = (flip ? 32 : 0) | (edge << 3) | (incEdge << 1);
  for (int k = 0; k < 2; ++k) {
    const btScalar separation = front.dot(twice.v[k]) - frontOffset;
    if (separation <= 0) {
      out.at[out.count] = twice.v[k];
      out.id[out.count] = (faces << 2) | twice.from[k];
      out.depth[out.count++] = separation;
    }
  }
  return out;
}

}  // namespace

FlatPairAlgorithm::FlatPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                     const btCollisionObjectWrapper* b)
    : ManifoldAlgorithm(ci, a, b), body0_(a->getCollisionObject()) {}

void FlatPairAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         const btDispatcherInfo&, btManifoldResult*) {
  if (!manifold_) return;
  // The manifold's bodies are in the order the pair was made in, which the
  // dispatcher keeps; should the two come the other way round, they swap.
  if (body0_ != a->getCollisionObject()) std::swap(a, b);
  const Points points = Collide(Flat(a), Flat(b));
  // Most pairs of a falling stream are near misses with an empty manifold:
  // those need not fetch it. Only this algorithm writes to it, so whether
  // it holds any points is known here.
  if (points.count == 0 && !holding_) return;
  const int held = manifold_->getNumContacts();
  // The test knows each point's features, so the manifold holds exactly the
  // points touching now, and a point that touched last step too keeps what
  // the solver pushed with (its warm start) by its id, instead of Bullet
  // matching points by distance and refreshing the ones it kept: a resting
  // pile gets the same impulses back every step.
  const btCollisionObject* oa = a->getCollisionObject();
  const btCollisionObject* ob = b->getCollisionObject();
  const btTransform& ta = a->getWorldTransform();
  const btTransform& tb = b->getWorldTransform();
  // Two points closer than the breaking distance (a corner just touching
  // a face) are one contact, as Bullet keeps them: the later one.
  int first = 0;
  if (points.count == 2) {
    const btScalar close = manifold_->getContactBreakingThreshold();
    if ((points.at[0] - points.at[1]).length2() < close * close) first = 1;
  }
  // Where each new point was held before, by id.
  int from[2] = {-1, -1};
  for (int k = first; k < points.count; ++k)
    for (int i = 0; i < held; ++i)
      if (manifold_->getContactPoint(i).m_index0 == points.id[k]) {
        from[k] = i;
        break;
      }
  // A point held before keeps its slot's impulses, friction and the rest;
  // only where it is changes. Slots are filled in order: two points held
  // the other way round swap first, and a held point is moved out of a
  // slot a new point is about to take.
  if (first == 0 && points.count == 2 && from[0] == 1 && from[1] == 0) {
    std::swap(manifold_->getContactPoint(0), manifold_->getContactPoint(1));
    from[0] = 0;
    from[1] = 1;
  }
  int n = 0;
  for (int k = first; k < points.count; ++k) {
    const btVector3& onB = points.at[k];
    const btVector3 onA = onB + points.normalOnB * points.depth[k];
    btManifoldPoint& p = manifold_->getContactPoint(n);
    if (from[k] >= 0) {
      if (from[k] != n) p = manifold_->getContactPoint(from[k]);
      p.m_localPointA = ta.invXform(onA);
      p.m_localPointB = tb.invXform(onB);
      p.m_normalWorldOnB = points.normalOnB;
      p.m_distance1 = points.depth[k];
      ++p.m_lifeTime;
    } else {
      // A new point may take the slot of one the other point still needs.
      if (k == first && points.count - first == 2 && from[1] == n) {
        manifold_->getContactPoint(1 - n) = p;
        from[1] = 1 - n;
      }
      p = btManifoldPoint(ta.invXform(onA), tb.invXform(onB), points.normalOnB, points.depth[k]);
      p.m_combinedFriction = btManifoldResult::calculateCombinedFriction(oa, ob);
      p.m_combinedRestitution = btManifoldResult::calculateCombinedRestitution(oa, ob);
      p.m_combinedRollingFriction = btManifoldResult::calculateCombinedRollingFriction(oa, ob);
      p.m_combinedSpinningFriction = btManifoldResult::calculateCombinedSpinningFriction(oa, ob);
      p.m_index0 = p.m_index1 = points.id[k];
    }
    p.m_positionWorldOnA = onA;
    p.m_positionWorldOnB = onB;
    ++n;
  }
  manifold_->setNumContacts(n);
  holding_ = n > 0;
}

}  // namespace engine::physics_detail
