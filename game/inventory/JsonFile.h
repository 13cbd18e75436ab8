#pragma once
// Reading one of the shop's authored JSON files, with the file's name and
// the reason in the message when it cannot be read.

#include <string>

#include <nlohmann/json.hpp>

namespace cubedig {

// `what` names the file's content for the message ("the item catalogue").
bool ReadJsonFile(const std::string& file, const std::string& what, nlohmann::json& out, std::string& error);

}  // namespace cubedig
