/*
 * Supplies the readable type name and the warning text for the single-instance bases, outside
 * their templates.
 */
#include "game/foundation/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace cubedig::detail {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; if it fails, the raw name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments' namespaces too: keep what follows the last
  // "::" outside angle brackets.
  int depth = 0;
  // Only a "::" outside brackets moves the cut: "cubedig::Pool<engine::Mesh>" gives 9, leaving
  // "Pool<engine::Mesh>".
  size_t cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name.compare(i, 2, "::") == 0) cut = i + 2;
  }
  return name.substr(cut);
}

void WarnMoreThanOneManager(const std::string& typeName) {
  engine::Log::Warning("There is more than one manager of this type in this scene : " + typeName);
}

}  // namespace cubedig::detail
