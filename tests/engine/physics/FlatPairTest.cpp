// Our closed-form test for two flat boxes must give the contacts Bullet's
// general 2D polygon test gives: same count, points, normals and depths,
// whichever box is first, over turned, stretched, touching, sunk and apart
// pairs; and over time each point must keep its solver impulse by its id.

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btBox2dBox2dCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBox2dShape.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/detail/FlatPairAlgorithm.h"

namespace {

struct Point {
  btVector3 onB, normal;
  btScalar depth;
};

class FlatPair : public ::testing::Test {
 protected:
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};

  // Contacts of one fresh manifold after one pass of the algorithm.
  std::vector<Point> Contacts(btCollisionAlgorithmCreateFunc& create, btCollisionObject& a, btCollisionObject& b) {
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
    btCollisionAlgorithm* algorithm = create.CreateCollisionAlgorithm(ci, &wa, &wb);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    std::vector<Point> points;
    for (int m = 0; m < manifolds.size(); ++m)
      for (int i = 0; i < manifolds[m]->getNumContacts(); ++i) {
        const btManifoldPoint& p = manifolds[m]->getContactPoint(i);
        points.push_back({p.getPositionWorldOnB(), p.m_normalWorldOnB, p.getDistance()});
      }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return points;
  }
};

bool Same(const Point& p, const Point& q) {
  constexpr btScalar kTol = btScalar(1e-5);
  return (p.onB - q.onB).length() < kTol && (p.normal - q.normal).length() < kTol && btFabs(p.depth - q.depth) < kTol;
}

TEST_F(FlatPair, GivesBulletsContactsForRandomBoxPairs) {
  btBox2dBox2dCollisionAlgorithm::CreateFunc bullets;
  engine::physics_detail::FlatPairAlgorithm::CreateFunc ours;
  std::mt19937 rng(20261223);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int touching = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    // Loose cubes: 0.1 m give or take, some stretched; the second one placed
    // from sunk deep into the first to just clear of it.
    auto half = [&] { return btVector3(0.03f + 0.06f * unit(rng), 0.03f + 0.06f * unit(rng), 0.05f); };
    btBox2dShape shapeA(half()), shapeB(half());
    btCollisionObject a, b;
    a.setCollisionShape(&shapeA);
    b.setCollisionShape(&shapeB);
    btTransform ta(btQuaternion(btVector3(0, 0, 1), 6.2832f * unit(rng)), btVector3(unit(rng), unit(rng), -0.12f));
    const float angle = 6.2832f * unit(rng);
    const float reach = 0.02f + 0.2f * unit(rng);
    btTransform tb(btQuaternion(btVector3(0, 0, 1), 6.2832f * unit(rng)),
                   ta.getOrigin() + btVector3(std::cos(angle), std::sin(angle), 0.01f * unit(rng)) * reach);
    a.setWorldTransform(ta);
    b.setWorldTransform(tb);

    for (bool swapped : {false, true}) {
      btCollisionObject& first = swapped ? b : a;
      btCollisionObject& second = swapped ? a : b;
      const std::vector<Point> expected = Contacts(bullets, first, second);
      const std::vector<Point> got = Contacts(ours, first, second);
      touching += !expected.empty();
      ASSERT_EQ(got.size(), expected.size()) << "trial " << trial << (swapped ? " swapped" : "");
      for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(Same(got[i], expected[i])) << "trial " << trial << " point " << i << " depth " << got[i].depth
                                               << " vs " << expected[i].depth;
    }
  }
  // The draw covers both outcomes in good measure.
  EXPECT_GT(touching, 2000);
  EXPECT_LT(touching, 6000);
}

// The same over time, one algorithm per pair as in a world: the manifold
// holds exactly the points a fresh test finds (no stale ones kept from
// before), and a point whose features still touch keeps what the solver
// last pushed with, so that warm starting carries over exactly.
TEST_F(FlatPair, HoldsTheTouchingPointsAndKeepsEachOnesImpulseByIdWhileBoxesMove) {
  btBox2dBox2dCollisionAlgorithm::CreateFunc bullets;
  engine::physics_detail::FlatPairAlgorithm::CreateFunc ours;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> step(-0.004f, 0.004f);
  btBox2dShape shapeA(btVector3(0.06f, 0.05f, 0.05f)), shapeB(btVector3(0.055f, 0.065f, 0.05f));
  btCollisionObject a, b;
  a.setCollisionShape(&shapeA);
  b.setCollisionShape(&shapeB);
  a.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.3f), btVector3(0, 0, -0.12f)));
  btCollisionObjectWrapper wa(nullptr, &shapeA, &a, a.getWorldTransform(), -1, -1);
  btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
  btVector3 offset(0.0f, 0.105f, 0.0f);
  float angle = 0.1f;
  btCollisionAlgorithm* algorithm = nullptr;
  std::vector<std::pair<int, btScalar>> pushed;  // id and impulse of last frame's points
  int carried = 0, dropped = 0, held = 0;
  for (int frame = 0; frame < 600; ++frame) {
    // Wander about the touching distance, now and then jump clear.
    offset += btVector3(step(rng), step(rng), 0.0f);
    angle += step(rng) * 5.0f;
    const bool clear = frame % 97 == 50;
    b.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), angle),
                                    a.getWorldTransform().getOrigin() + (clear ? offset * 3.0f : offset)));
    if (offset.length() > 0.13f || offset.length() < 0.08f) offset = offset.normalized() * 0.105f;
    btCollisionObjectWrapper wb(nullptr, &shapeB, &b, b.getWorldTransform(), -1, -1);
    if (!algorithm) algorithm = ours.CreateCollisionAlgorithm(ci, &wa, &wb);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm->processCollision(&wa, &wb, info, &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    btPersistentManifold& m = *manifolds[0];

    const std::vector<Point> expected = Contacts(bullets, a, b);
    ASSERT_EQ(m.getNumContacts(), static_cast<int>(expected.size())) << "frame " << frame;
    std::vector<std::pair<int, btScalar>> now;
    for (int i = 0; i < m.getNumContacts(); ++i) {
      btManifoldPoint& p = m.getContactPoint(i);
      EXPECT_TRUE(Same({p.getPositionWorldOnB(), p.m_normalWorldOnB, p.getDistance()}, expected[size_t(i)]))
          << "frame " << frame;
      for (const auto& [id, impulse] : pushed)
        if (id == p.m_index0) {
          EXPECT_EQ(p.m_appliedImpulse, impulse) << "frame " << frame;
          ++carried;
        }
      // What a solver would leave behind for the next frame.
      p.m_appliedImpulse = btScalar(frame * 4 + i + 1);
      now.emplace_back(p.m_index0, p.m_appliedImpulse);
    }
    pushed = now;
    held += m.getNumContacts() > 0;
    if (clear) dropped += m.getNumContacts() == 0;
  }
  EXPECT_GT(held, 100);
  EXPECT_GT(carried, 100);
  EXPECT_GT(dropped, 3);
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
}

}  // namespace
