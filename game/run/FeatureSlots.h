#pragma once
// Interfaces of the optional parts the plain game holds a slot for (the
// fuel gauge's `_bubbleBonusManager`, the selling zone's
// `_transitionMachine`, the game manager's `prestigePanel`). The slot is an engine::Ref to the feature's
// component; an empty slot, or a component that does not implement the
// interface, means the feature is not present and the step is skipped.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace cubedig {

// The bubble bonus: scales the fuel burnt per second.
class FuelMultiplierSource {
 public:
  virtual float FuelMultiplicator() const = 0;

 protected:
  ~FuelMultiplierSource() = default;
};

// The journey's money machine: counts what the selling zone earns.
class TransitionCounter {
 public:
  virtual void SetMultiplier(int multiplier) = 0;
  virtual void Record(float money) = 0;

 protected:
  ~TransitionCounter() = default;
};

// The prestige panel: opens the offer.
class PrestigeOffer {
 public:
  virtual void Setup() = 0;

 protected:
  ~PrestigeOffer() = default;
};

// The skin-unlocked popup: shows the skin a mission unlocked; false when
// there was none.
class SkinUnlockAnnouncer {
 public:
  virtual bool ShowUnlockedSkin() = 0;

 protected:
  ~SkinUnlockAnnouncer() = default;
};

// The settings panel as the title menu opens it (the shell's panel, built
// on top of the menus).
class SettingsScreen {
 public:
  virtual void Setup(bool isMainMenu) = 0;

 protected:
  ~SettingsScreen() = default;
};

// The slot's component seen through the interface, or null.
template <class Interface>
Interface* SlotAs(const engine::Ref<engine::Component>& slot) {
  return dynamic_cast<Interface*>(slot.Get());
}

}  // namespace cubedig
