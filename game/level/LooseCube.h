#pragma once
// Freeing a cube from the wall, as everything that digs does it (the head,
// the explosive): out of the wall's plane first, so the new body starts
// clear of its neighbours, then a light body that moves only in the plane.
// What pushes it afterwards, if anything, is the digger's business.

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace cubedig::LooseCube {

inline constexpr float kOffset = 0.12f;
inline constexpr float kMass = 0.1f;

// Gives `cube` its loose body and the tag `tag` ("Player", or
// "GemCollected" for a gem); returns the body.
engine::Rigidbody& Free(engine::GameObject& cube, const char* tag);

}  // namespace cubedig::LooseCube
