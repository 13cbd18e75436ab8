#pragma once
// Reads the scenario language: one command per line, words separated by
// blanks, a word with blanks in double quotes (\" and \\ inside), lines
// starting with '#' ignored.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/script/ScriptCommand.h"

namespace cubedig::script {

// The words of one line; an error text when the quoting is broken.
std::variant<std::vector<std::string>, std::string> SplitWords(std::string_view line);

// The whole text of a scenario, or the first line that is wrong.
std::variant<Script, SyntaxError> ParseScript(std::string_view text, std::string path = {});

// Reads and parses a file; an unreadable file is reported at line 0.
std::variant<Script, SyntaxError> LoadScript(const std::string& path);

// Player 0's actions by the input map's names ("Action", "Back", ...) or
// by number (0-12).
std::optional<int> ActionByName(std::string_view name);
const char* ActionName(int action);

}  // namespace cubedig::script
