#pragma once
// Non-template helpers of the single-instance bases.

#include <string>
#include <typeinfo>

namespace cubedig::detail {

// The unqualified name of a type: "GameManager" for cubedig::GameManager.
std::string ShortTypeName(const std::type_info& type);

// "There is more than one manager of this type in this scene : " + name.
void WarnMoreThanOneManager(const std::string& typeName);

}  // namespace cubedig::detail
