#pragma once
// The key/value save store. One file per key below "<data dir>/default",
// named after the key ("/" and NUL become "_") with ".sav"; each file is an
// MS-NRBF byte[] stream holding the MS-NRBF stream of the value. Outside a
// step every setter has the value on disk before it returns.
//
// Reads never fail: a missing, empty, truncated, foreign or damaged file,
// or anything that is not a regular file, gives the caller's fallback.
// Writes replace the file atomically (a temporary file beside it, then a
// rename), so a crash mid-write leaves the old value or the new one. A
// write that fails logs the path and the reason and leaves the old file;
// the setter then returns false, and the first failure of the session is
// kept for the player's notice.
//
// Reads are served from memory while the file is provably unchanged: each
// getter stats the file and re-reads it when its inode, size, mtime or
// ctime moved, or while its mtime is too recent for the clock's coarse
// granularity to tell two writes apart. A file rewritten by another
// process is therefore always seen.
//
// Steps: the writes made between BeginStep and CommitStep reach the disk
// together or not at all. They are held in memory (getters see them), and
// the commit first writes them all to one journal file beside "default"
// (temporary file, then rename: the rename is the commit point), then
// replaces each key's file, then removes the journal. A journal found at
// the next start is completed; a damaged one is dropped. The journal is
// not a key: "default" holds nothing but the keys' files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/NrbfValue.h"

namespace cubedig {

class SteamSaveable {
 public:
  using Bytes = engine::nrbf::Bytes;
  using Value = engine::nrbf::Value;

  // Where "default" lives. Unset, it is $XDG_DATA_HOME/cubedig (or
  // ~/.local/share/cubedig).
  static void SetDataDirectory(std::string path);
  static std::string DataDirectory();
  static std::string SaveDirectory();
  // The file that holds `key`.
  static std::string PathForKey(std::string_view key);

  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  // A null text writes nothing and keeps the old file.
  static bool SetString(std::string_view key, const char* value);
  static bool SetBool(std::string_view key, bool value);

  static int GetInt(std::string_view key, int fallback);
  static float GetFloat(std::string_view key, float fallback);
  static std::string GetString(std::string_view key, std::string_view fallback);
  static bool GetBool(std::string_view key, bool fallback);

  static bool HasSave(std::string_view key);
  static bool HasKey(std::string_view key);
  static void DeleteSaveKey(std::string_view key);

  static bool SaveObject(const std::optional<Value>& value, std::string_view key);
  static std::optional<Value> LoadObject(std::string_view key);
  static std::optional<Bytes> ToByteArray(const std::optional<Value>& value);
  static std::optional<Value> ToObjectFromArray(const std::optional<Bytes>& bytes);
  static bool Save(const Bytes& bytes, std::string_view key);
  static std::optional<Bytes> Load(std::string_view key);
  // Writes are already on disk; kept for callers that flush out of habit.
  static void Save() {}

  // Opens a step, or joins the one already open (steps nest; only the
  // outermost commit writes).
  static void BeginStep();
  // Closes one level; the outermost writes the whole step. False when the
  // step could not be written: then either none of it is on disk, or its
  // journal is and the next start completes it; the held values are
  // forgotten either way.
  static bool CommitStep();
  // Forgets every write of the open step and closes it entirely.
  static void DropStep();
  static bool InStep();

  // The first write failure of this session ("" when none), the reason
  // alone, as the player is told it.
  static const std::string& FirstWriteFailure();
  static void ClearWriteFailure();

  // Where the journal of a step lives while the step is being written.
  static std::string JournalPath();

  // The text form GetString gives a stored number: decimal for integers,
  // the shortest round-trip form for floats ("1.5", "0.1", "NaN",
  // "Infinity").
  static std::string ToText(const Value& value);

  // The clock the read cache's settle rule reads (nanoseconds, the file
  // clock's epoch); null restores the real one. Only for tests that model
  // time passing faster than it does, such as the save store's fuzz target.
  static void SetClockForTesting(int64_t (*nowNs)());

  // Files larger than this are not ours and read as no value.
  static constexpr size_t kMaxFileBytes = 64u << 20;
};

// A step as a scope: opened on construction, committed on destruction
// unless committed or dropped before.
class SaveStep;

// A step that spans frames because it waits for the player. Its owner
// commits it; left open when the owner goes (a scene change, the window
// closed), it is dropped, so the disk never holds half of it.
class PendingSaveStep {
 public:
  PendingSaveStep() = default;
  ~PendingSaveStep() { Drop(); }
  PendingSaveStep(const PendingSaveStep&) = delete;
  PendingSaveStep& operator=(const PendingSaveStep&) = delete;
  void Open() {
    if (open_) return;
    open_ = true;
    SteamSaveable::BeginStep();
  }
  bool Commit() {
    if (!open_) return true;
    open_ = false;
    return SteamSaveable::CommitStep();
  }
  void Drop() {
    if (!open_) return;
    open_ = false;
    SteamSaveable::DropStep();
  }
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

class SaveStep {
 public:
  SaveStep() { SteamSaveable::BeginStep(); }
  ~SaveStep() {
    if (open_) SteamSaveable::CommitStep();
  }
  SaveStep(const SaveStep&) = delete;
  SaveStep& operator=(const SaveStep&) = delete;
  bool Commit() {
    if (!open_) return true;
    open_ = false;
    return SteamSaveable::CommitStep();
  }
  void Drop() {
    if (!open_) return;
    open_ = false;
    SteamSaveable::DropStep();
  }

 private:
  bool open_ = true;
};

}  // namespace cubedig
