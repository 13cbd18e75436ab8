#include "engine/physics/detail/GridBroadphase.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine::physics_detail {

namespace {

constexpr uint64_t kBias = uint64_t(1) << 20;

// Bullet gives no getter for the cache's ghost-pair callback; a pointer to
// the protected member, formed through a derived class, reads it.
struct GhostOf : btHashedOverlappingPairCache {
  static btOverlappingPairCallback* Get(const btHashedOverlappingPairCache& c) {
    return c.*(&GhostOf::m_ghostPairCallback);
  }
};

// Public in the base class only.
void SetGhost(btOverlappingPairCache& cache, btOverlappingPairCallback* callback) {
  cache.setInternalGhostPairCallback(callback);
}

void EraseValue(std::vector<uint32_t>& v, uint32_t x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

inline size_t Hash(uint64_t key, int shift) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift); }

}  // namespace

GridBroadphase::GridBroadphase(btHashedOverlappingPairCache* cache, const btVector3& cellSize, int maxCells)
    : cache_(cache), maxCells_(static_cast<uint64_t>(std::max(1, maxCells))) {
  for (int k = 0; k < 3; ++k) inv_[k] = cellSize[k] > 0 ? btScalar(1) / cellSize[k] : btScalar(0);
  if (!cache_) {
    ownCache_ = std::make_unique<btHashedOverlappingPairCache>();
    cache_ = ownCache_.get();
  }
  Hooked();
  Rehash(1024);
}

GridBroadphase::~GridBroadphase() {
  if (GhostOf::Get(*cache_) == &hook_) SetGhost(*cache_, hook_.next);
}

void GridBroadphase::Hooked() {
  // Whoever set a ghost callback after us (Bullet's ghost objects do) goes
  // behind us in the chain.
  btOverlappingPairCallback* current = GhostOf::Get(*cache_);
  if (current == &hook_) return;
  hook_.next = current;
  SetGhost(*cache_, &hook_);
}

btBroadphasePair* GridBroadphase::Hook::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  owner_.Link(IndexOf(a), IndexOf(b));
  return next ? next->addOverlappingPair(a, b) : nullptr;
}

void* GridBroadphase::Hook::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                                  btDispatcher* dispatcher) {
  owner_.Unlink(IndexOf(a), IndexOf(b));
  return next ? next->removeOverlappingPair(a, b, dispatcher) : nullptr;
}

void GridBroadphase::Hook::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                                 btDispatcher* dispatcher) {
  // The cache removes such pairs one by one through removeOverlappingPair.
  if (next) next->removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

void GridBroadphase::Link(uint32_t a, uint32_t b) {
  meta_[a].partners.push_back(b);
  meta_[b].partners.push_back(a);
}

void GridBroadphase::Unlink(uint32_t a, uint32_t b) {
  EraseValue(meta_[a].partners, b);
  EraseValue(meta_[b].partners, a);
}

// ------------------------------------------------------------ proxies

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                               int collisionFilterGroup, int collisionFilterMask, btDispatcher*) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<uint32_t>(meta_.size());
    proxies_.emplace_back();
    boxes_.emplace_back();
    meta_.emplace_back();
    stamp_.push_back(0);
    partnerAt_.push_back(0);
  }
  Proxy& p = proxies_[i];
  p.m_clientObject = userPtr;
  p.m_collisionFilterGroup = collisionFilterGroup;
  p.m_collisionFilterMask = collisionFilterMask;
  p.m_aabbMin = aabbMin;
  p.m_aabbMax = aabbMax;
  p.m_uniqueId = ++nextUid_;
  p.index = i;
  boxes_[i] = Box::Of(aabbMin, aabbMax);
  meta_[i].alive = true;
  meta_[i].place = Place::Nowhere;
  ++alive_;
  int32_t lo[3], hi[3];
  Place place = Classify(boxes_[i], lo, hi, maxCells_);
  FileAs(i, place, lo, hi);
  // A collider enabled again next to moving bodies must find them even if
  // it never moves itself.
  MarkMoved(i);
  return &p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  const uint32_t i = IndexOf(proxy);
  Meta& m = meta_[i];
  if (!m.alive) return;
  cache_->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  // A cache that dropped pairs without a word to its ghost callback leaves
  // them in the lists; they go here so no list points at a freed slot.
  for (uint32_t q : m.partners) EraseValue(meta_[q].partners, i);
  m.partners.clear();
  Unfile(i);
  m.alive = false;
  proxies_[i].m_clientObject = nullptr;
  free_.push_back(i);
  --alive_;
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
  const uint32_t i = IndexOf(proxy);
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  boxes_[i] = Box::Of(aabbMin, aabbMax);
  Meta& m = meta_[i];
  int32_t lo[3], hi[3];
  Place place = Classify(boxes_[i], lo, hi, maxCells_);
  // A box that moves to other cells leaves the cells of the still ones
  // until it has stood still for a pass; until then it is filed afresh each
  // pass. One that stays in its cells (a cube of a pile settling, rocking
  // in place) stays filed there with its box rewritten, and only has its
  // pairs looked at again.
  const bool sameCells = place == Place::Cells && m.place == Place::Cells && std::equal(lo, lo + 3, m.lo) &&
                         std::equal(hi, hi + 3, m.hi);
  if (sameCells && m.resting) {
    Refile(i);
    MarkMoved(i);
    return;
  }
  Wake(i);
  if (place != m.place) {
    Unfile(i);
    FileAs(i, place, lo, hi);
  } else if (place == Place::Cells) {
    std::copy(lo, lo + 3, m.lo);
    std::copy(hi, hi + 3, m.hi);
  }
  MarkMoved(i);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

std::vector<const btBroadphaseProxy*> GridBroadphase::partnersOf(const btBroadphaseProxy* proxy) const {
  std::vector<const btBroadphaseProxy*> out;
  for (uint32_t q : meta_[IndexOf(proxy)].partners) out.push_back(&proxies_[q]);
  return out;
}

void GridBroadphase::MarkMoved(uint32_t i) {
  // The flag survives the slot being freed and reused before the next pass,
  // so a slot is on the list once.
  if (meta_[i].moved) return;
  meta_[i].moved = true;
  moved_.push_back(i);
}

// ------------------------------------------------------------ filing

GridBroadphase::Place GridBroadphase::Classify(const Box& b, int32_t lo[3], int32_t hi[3], uint64_t limit) const {
  for (int k = 0; k < 3; ++k)
    if (!(b.lo[k] <= b.hi[k])) return Place::Nowhere;  // NaN or inverted: overlaps nothing
  uint64_t count = 1;
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(b.lo[k]) || !std::isfinite(b.hi[k])) return Place::Big;
    lo[k] = CellCoord(b.lo[k], k);
    hi[k] = CellCoord(b.hi[k], k);
    count *= static_cast<uint64_t>(hi[k] - lo[k] + 1);
    if (count > limit) return Place::Big;
  }
  return Place::Cells;
}

void GridBroadphase::FileAs(uint32_t i, Place place, const int32_t lo[3], const int32_t hi[3]) {
  Meta& m = meta_[i];
  m.place = place;
  if (place == Place::Big) {
    m.bigPos = static_cast<uint32_t>(bigs_.size());
    bigs_.push_back(i);
  } else if (place == Place::Cells) {
    std::copy(lo, lo + 3, m.lo);
    std::copy(hi, hi + 3, m.hi);
  }
}

void GridBroadphase::Unfile(uint32_t i) {
  Meta& m = meta_[i];
  if (m.place == Place::Big) {
    uint32_t last = bigs_.back();
    bigs_[m.bigPos] = last;
    meta_[last].bigPos = m.bigPos;
    bigs_.pop_back();
  }
  Wake(i);
  m.place = Place::Nowhere;
}

void GridBroadphase::Rest(uint32_t i) {
  Meta& m = meta_[i];
  if (m.resting || m.place != Place::Cells) return;
  for (int32_t x = m.lo[0]; x <= m.hi[0]; ++x)
    for (int32_t y = m.lo[1]; y <= m.hi[1]; ++y)
      for (int32_t z = m.lo[2]; z <= m.hi[2]; ++z) AddToCell(x, y, z, i);
  m.resting = true;
}

void GridBroadphase::Wake(uint32_t i) {
  Meta& m = meta_[i];
  if (!m.resting) return;
  for (int32_t x = m.lo[0]; x <= m.hi[0]; ++x)
    for (int32_t y = m.lo[1]; y <= m.hi[1]; ++y)
      for (int32_t z = m.lo[2]; z <= m.hi[2]; ++z) RemoveFromCell(x, y, z, i);
  m.resting = false;
}

void GridBroadphase::Refile(uint32_t i) {
  const Meta& m = meta_[i];
  for (int32_t x = m.lo[0]; x <= m.hi[0]; ++x)
    for (int32_t y = m.lo[1]; y <= m.hi[1]; ++y)
      for (int32_t z = m.lo[2]; z <= m.hi[2]; ++z) {
        Cell* c = FindCell(Key(x, y, z));
        if (!c) continue;
        auto it = std::find(c->ids.begin(), c->ids.end(), i);
        if (it != c->ids.end()) c->boxes[static_cast<size_t>(it - c->ids.begin())] = boxes_[i];
      }
}

void GridBroadphase::AddToCell(int32_t x, int32_t y, int32_t z, uint32_t i) {
  Cell& c = CellFor(Key(x, y, z));
  c.ids.push_back(i);
  c.boxes.push_back(boxes_[i]);
}

void GridBroadphase::RemoveFromCell(int32_t x, int32_t y, int32_t z, uint32_t i) {
  Cell* c = FindCell(Key(x, y, z));
  if (!c) return;
  auto it = std::find(c->ids.begin(), c->ids.end(), i);
  if (it == c->ids.end()) return;
  const size_t k = static_cast<size_t>(it - c->ids.begin());
  c->ids[k] = c->ids.back();
  c->boxes[k] = c->boxes.back();
  c->ids.pop_back();
  c->boxes.pop_back();
}

uint64_t GridBroadphase::Key(int32_t x, int32_t y, int32_t z) {
  return ((static_cast<uint64_t>(x) + kBias) << 42) | ((static_cast<uint64_t>(y) + kBias) << 21) |
         (static_cast<uint64_t>(z) + kBias);
}


GridBroadphase::Cell* GridBroadphase::FindCell(uint64_t key) {
  const size_t mask = table_.size() - 1;
  for (size_t s = Hash(key, shift_);; s = (s + 1) & mask) {
    if (table_[s].key == key) return &cells_[table_[s].cell];
    if (table_[s].key == kEmpty) return nullptr;
  }
}

GridBroadphase::Cell& GridBroadphase::CellFor(uint64_t key) {
  const size_t mask = table_.size() - 1;
  size_t s = Hash(key, shift_);
  for (;; s = (s + 1) & mask) {
    if (table_[s].key == key) return cells_[table_[s].cell];
    if (table_[s].key == kEmpty) break;
  }
  if ((cells_.size() + 1) * 2 > table_.size()) {
    Rehash(table_.size());
    return CellFor(key);
  }
  table_[s] = {key, static_cast<uint32_t>(cells_.size())};
  if (!spareCells_.empty()) {
    cells_.push_back(std::move(spareCells_.back()));
    spareCells_.pop_back();
  } else {
    cells_.emplace_back();
  }
  Cell& c = cells_.back();
  c.key = key;
  c.tag = 0;
  return c;
}

void GridBroadphase::Rehash(size_t capacity, size_t extra) {
  // Empty cells are dropped here (their storage kept for new ones), so a
  // body flung across the world leaves no trail of dead cells behind.
  size_t used = 0;
  for (const Cell& c : cells_) used += c.ids.empty() ? 0 : 1;
  while ((used + extra + 1) * 4 > capacity) capacity *= 2;
  std::vector<Slot> old = std::exchange(table_, std::vector<Slot>(capacity, Slot{kEmpty, 0}));
  std::vector<Cell> oldCells = std::exchange(cells_, {});
  cells_.reserve(used + extra + 1);
  int bits = 0;
  while ((size_t(1) << bits) < capacity) ++bits;
  shift_ = 64 - bits;
  const size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    if (slot.key == kEmpty) continue;
    Cell& c = oldCells[slot.cell];
    if (c.ids.empty()) {
      spareCells_.push_back(std::move(c));
      continue;
    }
    size_t s = Hash(slot.key, shift_);
    while (table_[s].key != kEmpty) s = (s + 1) & mask;
    table_[s] = {slot.key, static_cast<uint32_t>(cells_.size())};
    cells_.push_back(std::move(c));
  }
}

// ------------------------------------------------------------ pairs

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  Hooked();
  for (uint32_t i : lastMoved_)
    if (meta_[i].alive && !meta_[i].moved) Rest(i);
  lastMoved_.clear();
  FileMoving();
  // Cell by cell, each box in the cell where it starts: neighbours one
  // after the other read the same cells, which are then still in cache.
  for (uint32_t at : movingUsed_) {
    const Cell& c = cells_[at];
    for (uint32_t k = c.start, end = c.start + c.count; k < end; ++k) {
      const uint32_t i = movingIds_[k];
      const Meta& m = meta_[i];
      if (Key(m.lo[0], m.lo[1], m.lo[2]) == c.key) Collide(i, dispatcher);
    }
  }
  // Moved boxes still filed with the still ones, and boxes off the grid.
  for (uint32_t i : moved_)
    if (meta_[i].alive && (meta_[i].place != Place::Cells || meta_[i].resting)) Collide(i, dispatcher);
  for (uint32_t i : moved_) meta_[i].moved = false;
  lastMoved_.swap(moved_);
}

void GridBroadphase::FileMoving() {
  if (++movingTag_ == 0) {
    for (Cell& c : cells_) c.tag = 0;
    movingTag_ = 1;
  }
  size_t entries = 0;
  for (uint32_t i : moved_) {
    const Meta& m = meta_[i];
    if (m.alive && m.place == Place::Cells && !m.resting) entries += CellsOf(m);
  }
  // Room for every cell they may add, so the table does not move the cells
  // while this runs.
  if ((cells_.size() + entries + 1) * 2 > table_.size()) Rehash(table_.size(), entries);
  // Counted first, then laid out cell by cell, so that a scan reads each
  // cell's moving boxes front to back.
  movingCellOf_.clear();
  movingUsed_.clear();
  for (uint32_t i : moved_) {
    const Meta& m = meta_[i];
    if (!m.alive || m.place != Place::Cells || m.resting) continue;
    for (int32_t x = m.lo[0]; x <= m.hi[0]; ++x)
      for (int32_t y = m.lo[1]; y <= m.hi[1]; ++y)
        for (int32_t z = m.lo[2]; z <= m.hi[2]; ++z) {
          Cell& c = CellFor(Key(x, y, z));
          const auto at = static_cast<uint32_t>(&c - cells_.data());
          if (c.tag != movingTag_) {
            c.tag = movingTag_;
            c.count = 0;
            movingUsed_.push_back(at);
          }
          ++c.count;
          movingCellOf_.push_back(at);
        }
  }
  uint32_t start = 0;
  for (uint32_t at : movingUsed_) {
    Cell& c = cells_[at];
    c.start = start;
    start += c.count;
    c.count = 0;
  }
  movingIds_.resize(start);
  movingBoxes_.resize(start);
  size_t e = 0;
  for (uint32_t i : moved_) {
    const Meta& m = meta_[i];
    if (!m.alive || m.place != Place::Cells || m.resting) continue;
    for (size_t k = 0, n = CellsOf(m); k < n; ++k) {
      Cell& c = cells_[movingCellOf_[e++]];
      const uint32_t at = c.start + c.count++;
      movingIds_[at] = i;
      movingBoxes_[at] = boxes_[i];
    }
  }
}

void GridBroadphase::Collide(uint32_t i, btDispatcher* dispatcher) {
  const Box box = boxes_[i];
  Proxy& p = proxies_[i];
  Meta& m = meta_[i];
  // Every partner it still overlaps is met again below; the ones that are
  // not have been left and go at the end. Pairs added on the way join the
  // list behind the ones known at the start.
  const size_t known = m.partners.size();
  seen_.assign(known, 0);
  // Each partner is stamped with this collision and its place in the list,
  // so that finding whether a box met is a partner takes one look.
  if (++collision_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    collision_ = 1;
  }
  for (size_t k = 0; k < known; ++k) {
    stamp_[m.partners[k]] = collision_;
    partnerAt_[m.partners[k]] = static_cast<uint32_t>(k);
  }
  auto meet = [&](uint32_t q) {
    if (stamp_[q] == collision_) {
      seen_[partnerAt_[q]] = 1;
      return;
    }
    // The cache's filter decides; a pair it refuses is not a partner. A
    // pair with a box that moved too may have been made from the other
    // side already, in which case the cache hands back the one it has.
    cache_->addOverlappingPair(&p, &proxies_[q]);
  };
  if (m.place == Place::Cells) {
    for (int32_t x = m.lo[0]; x <= m.hi[0]; ++x)
      for (int32_t y = m.lo[1]; y <= m.hi[1]; ++y)
        for (int32_t z = m.lo[2]; z <= m.hi[2]; ++z) {
          const Cell* c = FindCell(Key(x, y, z));
          if (!c) continue;
          const Box* boxes = c->boxes.data();
          const uint32_t* still = c->ids.data();
          for (size_t k = 0, n = c->ids.size(); k < n; ++k)
            if (Overlap(box, boxes[k]) && still[k] != i && Owns(x, y, z, m, boxes[k])) meet(still[k]);
          if (c->tag != movingTag_) continue;
          boxes = movingBoxes_.data() + c->start;
          const uint32_t* ids = movingIds_.data() + c->start;
          for (size_t k = 0; k < c->count; ++k)
            if (Overlap(box, boxes[k]) && ids[k] != i && Owns(x, y, z, m, boxes[k])) meet(ids[k]);
        }
    for (uint32_t q : bigs_)
      if (Overlap(box, boxes_[q])) meet(q);
  } else if (m.place == Place::Big) {
    for (uint32_t q = 0; q < meta_.size(); ++q)
      if (q != i && meta_[q].place != Place::Nowhere && Overlap(box, boxes_[q])) meet(q);
  }
  scratch_.clear();
  for (size_t k = 0; k < known; ++k)
    if (!seen_[k]) scratch_.push_back(m.partners[k]);
  for (uint32_t q : scratch_) cache_->removeOverlappingPair(&p, &proxies_[q], dispatcher);
}

// ------------------------------------------------------------ queries

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  // Rare here (an overlap query now and then): one pass over the packed
  // boxes, which also sees the moving ones wherever they stand.
  const Box query = Box::Of(aabbMin, aabbMax);
  for (uint32_t q = 0; q < meta_.size(); ++q)
    if (meta_[q].place != Place::Nowhere && Overlap(query, boxes_[q])) callback.process(&proxies_[q]);
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3&, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
  // One ray per tap in this game: a pass over the packed boxes is cheap.
  btVector3 bounds[2];
  for (uint32_t q = 0; q < meta_.size(); ++q) {
    if (meta_[q].place == Place::Nowhere) continue;
    bounds[0] = boxes_[q].Lo() - aabbMax;
    bounds[1] = boxes_[q].Hi() - aabbMin;
    btScalar tmin;
    if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0,
                   rayCallback.m_lambda_max))
      rayCallback.process(&proxies_[q]);
  }
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  for (uint32_t q = 0; q < meta_.size(); ++q) {
    if (meta_[q].place == Place::Nowhere) continue;
    if (!any) {
      aabbMin = boxes_[q].Lo();
      aabbMax = boxes_[q].Hi();
      any = true;
    } else {
      aabbMin.setMin(boxes_[q].Lo());
      aabbMax.setMax(boxes_[q].Hi());
    }
  }
  if (!any) aabbMin = aabbMax = btVector3(0, 0, 0);
}

void GridBroadphase::resetPool(btDispatcher*) {
  if (alive_ != 0) return;
  proxies_.clear();
  boxes_.clear();
  meta_.clear();
  stamp_.clear();
  partnerAt_.clear();
  collision_ = 0;
  free_.clear();
  bigs_.clear();
  moved_.clear();
  lastMoved_.clear();
  movingIds_.clear();
  movingBoxes_.clear();
  cells_.clear();
  spareCells_.clear();
  table_.clear();
  Rehash(1024);
  nextUid_ = 0;
}

void GridBroadphase::printStats() {
  std::printf("grid broadphase: %d proxies (%d big), %d cells, %d pairs\n", alive_, bigCount(), cellCount(),
              cache_->getNumOverlappingPairs());
}

}  // namespace engine::physics_detail
