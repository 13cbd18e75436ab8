#pragma once
// Connects the interface kit to the rest of the engine: the renderer draws
// the interface's draw list over each frame and lays out world labels with
// its text engine; the pointer, touches and typed text of the input module
// reach the interface's pointer dispatcher once per frame, before any
// component's Update. Headless runs and the bot use the same path, with
// virtual input.

namespace engine {

class Engine;
class EventPump;
class Renderer;

// Call once, after the input system has been added (its state is read) and
// with the renderer if there is one. `pump` (windowed runs) brings typed
// text and editing keys.
void InstallInterfaceBridge(Engine& engine, Renderer* renderer, EventPump* pump);

}  // namespace engine
