#pragma once
// The saved keys as the scenario language shows them: one JSON object per
// key file of the save directory, in name order.

#include <string>
#include <vector>

namespace cubedig::script {

// {"key":"Money","type":"float","value":200} per key; a file that does not
// hold a value shows type and value null.
std::vector<std::string> DumpSaveKeys();

}  // namespace cubedig::script
