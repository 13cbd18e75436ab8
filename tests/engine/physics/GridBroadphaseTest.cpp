// The grid broadphase against a brute-force reference: bare proxies, the
// cache's own group/mask filter, random boxes that stand, drift, jump, come
// and go, over many passes.

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/detail/GridBroadphase.h"

namespace {

using engine::physics_detail::GridBroadphase;
using UidPair = std::pair<int, int>;

// The lower uid goes first, so uids 9 and 4 give (4, 9) whichever way round the proxies come.
// std::minmax returns references to two temporaries here; the UidPair return type copies them out
// in time, where auto would leave them dangling.
UidPair Key(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return std::minmax(a->getUid(), b->getUid());
}

// The test is !(lo <= hi) because a comparison with NaN is false: NaN on either side makes the box
// invalid, where lo > hi would let it pass. A point box (lo equal to hi) and an infinite one are
// valid.
bool Valid(const btVector3& lo, const btVector3& hi) {
  for (int k = 0; k < 3; ++k)
    if (!(lo[k] <= hi[k])) return false;
  return true;
}

// Intervals are closed, so boxes that only share a face meet. The validity check is needed because
// the gap test alone accepts bad boxes: x from 0.6 to 0.4 against 0 to 1 shows no gap (0.6 > 1 and
// 0 > 0.4 are both false), and a NaN never shows one.
bool Meets(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
  if (!Valid(alo, ahi) || !Valid(blo, bhi)) return false;
  for (int k = 0; k < 3; ++k)
    if (alo[k] > bhi[k] || blo[k] > ahi[k]) return false;
  return true;
}

// Both sides must agree. Group 1 with mask ~2 against group 2 with mask -1: 1 & -1 is non-zero,
// but 2 & ~2 is 0, so there is no pair.
bool Allowed(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
}

// The set and Key() drop the order of the pairs, so the result can be compared with Expected(),
// which finds them in an order of its own.
std::set<UidPair> CachePairs(btOverlappingPairCache& cache) {
  std::set<UidPair> out;
  auto& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) out.insert(Key(pairs[i].m_pProxy0, pairs[i].m_pProxy1));
  return out;
}

// Keeps the array order and which proxy stands first in a pair, both of which CachePairs() throws
// away. Uids are used because two scenes hold their proxies at different addresses.
std::vector<UidPair> CacheOrder(btOverlappingPairCache& cache) {
  std::vector<UidPair> out;
  auto& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) out.push_back({pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid()});
  return out;
}

// Stands where the engine's partner tracking stands: the cache's ghost
// callback before the broadphase arrives. It must still hear every change.
struct Witness final : btOverlappingPairCallback {
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    // A pair announced twice with no removal in between fails here.
    EXPECT_TRUE(live.insert(Key(a, b)).second);
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override {
    // erase returns 1 only for a pair in the set, so a removal that was never announced, or is
    // told twice, fails.
    EXPECT_EQ(live.erase(Key(a, b)), 1u);
    return nullptr;
  }
  // The interface demands this method, but it can stay empty: the hashed cache clears a proxy's
  // pairs one by one through removeOverlappingPair, which the witness already hears.
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
  std::set<UidPair> live;
};

struct Item {
  // lo and hi are the scene's own record of the box, and Expected() works from them alone. Code
  // that changes them must hand the same values to setAabb, as Step() does, or the reference and
  // the grid describe different scenes.
  btBroadphaseProxy* proxy;
  btVector3 lo, hi;
  // Rock: nudged by a few mm, mostly staying in its cells (a settling pile).
  enum Motion { Still, Drift, Jump, Rock } motion;
};

// A cache whose ghost callback is taken before the broadphase arrives.
struct WitnessedCache {
  // The call goes through the base class because btHashedOverlappingPairCache redeclares this
  // setter as private.
  WitnessedCache() { static_cast<btOverlappingPairCache&>(cache_).setInternalGhostPairCallback(&witness_); }
  btHashedOverlappingPairCache cache_;
  Witness witness_;
};

// A random scene driven step by step; two runs with one seed make the same
// calls.
class Scene : WitnessedCache {
 public:
  // WitnessedCache is a base and not a member because bases are built first: the cache exists and
  // already holds the witness when the grid's constructor receives its address.
  Scene(uint32_t seed, const btVector3& cell, int maxCells) : rng_(seed), grid_(&cache_, cell, maxCells) {}

  GridBroadphase& grid() { return grid_; }
  btHashedOverlappingPairCache& cache() { return cache_; }
  Witness& witness() { return witness_; }
  std::vector<Item>& items() { return items_; }

  btScalar U(btScalar a, btScalar b) { return std::uniform_real_distribution<btScalar>(a, b)(rng_); }
  int I(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void RandomBox(btVector3& lo, btVector3& hi) {
    const btScalar inf = std::numeric_limits<btScalar>::infinity();
    // Out of 100 rolls, 0 to 3 give a long tray, 4 an infinite box, 5 a NaN, 6 an inverted box, 7
    // a point, 8 a huge finite box and the other 91 a cube. A Jump item rolls again, so it can
    // turn from valid to invalid and back.
    const int roll = I(100);
    btVector3 c(U(-2, 2), U(-2, 2), U(-0.3f, 0.3f));
    if (roll < 4) {  // a floor or a tray: many cells
      btVector3 h(U(1, 3), U(0.05f, 0.2f), U(0.2f, 1));
      lo = c - h, hi = c + h;
    } else if (roll < 5) {
      lo = btVector3(-inf, -inf, -inf), hi = btVector3(inf, inf, inf);
    } else if (roll < 6) {
      const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
      lo = btVector3(nan, c.y(), c.z()), hi = c + btVector3(0.1f, 0.1f, 0.1f);
    } else if (roll < 7) {  // inverted
      lo = c + btVector3(0.1f, 0, 0), hi = c;
    } else if (roll < 8) {  // a point
      lo = hi = c;
    } else if (roll < 9) {
      lo = btVector3(-1e30f, -1e30f, -1e30f), hi = btVector3(1e30f, 1e30f, 1e30f);
    } else {  // a cube of the wall or a loose one
      btScalar h = U(0.05f, 0.15f);
      lo = c - btVector3(h, h, h), hi = c + btVector3(h, h, h);
    }
  }

  void Add() {
    Item it{};
    RandomBox(it.lo, it.hi);
    it.motion = static_cast<Item::Motion>(I(4));
    static const int kGroups[] = {1, 2, 4};
    int group = kGroups[I(3)];
    int mask = I(4) == 0 ? ~2 : -1;  // some meet no group-2 proxy
    it.proxy = grid_.createProxy(it.lo, it.hi, 0, nullptr, group, mask, nullptr);
    items_.push_back(it);
  }

  void Remove(size_t k) {
    // Nothing clears the cache beforehand, so the proxy's pairs must go with it: Expected() stops
    // counting them once the item is erased. The proxy pointer must not be used after this call,
    // hence both removals in one method.
    grid_.destroyProxy(items_[k].proxy, nullptr);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(k));
  }

  // One pass: moves, arrivals and departures, then the broadphase.
  void Step() {
    for (Item& it : items_) {
      if (it.motion == Item::Drift || (it.motion == Item::Still && I(50) == 0)) {
        // Drifters sink: y runs from -0.2 to 0.05, a mean of -0.075 per pass, so they fall past
        // the others, gaining and losing pairs. A Still item draws these numbers too and then
        // discards them.
        btVector3 d(U(-0.12f, 0.12f), U(-0.2f, 0.05f), U(-0.02f, 0.02f));
        if (it.motion == Item::Still) d.setZero();  // set again where it is
        it.lo += d, it.hi += d;
        grid_.setAabb(it.proxy, it.lo, it.hi, nullptr);
      } else if (it.motion == Item::Rock && I(2) == 0) {
        btVector3 d(U(-0.006f, 0.006f), U(-0.006f, 0.006f), 0);
        it.lo += d, it.hi += d;
        grid_.setAabb(it.proxy, it.lo, it.hi, nullptr);
      } else if (it.motion == Item::Jump && I(8) == 0) {
        RandomBox(it.lo, it.hi);
        grid_.setAabb(it.proxy, it.lo, it.hi, nullptr);
      }
    }
    // The check for an empty list guards I(0), which would ask the distribution for the range 0 to
    // -1. Leaving and arriving have equal odds, so the count stays near its start. The departure
    // comes first, so that an arrival in the same pass may get a slot just freed.
    if (!items_.empty() && I(4) == 0) Remove(static_cast<size_t>(I(static_cast<int>(items_.size()))));
    if (I(4) == 0) Add();
    // This has to come last: the tests compare the cache with the boxes as they stand after the
    // moves, arrivals and departures above.
    grid_.calculateOverlappingPairs(nullptr);
  }

  // Tests every pair of items once, so 250 items take 250 * 249 / 2 = 31125 tests. It uses no
  // cells and no result of an earlier pass, so it can't share a mistake with the grid.
  std::set<UidPair> Expected() const {
    std::set<UidPair> out;
    for (size_t a = 0; a < items_.size(); ++a)
      for (size_t b = a + 1; b < items_.size(); ++b)
        if (Meets(items_[a].lo, items_[a].hi, items_[b].lo, items_[b].hi) &&
            Allowed(items_[a].proxy, items_[b].proxy))
          out.insert(Key(items_[a].proxy, items_[b].proxy));
    return out;
  }

  // Every proxy's own list holds exactly the cache's pairs with it.
  void ExpectListsMatchCache() {
    std::map<int, std::set<int>> byUid;
    for (const UidPair& p : CachePairs(cache_)) {
      // A pair is entered under both of its uids, since either proxy should list the other.
      byUid[p.first].insert(p.second);
      byUid[p.second].insert(p.first);
    }
    for (const Item& it : items_) {
      std::set<int> listed;
      // The set would swallow a partner listed twice, so the result of insert is checked as well.
      for (const btBroadphaseProxy* q : grid_.partnersOf(it.proxy))
        EXPECT_TRUE(listed.insert(q->getUid()).second) << "listed twice";
      // operator[] makes an empty set for a proxy without pairs, so such a proxy must have an
      // empty list.
      EXPECT_EQ(listed, byUid[it.proxy->getUid()]) << "proxy " << it.proxy->getUid();
    }
  }

 private:
  std::mt19937 rng_;
  // Destroyed before the cache in the base class, whose address it holds.
  GridBroadphase grid_;
  std::vector<Item> items_;
};

// The cell size and the limit may change only how the grid finds the pairs. The expected pairs are
// computed without them and are the same for each case.
struct GridCase {
  const char* name;
  btVector3 cell;
  int maxCells;
};

class GridPairs : public ::testing::TestWithParam<GridCase> {};

// The cache, the brute-force reference and the witness are compared after each pass, while the
// partner lists, which are slower to check, get their turn every 20 passes and at the end.
TEST_P(GridPairs, CacheHoldsExactlyTheOverlappingAllowedPairsAfterEveryPass) {
  Scene s(7, GetParam().cell, GetParam().maxCells);
  for (int i = 0; i < 250; ++i) s.Add();
  for (int step = 0; step < 200; ++step) {
    s.Step();
    ASSERT_EQ(CachePairs(s.cache()), s.Expected()) << "step " << step;
    ASSERT_EQ(s.witness().live, CachePairs(s.cache())) << "step " << step;
    if (step % 20 == 0) s.ExpectListsMatchCache();
  }
  s.ExpectListsMatchCache();
  // Makes sure the comparisons above were not between nearly empty sets.
  EXPECT_GT(s.cache().getNumOverlappingPairs(), 100);
  while (!s.items().empty()) s.Remove(s.items().size() - 1);
  // With the last proxy gone, nothing may be left in the cache, with the witness or on the big
  // list.
  EXPECT_EQ(s.cache().getNumOverlappingPairs(), 0);
  EXPECT_TRUE(s.witness().live.empty());
  EXPECT_EQ(s.grid().bigCount(), 0);
}

// The name becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(CellSizes, GridPairs,
                         ::testing::Values(GridCase{"cubes", btVector3(0.25f, 0.25f, 0.25f), 64},
                                           GridCase{"flat", btVector3(0.25f, 0.25f, 0), 64},
                                           GridCase{"fine", btVector3(0.1f, 0.1f, 0.1f), 8},
                                           GridCase{"coarse", btVector3(1, 1, 1), 1},
                                           GridCase{"one_cell", btVector3(0, 0, 0), 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both scenes draw the same numbers and so make the same calls, but their proxies lie at different
// addresses. An order that hung on pointer values would show up here.
TEST(GridBroadphase, SameCallsGiveTheSamePairsInTheSameOrder) {
  Scene a(11, btVector3(0.25f, 0.25f, 0.25f), 64), b(11, btVector3(0.25f, 0.25f, 0.25f), 64);
  for (int i = 0; i < 200; ++i) a.Add(), b.Add();
  for (int step = 0; step < 150; ++step) {
    a.Step();
    b.Step();
    ASSERT_EQ(CacheOrder(a.cache()), CacheOrder(b.cache())) << "step " << step;
  }
  for (size_t k = 0; k < a.items().size(); ++k) {
    std::vector<int> la, lb;
    // The lists are compared as vectors, so the order of the partners has to match too.
    for (auto* q : a.grid().partnersOf(a.items()[k].proxy)) la.push_back(q->getUid());
    for (auto* q : b.grid().partnersOf(b.items()[k].proxy)) lb.push_back(q->getUid());
    EXPECT_EQ(la, lb);
  }
}

// Two boxes: is there a pair, whichever of them is the one that moves?
struct OddCase {
  const char* name;
  btVector3 alo, ahi, blo, bhi;
  bool pair;
};

// Each case runs three ways, because a pair may be found from the side of either box: both new, a
// moving in, or b moving in.
TEST(GridBroadphase, OddBoxesPairOnlyWhenTheyTrulyOverlap) {
  const btScalar inf = std::numeric_limits<btScalar>::infinity();
  const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
  const btVector3 one(1, 1, 1);
  // At 1e7 neighbouring floats are 1 apart, so the far-out boxes use whole-number offsets that are
  // stored exactly. The pair 100 m apart must stay apart even if a grid puts both boxes in one
  // outermost cell.
  const OddCase cases[] = {
      {"touching faces", btVector3(0, 0, 0), one, btVector3(1, 0, 0), btVector3(2, 1, 1), true},
      {"apart by a hair", btVector3(0, 0, 0), one, btVector3(1.001f, 0, 0), btVector3(2, 1, 1), false},
      {"across the origin's cells", btVector3(-0.3f, -0.3f, -0.3f), btVector3(-0.01f, -0.01f, -0.01f),
       btVector3(-0.02f, -0.02f, -0.02f), btVector3(0.2f, 0.2f, 0.2f), true},
      {"a point inside", btVector3(0, 0, 0), one, btVector3(0.5f, 0.5f, 0.5f), btVector3(0.5f, 0.5f, 0.5f), true},
      {"NaN", btVector3(nan, 0, 0), one, btVector3(0, 0, 0), one, false},
      {"inverted", btVector3(0.6f, 0, 0), btVector3(0.4f, 1, 1), btVector3(0, 0, 0), one, false},
      {"infinite", btVector3(-inf, -inf, -inf), btVector3(inf, inf, inf), btVector3(5, 5, 5), btVector3(6, 6, 6), true},
      {"huge", btVector3(-1e30f, -1e30f, -1e30f), btVector3(1e30f, 1e30f, 1e30f), btVector3(5, 5, 5), btVector3(6, 6, 6),
       true},
      {"far out, overlapping", btVector3(1e7f, 0, 0), btVector3(1e7f + 2, 1, 1), btVector3(1e7f + 1, 0, 0),
       btVector3(1e7f + 3, 1, 1), true},
      {"far out, 100 m apart", btVector3(1e7f, 0, 0), btVector3(1e7f + 2, 1, 1), btVector3(1e7f + 100, 0, 0),
       btVector3(1e7f + 102, 1, 1), false},
      {"far below, overlapping", btVector3(0, -1e7f - 2, 0), btVector3(1, -1e7f, 1), btVector3(0, -1e7f - 1, 0),
       btVector3(1, -1e7f + 1, 1), true},
      {"long thin rod through a cube", btVector3(-50, 0.4f, 0.4f), btVector3(50, 0.6f, 0.6f), btVector3(0, 0, 0), one,
       true},
  };
  for (const OddCase& c : cases) {
    for (int mover = 0; mover < 3; ++mover) {
      GridBroadphase grid;
      btVector3 far(1e3f, 1e3f, 1e3f);
      // mover 0: both new; 1: a arrives by moving; 2: b does.
      btBroadphaseProxy* a = grid.createProxy(mover == 1 ? far : c.alo, mover == 1 ? far : c.ahi, 0, nullptr, -1, -1, nullptr);
      btBroadphaseProxy* b = grid.createProxy(mover == 2 ? far : c.blo, mover == 2 ? far : c.bhi, 0, nullptr, -1, -1, nullptr);
      // In the infinite and huge cases with mover 2, b waits at 1000, already inside a, so the
      // pair exists after this pass. It must survive b's move and still count once.
      grid.calculateOverlappingPairs(nullptr);
      if (mover == 1) grid.setAabb(a, c.alo, c.ahi, nullptr);
      if (mover == 2) grid.setAabb(b, c.blo, c.bhi, nullptr);
      grid.calculateOverlappingPairs(nullptr);
      EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), c.pair ? 1 : 0)
          << c.name << ", mover " << mover;
      // And it goes when the mover's box turns to NaN.
      grid.setAabb(mover == 2 ? b : a, btVector3(nan, nan, nan), btVector3(nan, nan, nan), nullptr);
      grid.calculateOverlappingPairs(nullptr);
      EXPECT_EQ(grid.getOverlappingPairCache()->getNumOverlappingPairs(), 0) << c.name << ", mover " << mover;
    }
  }
}

TEST(GridBroadphase, PairsRemovedFromOutsideLeaveTheListsAndComeBackWhenABoxMoves) {
  btHashedOverlappingPairCache cache;
  GridBroadphase grid(&cache);
  const btVector3 lo(0, 0, 0), hi(0.2f, 0.2f, 0.2f), d(0.1f, 0, 0);
  btBroadphaseProxy* a = grid.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr);
  btBroadphaseProxy* b = grid.createProxy(lo + d, hi + d, 0, nullptr, 1, -1, nullptr);
  btBroadphaseProxy* c = grid.createProxy(lo - d, hi - d, 0, nullptr, 1, -1, nullptr);
  grid.calculateOverlappingPairs(nullptr);
  // On x, a spans 0 to 0.2, b 0.1 to 0.3 and c -0.1 to 0.1. b and c share only the face at x =
  // 0.1, which makes the third pair.
  ASSERT_EQ(cache.getNumOverlappingPairs(), 3);

  // A new layer matrix drops a pair; nothing moves, so it stays away.
  cache.removeOverlappingPair(a, b, nullptr);
  // The removal went to the cache and not to the grid, so these lists are right only if the grid
  // hears of it. a and b each keep c.
  EXPECT_EQ(grid.partnersOf(a).size(), 1u);
  EXPECT_EQ(grid.partnersOf(b).size(), 1u);
  grid.calculateOverlappingPairs(nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 2);
  // Set again where it stands: the pair is found again, and only once.
  grid.setAabb(b, lo + d, hi + d, nullptr);
  grid.calculateOverlappingPairs(nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 3);
  // b and c; an entry left over from the first time would make it 3.
  EXPECT_EQ(grid.partnersOf(a).size(), 2u);

  // An object leaving takes its pairs first, then its proxy.
  cache.removeOverlappingPairsContainingProxy(a, nullptr);
  EXPECT_TRUE(grid.partnersOf(a).empty());
  EXPECT_EQ(grid.partnersOf(b).size(), 1u);
  grid.destroyProxy(a, nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 1);

  // Its slot serves the next proxy, which starts with no partners and finds
  // its neighbours although they never move.
  btBroadphaseProxy* e = grid.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr);
  // The same address comes back, so anything the slot still remembered of a would now belong to e.
  EXPECT_EQ(e, a);
  EXPECT_TRUE(grid.partnersOf(e).empty());
  grid.calculateOverlappingPairs(nullptr);
  // e takes a's old place and pairs with b and c, and the pair of b and c was there all along.
  EXPECT_EQ(cache.getNumOverlappingPairs(), 3);
  EXPECT_EQ(grid.partnersOf(c).size(), 2u);
  grid.destroyProxy(e, nullptr);
  grid.destroyProxy(b, nullptr);
  grid.destroyProxy(c, nullptr);
  EXPECT_EQ(cache.getNumOverlappingPairs(), 0);
  EXPECT_EQ(grid.proxyCount(), 0);
}

TEST(GridBroadphase, ABoxFlungAboutLeavesNoTrailOfCells) {
  GridBroadphase grid;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> where(-1e6f, 1e6f);
  btBroadphaseProxy* fly = grid.createProxy(btVector3(0, 0, 0), btVector3(0.5f, 0.5f, 0.5f), 0, nullptr, -1, -1, nullptr);
  btBroadphaseProxy* giant =
      grid.createProxy(btVector3(-1e5f, -1, -1e5f), btVector3(1e5f, 0, 1e5f), 0, nullptr, -1, -1, nullptr);
  for (int step = 0; step < 5000; ++step) {
    btVector3 c(where(rng), where(rng), where(rng));
    grid.setAabb(fly, c, c + btVector3(0.5f, 0.5f, 0.5f), nullptr);
    grid.setAabb(giant, c - btVector3(1e5f, 1, 1e5f), c + btVector3(1e5f, 0, 1e5f), nullptr);
    grid.calculateOverlappingPairs(nullptr);
  }
  EXPECT_EQ(grid.bigCount(), 1);
  // fly comes to rest in 5000 places spread over 2000 km, so keeping the cells it has left would
  // soon pass this bound.
  EXPECT_LE(grid.cellCount(), 1024);
}

// A query callback that records what it is shown.
struct Seen final : btBroadphaseRayCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    EXPECT_TRUE(uids.insert(proxy->getUid()).second) << "shown twice";
    return true;
  }
  // Fills in what rayTest reads from the callback. m_lambda_max is the ray's length, as dir has
  // length 1: from (0, 0, -2) to (0, 0, 1) gives dir (0, 0, 1) and 3. A zero component gets
  // BT_LARGE_FLOAT in place of a division by zero. from and to must differ.
  void Aim(const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int k = 0; k < 3; ++k) m_rayDirectionInverse[k] = dir[k] == 0 ? BT_LARGE_FLOAT : 1 / dir[k];
    m_rayDirectionInverse[3] = 0;
    for (int k = 0; k < 3; ++k) m_signs[k] = m_rayDirectionInverse[k] < 0;
    m_lambda_max = dir.dot(to - from);
  }
  std::set<int> uids;
};

TEST(GridBroadphase, QueriesShowExactlyTheBoxesBulletsTreeShows) {
  // The tree takes boxes as given when they are created, so it is the
  // reference for what a ray or a box query should see.
  btDbvtBroadphase tree;
  GridBroadphase grid;
  std::mt19937 rng(5);
  auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::map<int, int> gridToTree;
  std::vector<btBroadphaseProxy*> treeProxies;
  for (int i = 0; i < 600; ++i) {
    btVector3 c(u(-4, 4), u(0, 8), u(-0.1f, 0.1f)), h(u(0.05f, 0.1f), u(0.05f, 0.1f), u(0.05f, 0.1f));
    if (i % 100 == 0) h = btVector3(u(2, 6), 0.1f, 0.5f);  // a board: on the big list
    auto* g = grid.createProxy(c - h, c + h, 0, nullptr, -1, -1, nullptr);
    auto* t = tree.createProxy(c - h, c + h, 0, nullptr, -1, -1, nullptr);
    // The two broadphases number their proxies independently, so results are compared through this
    // map.
    gridToTree[g->getUid()] = t->getUid();
    treeProxies.push_back(t);
  }
  grid.calculateOverlappingPairs(nullptr);
  // Without a box on the big list, the queries below would leave that part untested.
  ASSERT_GT(grid.bigCount(), 0);
  auto mapped = [&](const std::set<int>& s) {
    std::set<int> out;
    for (int uid : s) out.insert(gridToTree.at(uid));
    return out;
  };
  for (int q = 0; q < 200; ++q) {
    btVector3 c(u(-5, 5), u(-1, 9), u(-0.3f, 0.3f));
    // Every 20th box query is 10 to 100 wide; the others are at most 1.2.
    btScalar r = q % 20 == 0 ? u(5, 50) : u(0, 0.6f);
    Seen gs, ts;
    grid.aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), gs);
    tree.aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), ts);
    EXPECT_EQ(mapped(gs.uids), ts.uids) << "box query " << q;

    btVector3 from(u(-5, 5), u(-1, 9), -2), to(u(-5, 5), u(-1, 9), u(-0.5f, 2));
    if (q % 10 == 0) to = from + btVector3(3, 0, 0);  // along an axis
    // Every third ray is swept with a box of this half size; a zero size makes it a plain ray.
    btVector3 grow = q % 3 == 0 ? btVector3(0.1f, 0.2f, 0.05f) : btVector3(0, 0, 0);
    Seen gr, tr;
    gr.Aim(from, to);
    tr.Aim(from, to);
    grid.rayTest(from, to, gr, -grow, grow);
    tree.rayTest(from, to, tr, -grow, grow);
    EXPECT_EQ(mapped(gr.uids), tr.uids) << "ray " << q;
  }
  for (btBroadphaseProxy* t : treeProxies) tree.destroyProxy(t, nullptr);
}

TEST(GridBroadphase, ARayCallbackThatShortensTheRaySeesNothingBeyondItsNewEnd) {
  GridBroadphase grid;
  std::vector<btBroadphaseProxy*> row;
  for (int i = 0; i < 20; ++i) {
    btVector3 c(0.5f * static_cast<float>(i), 0, 0);
    row.push_back(grid.createProxy(c - btVector3(0.1f, 0.1f, 0.1f), c + btVector3(0.1f, 0.1f, 0.1f), 0, nullptr, -1,
                                   -1, nullptr));
  }
  // It cuts the ray at the near face of the first box beyond x = 2.
  struct Stopper final : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      const btScalar entry = proxy->m_aabbMin.x() + 1;  // the ray starts at x = -1
      // With direction +x and a start at -1, a box's near face lies at its x plus 1 along the ray.
      // Once the ray has been cut, a box starting at or beyond the new end must not be shown.
      EXPECT_LT(entry, m_lambda_max);
      ++seen;
      if (proxy->m_aabbMin.x() > 2) m_lambda_max = std::min(m_lambda_max, entry);
      return true;
    }
    int seen = 0;
  } cb;
  cb.m_rayDirectionInverse = btVector3(1, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  cb.m_signs[0] = cb.m_signs[1] = cb.m_signs[2] = 0;
  cb.m_lambda_max = 100;
  grid.rayTest(btVector3(-1, 0, 0), btVector3(99, 0, 0), cb);
  // The near faces lie at -0.1, 0.4, 0.9, 1.4, 1.9 and 2.4. The ray is never cut shorter than 3.4,
  // the entry of the sixth box, so at least these six are seen. The upper bound is loose because
  // boxes may be shown out of order.
  EXPECT_GE(cb.seen, 6);
  EXPECT_LT(cb.seen, 20);
}

}  // namespace
