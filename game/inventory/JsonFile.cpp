#include "game/inventory/JsonFile.h"

#include <fstream>
#include <sstream>

namespace cubedig {

bool ReadJsonFile(const std::string& file, const std::string& what, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open " + what;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (out.is_discarded()) {
    error = file + ": not valid JSON";
    return false;
  }
  return true;
}

}  // namespace cubedig
