#pragma once
// Process-wide log: message, warning and error lines on stderr. Game code
// logs plain texts that tests check word for word, so a capture sink can
// collect them instead.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Message(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Quiet drops lines that would go to stderr (captures still see them).
  static void SetQuiet(bool quiet);
  static bool Quiet();
};

// Collects every line logged while it lives; nests (the innermost and all
// outer captures see each line). Tests use it to check exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace engine
