/*
 * Reads a whole content file, up to a size limit, and parses it as JSON, writing `error` at
 * whichever step fails.
 */
#include "game/inventory/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/serial/FileIo.h"

namespace cubedig {
namespace {
constexpr size_t kMaxContentBytes = 64u << 20;
}  // namespace

bool ReadJsonFile(const std::string& file, const std::string& what, nlohmann::json& out, std::string& error) {
  std::string why;
  const auto bytes = engine::ReadContentFile(file, kMaxContentBytes, why);
  if (!bytes) {
    error = file + ": cannot open " + what + " (" + why + ")";
    return false;
  }
  // With exceptions turned off, bad input gives a discarded value instead of a throw.
  out = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (out.is_discarded()) {
    error = file + ": not valid JSON";
    return false;
  }
  return true;
}

}  // namespace cubedig
