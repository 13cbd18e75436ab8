/*
 * Shows or hides a panel according to a reachability probe that a coroutine polls. Start launches
 * Watch, which starts Confirm when a poll finds no network; Confirm holds the checking flag while
 * it runs, and Watch waits for it to clear so that confirmations do not overlap. Only the first
 * live instance registers itself; a later one marks itself as a duplicate in Awake and takes no
 * part.
 */
#include "game/ads/NoInternetPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace cubedig {
namespace {
engine::Ref<NoInternetPopup>& Registered() {
  static engine::Ref<NoInternetPopup> ref;
  return ref;
}

// Depth-first search by exact name that leaves out t itself; the first match is returned, or null.
engine::GameObject* FindBelow(engine::Transform& t, const char* name) {
  for (engine::Transform* child : t.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

std::function<engine::NetworkReachability()>& NoInternetPopup::Reachability() {
  static std::function<engine::NetworkReachability()> probe = [] { return engine::InternetReachability(); };
  return probe;
}

NoInternetPopup* NoInternetPopup::instance() { return Registered().Get(); }

void NoInternetPopup::Awake() {
  if (NoInternetPopup* first = instance(); first && first != this) {
    // Start and OnDestroy test this flag, so a duplicate launches no coroutine and leaves the
    // first instance's registration alone.
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  Registered() = this;
  if (!panel) panel = FindBelow(transform(), kPanelName);
  if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
  // The callback captures this, so OnDestroy has to unsubscribe with the same owner, or a later
  // scene load would call into a destroyed object.
  engine().sceneLoaded().Subscribe([this](engine::Scene&) { LevelChanged(); }, this);
}

void NoInternetPopup::OnDestroy() {
  if (duplicate_) return;
  engine().sceneLoaded().UnsubscribeOwner(this);
  if (Registered().Get() == this) Registered() = nullptr;
}

void NoInternetPopup::Start() {
  if (duplicate_) return;
  StopAllCoroutines();
  Show(false);
  StartCoroutine(Watch());
}

bool NoInternetPopup::Reachable() const {
  const auto& probe = Reachability();
  return (probe ? probe() : engine::InternetReachability()) != engine::NetworkReachability::NotReachable;
}

void NoInternetPopup::Show(bool on) {
  if (engine::GameObject* p = panel.Get()) p->SetActive(on);
}

bool NoInternetPopup::shown() const {
  const engine::GameObject* p = panel.Get();
  return p && p->activeInHierarchy();
}

void NoInternetPopup::LevelChanged() { Show(false); }

engine::Routine NoInternetPopup::Watch() {
  for (;;) {
    while (checking) co_await engine::Wait::Frame();
    // _internetOff starts true, so the first look comes after 1 s rather than 3 s.
    co_await engine::Wait::RealSeconds(_internetOff ? kOfflineSeconds : kOnlineSeconds);
    if (!panel) {
      panel = FindBelow(transform(), kPanelName);
      // Goes back through the wait above, so a missing panel is searched for once per interval,
      // not in a tight loop.
      continue;
    }
    if (Reachable()) {
      _internetOff = false;
      Show(false);
    } else {
      _internetOff = true;
      StartCoroutine(Confirm());
    }
  }
}

// A drop shorter than a second is not worth a notice.
engine::Routine NoInternetPopup::Confirm() {
  checking = true;
  float waited = 0.0f;
  bool back = false;
  while (waited < kConfirmSeconds) {
    if (Reachable()) {
      back = true;
      break;
    }
    co_await engine::Wait::Frame();
    waited += time().UnscaledDeltaTime();
  }
  // If the network came back in time the panel is left as it was; _internetOff is still true, so
  // Watch looks again after 1 s.
  if (!back) Show(true);
  checking = false;
}

}  // namespace cubedig
