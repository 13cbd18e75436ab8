#include "engine/physics/detail/BulletWorld.h"

#include <algorithm>
#include <new>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/States.h"

namespace engine::physics_detail {

bool PairFilter::Allowed(const BodyInfo& a, const BodyInfo& b, const std::array<uint32_t, 32>& matrix) {
  if (!a.collides || !b.collides) return false;
  if (a.planar != b.planar) return false;
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  if (((matrix[static_cast<size_t>(a.layer)] >> b.layer) & 1u) == 0) return false;
  if (a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic) {
    // Two bodies that cannot move each other only meet to report a trigger,
    // and a trigger needs a rigid body on one side.
    if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
    return a.trigger || b.trigger;
  }
  return true;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const BodyInfo* ia = InfoOf(a);
  const BodyInfo* ib = InfoOf(b);
  if (!ia || !ib) return false;
  return Allowed(*ia, *ib, *matrix_);
}

namespace {
void Erase(std::vector<btBroadphaseProxy*>& v, btBroadphaseProxy* p) {
  auto it = std::find(v.begin(), v.end(), p);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
}  // namespace

PairCache::PairCache() { m_ghostPairCallback = &tracker_; }

btBroadphasePair* PairCache::Tracker::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  InfoOf(a)->partners.push_back(b);
  InfoOf(b)->partners.push_back(a);
  return nullptr;
}

void* PairCache::Tracker::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
  Erase(InfoOf(a)->partners, b);
  Erase(InfoOf(b)->partners, a);
  return nullptr;
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  std::vector<btBroadphaseProxy*> partners = InfoOf(proxy)->partners;
  for (btBroadphaseProxy* other : partners) removeOverlappingPair(proxy, other, dispatcher);
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (btBroadphaseProxy* other : InfoOf(proxy)->partners)
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void IslandManager::updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) {
  int index = 0;
  auto& bodies = world_.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* b = bodies[i];
    if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
    b->setCompanionId(-1);
    b->setHitFraction(btScalar(1));
  }
  initUnionFind(index);
  findUnions(dispatcher, colWorld);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  auto& bodies = world_.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i) {
    btRigidBody* b = bodies[i];
    if (!b->isStaticOrKinematicObject()) {
      b->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
      b->setCompanionId(-1);
      ++index;
    } else {
      b->setIslandTag(-1);
      b->setCompanionId(-2);
    }
  }
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* mem = btAlignedAlloc(sizeof(IslandManager), 16);
  m_islandManager = new (mem) IslandManager(*this);
  setForceUpdateAllAabbs(false);
}

void DynamicsWorld::updateAabbs() {
  // Kinematic bodies move only when their transform is set, and are refitted
  // then. Refitting one that stands still would keep it among the
  // broadphase's movers, whose surroundings are scanned every step.
  const size_t n = dynamics_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      PrefetchObject(dynamics_[i + kAhead].body);
      __builtin_prefetch(dynamics_[i + kAhead].info);
    }
    btRigidBody* b = dynamics_[i].body;
    if (b->isActive()) Refit(b);
  }
}

void DynamicsWorld::Refit(btCollisionObject* object) {
  const btCollisionShape* shape = object->getCollisionShape();
  BodyInfo* info = InfoOf(object);
  if (info->padShape != shape) {
    const btScalar reach = shape->getContactBreakingThreshold(gContactBreakingThreshold);
    info->padShape = shape;
    info->pad = std::clamp(reach, btScalar(0.002), gContactBreakingThreshold);
    info->sweep = reach > info->pad;
  }
  btVector3 lo, hi;
  shape->getAabb(object->getWorldTransform(), lo, hi);
  // A large shape keeps contacts from further off than its pad, so a
  // moving one also covers where it is about to be (Bullet's own rule):
  // a fast coin then meets the ground a step early, as a resting contact.
  if (info->sweep && !object->isStaticOrKinematicObject()) {
    btVector3 lo2, hi2;
    shape->getAabb(object->getInterpolationWorldTransform(), lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
  }
  const btVector3 pad(info->pad, info->pad, info->pad);
  lo -= pad;
  hi += pad;
  // A body that has drifted by less than half its pad since its box was last
  // set (a pile settling, a cube rocking in place) keeps that box: it still
  // holds the shape with room to spare, and the broadphase can file the body
  // with the ones that stand still instead of scanning around it.
  if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
    const btScalar slack = info->pad * btScalar(0.5);
    const btVector3 dl = (lo - proxy->m_aabbMin).absolute(), dh = (hi - proxy->m_aabbMax).absolute();
    if (btMax(dl.x(), btMax(dl.y(), dl.z())) < slack && btMax(dh.x(), btMax(dh.y(), dh.z())) < slack) return;
  }
  // Bullet's guard against a body flung out to infinity: it leaves the
  // simulation instead of dragging a huge box through the broadphase.
  if (object->isStaticOrKinematicObject() || (hi - lo).length2() < btScalar(1e12)) {
    m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), lo, hi, m_dispatcher1);
  } else {
    object->setActivationState(DISABLE_SIMULATION);
  }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING) b->saveKinematicState(timeStep);
  }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (getDispatchInfo().m_useContinuous) btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
}

void DynamicsWorld::updateActivationState(btScalar timeStep) {
  btDiscreteDynamicsWorld::updateActivationState(timeStep);
  for (int i = m_nonStaticRigidBodies.size() - 1; i >= 0; --i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isKinematicObject() && b->getActivationState() == ISLAND_SLEEPING) {
      TakeOut(i);
      b->setUserIndex3(kResting);
    }
  }
}

void DynamicsWorld::Wake(btRigidBody* body) {
  body->activate(true);
  if (body->getUserIndex3() != kResting) return;
  m_nonStaticRigidBodies.push_back(body);
  body->setUserIndex3(m_nonStaticRigidBodies.size() - 1);
}

void DynamicsWorld::TakeOut(int i) {
  btRigidBody* last = m_nonStaticRigidBodies[m_nonStaticRigidBodies.size() - 1];
  m_nonStaticRigidBodies[i] = last;
  last->setUserIndex3(i);
  m_nonStaticRigidBodies.pop_back();
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  body->setUserIndex3(body->isStaticObject() ? -1 : m_nonStaticRigidBodies.size() - 1);
  BodyInfo* info = InfoOf(body);
  if (body->isStaticOrKinematicObject() || !info || !info->rigidbody) {
    body->setUserIndex2(-1);
    return;
  }
  body->setUserIndex2(static_cast<int>(dynamics_.size()));
  Rigidbody* rb = info->rigidbody;
  dynamics_.push_back({body, info, rb, &rb->state(), &rb->transform(), info->collider});
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  if (const int d = body->getUserIndex2(); d >= 0 && static_cast<size_t>(d) < dynamics_.size() &&
                                           dynamics_[static_cast<size_t>(d)].body == body) {
    dynamics_[static_cast<size_t>(d)] = dynamics_.back();
    dynamics_[static_cast<size_t>(d)].body->setUserIndex2(d);
    dynamics_.pop_back();
  }
  body->setUserIndex2(-1);
  int i = body->getUserIndex3();
  if (i >= 0 && i < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[i] == body) {
    TakeOut(i);
  } else if (i != kResting && !body->isStaticObject()) {
    m_nonStaticRigidBodies.remove(body);
  }
  body->setUserIndex3(-1);
  btCollisionWorld::removeCollisionObject(body);
}

int ConstraintSolver::PassesFor(btCollisionObject** bodies, int count, int worldPasses) {
  constexpr int kLargeIsland = 128, kBase = 4, kMost = 24;
  if (count < kLargeIsland) return worldPasses;
  // How many bodies tall the island stands (the game's up is y): its
  // height over its bodies' mean height.
  btScalar lo = BT_LARGE_FLOAT, hi = -BT_LARGE_FLOAT, sizes = 0;
  for (int i = 0; i < count; ++i) {
    const btBroadphaseProxy* p = bodies[i]->getBroadphaseHandle();
    if (!p) continue;
    lo = btMin(lo, p->m_aabbMin.y());
    hi = btMax(hi, p->m_aabbMax.y());
    sizes += p->m_aabbMax.y() - p->m_aabbMin.y();
  }
  if (!(sizes > 0) || !(hi > lo)) return worldPasses;
  const btScalar layers = (hi - lo) / (sizes / btScalar(count));
  // Measured on piles of 200 to 3,000 cubes in bins of 4 and 8 m: four
  // passes and one for every two layers keep the mean depth of the
  // contacts under 5 mm (two passes: 6 mm at 4 layers, 30 mm at 16) and
  // nearly halve the contact points; past 24 a step costs more than it
  // saves. Islands under 128 bodies (the chunks of cubes the head knocks
  // loose in the wall) keep the world's passes: stiffer, they came out of
  // the wall and reached the tray more slowly, and the game plays as it
  // was tuned.
  const int passes = kBase + static_cast<int>(std::min(layers, btScalar(2 * kMost)) / 2);
  return std::max(worldPasses, std::min(kMost, passes));
}

btScalar ConstraintSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                      btDispatcher* dispatcher) {
  extra_ = PassesFor(bodies, numBodies, info.m_numIterations) - info.m_numIterations;
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds,
                                                                    constraints, numConstraints, info, debugDrawer,
                                                                    dispatcher);
  extra_ = 0;
  return r;
}

btScalar ConstraintSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                             btPersistentManifold** manifolds, int numManifolds,
                                                             btTypedConstraint** constraints, int numConstraints,
                                                             const btContactSolverInfo& info,
                                                             btIDebugDraw* debugDrawer) {
  const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // The extra passes push along the normals only. Friction keeps the
  // world's passes, so what holds a cube by friction (one wedged in a dug
  // channel of the wall) holds it no harder than before, and the game's
  // cubes slide and tumble as they did.
  const int rows = m_tmpSolverContactConstraintPool.size();
  for (int pass = 0; pass < extra_; ++pass)
    for (int j = 0; j < rows; ++j) {
      const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
      m_resolveSingleConstraintRowLowerLimit(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                             m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
    }
  return r;
}

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                           btDispatcher*) {
  // The same walk as Bullet's (its callback never removes a pair here).
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  const int n = pairs.size();
  const btNearCallback near = getNearCallback();
  constexpr int kFar = 8, kNear = 4;
  for (int i = 0; i < n; ++i) {
    if (i + kFar < n) {
      const btBroadphasePair& p = pairs[i + kFar];
      __builtin_prefetch(p.m_pProxy0);
      __builtin_prefetch(p.m_pProxy1);
      __builtin_prefetch(p.m_algorithm);
    }
    if (i + kNear < n) {
      const btBroadphasePair& p = pairs[i + kNear];
      PrefetchObject(static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject));
      PrefetchObject(static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject));
    }
    near(pairs[i], *this, info);
  }
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy* p0 = pair.m_pProxy0;
  const btBroadphaseProxy* p1 = pair.m_pProxy1;
  if ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kTriggerGroup) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine::physics_detail
