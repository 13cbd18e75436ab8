#pragma once
// UTF-8 hygiene for texts that cross the file boundary: stored texts are
// always well-formed, and damaged ones read back with U+FFFD in place of
// each broken sequence (the maximal-subpart rule), as .NET's decoder does.

#include <string>
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);
std::string SanitizeUtf8(std::string_view text);

}  // namespace engine
