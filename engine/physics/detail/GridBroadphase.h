#pragma once
// A uniform hash-grid broadphase for scenes of many small boxes.
//
// Bullet's tree broadphase re-finds every existing pair each step (a deferred
// tree-against-tree pass with a filter call and a hash lookup per pair) and
// takes a falling cube out of its leaf and back in on every step. Here each
// box keeps the list of its pairs, and a pass looks only at the boxes that
// moved since the last one: it scans the grid cells each covers, adds the
// boxes it meets that are not partners yet and drops the partners it no
// longer meets. Pairs between two boxes that did not move are never looked
// at.
//
// Boxes that stand still are filed in their cells with a copy of the box, so
// a scan reads a cell front to back. A box that moves leaves them; the
// moving ones are laid out cell by cell afresh for each pass (a falling cube
// changes cells nearly every step, so filing it in and out would cost more),
// and one that has stood still for a pass joins the still ones again. A pair
// seen from several cells is taken in the one holding the corner where the
// two boxes' overlap begins.
//
// Boxes covering too many cells (a floor, a tray spanning the wall, a huge
// trigger), infinite ones and ones beyond the grid's reach are kept in a
// separate list, tested against every moving box; a moving one is tested
// against everything. A box with a NaN in it, or inverted, overlaps nothing.
//
// The pair lists follow the pair cache itself: the broadphase hooks into the
// cache's ghost-pair callback (ahead of whatever callback the cache had,
// which still gets every call), so a pair removed from outside (a new layer
// matrix, an object leaving with its pairs) leaves the lists too, and a pair
// the cache's filter rejects is simply not in them.
//
// Deterministic: the same calls in the same order give the same pairs in the
// same order; nothing iterates by address.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace engine::physics_detail {

class GridBroadphase final : public btBroadphaseInterface {
 public:
  // A null cache makes the broadphase own a plain hashed one. `cellSize`
  // holds the cell's edges; an axis given 0 is not divided at all (one
  // layer of cells). A box spanning more than `maxCells` cells goes on the
  // big list.
  explicit GridBroadphase(btHashedOverlappingPairCache* cache = nullptr,
                          const btVector3& cellSize = btVector3(0.25, 0.25, 0.25), int maxCells = 64);
  ~GridBroadphase() override;
  GridBroadphase(const GridBroadphase&) = delete;
  GridBroadphase& operator=(const GridBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  // Every box the ray meets within the callback's m_lambda_max (read again
  // before each box, so a callback that shortens it prunes the rest), each
  // box first widened for a swept shape as Bullet's tree does: its lower
  // corner lowered by aabbMax, its upper one raised by -aabbMin.
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  // Every box overlapping the given one (touching counts), each once.
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return cache_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return cache_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  // Starts over with fresh ids and storage, only when no proxy is left.
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override;

  // For tests and benchmarks.
  int proxyCount() const { return alive_; }
  int bigCount() const { return static_cast<int>(bigs_.size()); }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  // The proxies the cache pairs this one with, in the order they joined.
  std::vector<const btBroadphaseProxy*> partnersOf(const btBroadphaseProxy* proxy) const;

 private:
  // Cell coordinates are clamped to 21 bits each so that a cell packs into
  // one 64-bit key. Clamping is monotone, so boxes that overlap still share
  // a cell; far out the cells are merely coarse.
  static constexpr int32_t kReach = (1 << 20) - 1;

  struct Proxy : btBroadphaseProxy {
    uint32_t index = 0;
  };
  // Padded to four lanes so that one overlap test is two vector compares.
  struct alignas(16) Box {
    btScalar lo[4], hi[4];
    static Box Of(const btVector3& a, const btVector3& b) {
      return {{a.x(), a.y(), a.z(), 0}, {b.x(), b.y(), b.z(), 0}};
    }
    btVector3 Lo() const { return {lo[0], lo[1], lo[2]}; }
    btVector3 Hi() const { return {hi[0], hi[1], hi[2]}; }
  };
  enum class Place : uint8_t { Cells, Big, Nowhere };
  struct Meta {
    int32_t lo[3] = {0, 0, 0}, hi[3] = {-1, -1, -1};  // cell range while filed in cells
    uint32_t bigPos = 0;                              // position on the big list
    Place place = Place::Nowhere;
    bool alive = false;
    bool moved = false;    // set since the last pass
    bool resting = false;  // filed in the cells of the boxes that stand still
    std::vector<uint32_t> partners;
  };
  // One cell: the still proxies filed in it, each with a copy of its box,
  // so that a scan reads the cell front to back instead of chasing every
  // proxy; and the boxes that moved, laid out afresh for each pass as a run
  // of `movingIds_`/`movingBoxes_`, valid while `tag` is the pass's.
  struct Cell {
    std::vector<uint32_t> ids;
    std::vector<Box> boxes;
    uint64_t key = 0;
    uint32_t tag = 0;
    uint32_t start = 0;
    uint32_t count = 0;
  };
  struct Slot {
    uint64_t key;
    uint32_t cell;
  };

  // Keeps the pair lists in step with the cache, then passes the call on.
  class Hook final : public btOverlappingPairCallback {
   public:
    explicit Hook(GridBroadphase& owner) : owner_(owner) {}
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    btOverlappingPairCallback* next = nullptr;

   private:
    GridBroadphase& owner_;
  };

  static uint32_t IndexOf(const btBroadphaseProxy* p) { return static_cast<const Proxy*>(p)->index; }
  // Touching counts; a NaN fails every compare, so such a box meets nothing.
  static bool Overlap(const Box& a, const Box& b) {
#if defined(__SSE__) && !defined(BT_USE_DOUBLE_PRECISION)
    const __m128 ok = _mm_and_ps(_mm_cmple_ps(_mm_load_ps(a.lo), _mm_load_ps(b.hi)),
                                 _mm_cmpge_ps(_mm_load_ps(a.hi), _mm_load_ps(b.lo)));
    return (_mm_movemask_ps(ok) & 7) == 7;
#else
    return (a.lo[0] <= b.hi[0]) & (a.hi[0] >= b.lo[0]) & (a.lo[1] <= b.hi[1]) & (a.hi[1] >= b.lo[1]) &
           (a.lo[2] <= b.hi[2]) & (a.hi[2] >= b.lo[2]);
#endif
  }

  void Hooked();
  void Link(uint32_t a, uint32_t b);
  void Unlink(uint32_t a, uint32_t b);
  int32_t CellCoord(btScalar v, int axis) const {
    return static_cast<int32_t>(std::clamp(std::floor(v * inv_[axis]), btScalar(-kReach), btScalar(kReach)));
  }
  // Where a box belongs: its cell range, the big list, or nowhere.
  Place Classify(const Box& b, int32_t lo[3], int32_t hi[3], uint64_t limit) const;
  void FileAs(uint32_t i, Place place, const int32_t lo[3], const int32_t hi[3]);
  void Unfile(uint32_t i);
  void AddToCell(int32_t x, int32_t y, int32_t z, uint32_t i);
  void RemoveFromCell(int32_t x, int32_t y, int32_t z, uint32_t i);
  void Rest(uint32_t i);
  // Rewrites the copies of a still box's box in the cells it is filed in.
  void Refile(uint32_t i);
  void Wake(uint32_t i);
  void MarkMoved(uint32_t i);
  void FileMoving();
  static size_t CellsOf(const Meta& m) {
    return static_cast<size_t>(m.hi[0] - m.lo[0] + 1) * static_cast<size_t>(m.hi[1] - m.lo[1] + 1) *
           static_cast<size_t>(m.hi[2] - m.lo[2] + 1);
  }
  // Two overlapping boxes filed in cells share several cells; the pair
  // belongs to the one holding the corner where their overlap begins: on
  // each axis the later of the two boxes' first cells. Cell (x, y, z) is
  // in a's range and holds b.
  bool Owns(int32_t x, int32_t y, int32_t z, const Meta& a, const Box& b) const {
    return (x == a.lo[0] || x == CellCoord(b.lo[0], 0)) && (y == a.lo[1] || y == CellCoord(b.lo[1], 1)) &&
           (z == a.lo[2] || z == CellCoord(b.lo[2], 2));
  }
  void Collide(uint32_t i, btDispatcher* dispatcher);

  // The cell table: open addressing on packed cell coordinates.
  static uint64_t Key(int32_t x, int32_t y, int32_t z);
  Cell* FindCell(uint64_t key);
  Cell& CellFor(uint64_t key);
  // Grows the table for `extra` more cells if need be, dropping empty ones.
  void Rehash(size_t capacity, size_t extra = 0);

  btHashedOverlappingPairCache* cache_;
  std::unique_ptr<btHashedOverlappingPairCache> ownCache_;
  Hook hook_{*this};
  btScalar inv_[3];
  uint64_t maxCells_;

  std::deque<Proxy> proxies_;  // stable addresses: Bullet holds these
  std::vector<Box> boxes_;     // the same boxes as the proxies', packed for scanning
  std::vector<Meta> meta_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> bigs_;
  std::vector<uint32_t> moved_;
  std::vector<uint32_t> lastMoved_;
  std::vector<uint32_t> scratch_;
  std::vector<uint8_t> seen_;
  // Which partner of the box being collided a proxy is: its position in the
  // box's list, valid while its stamp is the collision's.
  std::vector<uint32_t> stamp_;
  std::vector<uint32_t> partnerAt_;
  uint32_t collision_ = 0;
  int nextUid_ = 0;
  int alive_ = 0;

  static constexpr uint64_t kEmpty = ~uint64_t(0);
  std::vector<Slot> table_;
  int shift_ = 54;
  std::vector<Cell> cells_;
  std::vector<Cell> spareCells_;

  uint32_t movingTag_ = 0;
  std::vector<uint32_t> movingCellOf_;  // per entry while filing
  std::vector<uint32_t> movingUsed_;    // cells with moving boxes, first met first
  std::vector<uint32_t> movingIds_;
  std::vector<Box> movingBoxes_;
};

}  // namespace engine::physics_detail
