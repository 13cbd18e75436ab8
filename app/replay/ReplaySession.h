#pragma once
// The application's side of replays: choosing the seed and the data
// directory before the engine exists, installing the recorder or the player
// after the systems, running a playback and checking where it ends.

#include <optional>
#include <string>

#include "app/replay/Replay.h"
#include "engine/platform/LaunchOptions.h"

namespace cubedig::replay {

struct Session {
  std::optional<Log> playback;
  // The playback's own data directory, removed at the end.
  std::string tempDir;
  Recorder* recorder = nullptr;
  Player* player = nullptr;
  ~Session();
};

// Before anything else: fixes the seed of a recording; for a playback reads
// the file, refuses another build's, and points `options` at the recorded
// seed, settings, window and a fresh data directory holding the recorded
// save. An exit code to stop with, or -1 to go on.
int Prepare(engine::LaunchOptions& options, Session& session);

// Once every system is in, before the first scene.
void Start(engine::Engine& engine, const engine::LaunchOptions& options, Session& session);

// Plays every recorded frame and compares the end; the exit code.
int RunPlayback(engine::Engine& engine, Session& session, bool paced);

// Writes the recording (when there is one); `code` unless writing failed.
int FinishRecording(engine::Engine& engine, Session& session, int code);

}  // namespace cubedig::replay
