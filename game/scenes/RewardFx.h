#pragma once
// The one reward burst of the game: a canvas of its own over everything,
// made the first time a scene asks and kept across scene loads (its items
// are pooled there). Each gameplay scene points its default destinations at
// its own counters again.

namespace engine {
class Engine;
}

namespace cubedig {

class OldGenericRewardAnimator;

OldGenericRewardAnimator& SharedRewardAnimator(engine::Engine& e);

}  // namespace cubedig
