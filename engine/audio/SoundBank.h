#pragma once
// The game's sounds, made in code (no recorded or borrowed samples). Each
// call synthesises its clip afresh and always the same way; callers keep
// the clips they use. One-shots stay below half of full scale so that the
// few that overlap do not clip; the two loops repeat without a seam.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundBank {
 public:
  static constexpr int kDigVariants = 4;
  static constexpr int kScratchVariants = 3;

  // Gameplay: a short crunch of breaking cubes; a rasping scrape.
  static AudioClipPtr DigCrunch(int variant);
  static AudioClipPtr Scratch(int variant);
  static AudioClipPtr Coin();
  static AudioClipPtr Upgrade();
  // Interface.
  static AudioClipPtr ButtonClick();
  static AudioClipPtr LostFuel();
  static AudioClipPtr Win();
  static AudioClipPtr CoinAppear();
  static AudioClipPtr BuildingUpgrade();
  // A bright two-note chime: the progress bar passing a milestone.
  static AudioClipPtr Milestone();
  // Loops.
  static AudioClipPtr EngineHum();
  static AudioClipPtr Ambience();

  // Every clip above with a file-friendly name ("dig_crunch_0", ...), and
  // whether it is meant to loop.
  struct Entry {
    std::string name;
    AudioClipPtr clip;
    bool loop;
  };
  static std::vector<Entry> All();
};

}  // namespace engine
