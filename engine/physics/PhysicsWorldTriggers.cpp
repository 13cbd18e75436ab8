// Trigger tracking: which trigger volumes touch which colliders, and the
// enter/stay/exit callbacks. Candidates come from the broadphase pairs of
// the trigger colliders only, so the wall's thousands of cubes cost nothing
// unless a trigger is near them.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Overlap.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using physics_detail::BodyInfo;
using physics_detail::InfoOf;
using physics_detail::WorldShape;

namespace {

bool Gone(const Collider& c) { return c.IsDestroyPending() || c.gameObject().IsDestroyPending(); }

bool Before(const PhysicsWorld::Impl::Contact& x, const PhysicsWorld::Impl::Contact& y) {
  uint64_t xa = x.a->state().info.seq, ya = y.a->state().info.seq;
  if (xa != ya) return xa < ya;
  return x.b->state().info.seq < y.b->state().info.seq;
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
  Impl& w = *impl_;
  w.found.clear();
  WorldShape ts, os;
  for (Collider* t : w.triggers) {
    auto& tcs = t->state();
    if (!tcs.inBullet || Gone(*t) || !physics_detail::DescribeShape(*tcs.body, ts)) continue;
    for (btBroadphaseProxy* p : tcs.info.partners) {
      const BodyInfo* oi = InfoOf(p);
      Collider* o = oi->collider;
      if (!o || (oi->trigger && oi->seq < tcs.info.seq) || Gone(*o)) continue;
      const auto* ob = static_cast<const btCollisionObject*>(p->m_clientObject);
      if (!physics_detail::DescribeShape(*ob, os) || !physics_detail::Overlaps(ts, os)) continue;
      if (tcs.info.seq < oi->seq) w.found.push_back({t, o});
      else w.found.push_back({o, t});
    }
  }
  std::sort(w.found.begin(), w.found.end(), Before);

  using Ev = Impl::Ev;
  w.events.clear();
  for (auto& e : w.pendingExits) w.events.push_back(std::move(e));
  w.pendingExits.clear();
  std::vector<Impl::Event> stays;
  size_t i = 0, j = 0;
  const auto& old = w.contacts;
  const auto& now = w.found;
  std::vector<Impl::Event> enters;
  while (i < old.size() || j < now.size()) {
    if (j == now.size() || (i < old.size() && Before(old[i], now[j]))) {
      w.events.push_back({Ev::Exit, old[i].a, old[i].b});
      ++i;
    } else if (i == old.size() || Before(now[j], old[i])) {
      enters.push_back({Ev::Enter, now[j].a, now[j].b});
      ++j;
    } else {
      stays.push_back({Ev::Stay, now[j].a, now[j].b});
      ++i;
      ++j;
    }
  }
  for (auto& e : enters) w.events.push_back(std::move(e));
  for (auto& e : stays) w.events.push_back(std::move(e));
  w.contacts.swap(w.found);
  Dispatch();
}

void PhysicsWorld::Dispatch() {
  Impl& w = *impl_;
  using Ev = Impl::Ev;
  std::vector<Impl::Event> events;
  events.swap(w.events);
  for (const auto& ev : events) {
    if (tearingDown_) break;
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    if (ev.kind != Ev::Exit && (!a->isRegistered() || !b->isRegistered())) {
      // One side left during an earlier callback of this step, before its
      // enter was delivered: it is owed no exit either.
      if (ev.kind == Ev::Enter) {
        auto& pe = w.pendingExits;
        pe.erase(std::remove_if(pe.begin(), pe.end(), [&](const Impl::Event& x) { return x.a == a && x.b == b; }),
                 pe.end());
      }
      continue;
    }
    Send(*a, static_cast<int>(ev.kind), *b);
    Send(*b, static_cast<int>(ev.kind), *a);
  }
  events.clear();
  if (w.events.empty()) w.events.swap(events);  // keep the capacity
}

void PhysicsWorld::Send(Collider& self, int kind, Collider& other) {
  Impl& w = *impl_;
  size_t start = w.receivers.size();
  GameObject& go = self.gameObject();
  for (const auto& c : go.components()) w.receivers.emplace_back(c.get());
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &go)
    for (const auto& c : rb->gameObject().components()) w.receivers.emplace_back(c.get());
  for (size_t i = start; i < w.receivers.size(); ++i) {
    Component* c = w.receivers[i].Get();
    if (!c || !other.Life()->object) continue;
    switch (static_cast<Impl::Ev>(kind)) {
      case Impl::Ev::Enter: c->OnTriggerEnter(other); break;
      case Impl::Ev::Stay: c->OnTriggerStay(other); break;
      case Impl::Ev::Exit: c->OnTriggerExit(other); break;
    }
  }
  w.receivers.resize(start);
}

void PhysicsWorld::DropContacts(Collider& c) {
  Impl& w = *impl_;
  auto& cs = w.contacts;
  auto keep = std::remove_if(cs.begin(), cs.end(), [&](const Impl::Contact& x) {
    if (x.a != &c && x.b != &c) return false;
    w.pendingExits.push_back({Impl::Ev::Exit, x.a, x.b});
    return true;
  });
  cs.erase(keep, cs.end());
}

void PhysicsWorld::FlushExits(Collider& c) {
  Impl& w = *impl_;
  std::vector<Impl::Event> owed;
  auto& pe = w.pendingExits;
  auto keep = std::stable_partition(pe.begin(), pe.end(), [&](const Impl::Event& x) {
    return x.a.Get() != &c && x.b.Get() != &c;
  });
  owed.assign(std::make_move_iterator(keep), std::make_move_iterator(pe.end()));
  pe.erase(keep, pe.end());
  if (tearingDown_) return;
  for (const auto& ev : owed) {
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    Send(*a, static_cast<int>(Impl::Ev::Exit), *b);
    Send(*b, static_cast<int>(Impl::Ev::Exit), *a);
  }
}

}  // namespace engine
