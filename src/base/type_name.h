#pragma once

#include <string>
#include <typeinfo>

namespace Velmor {

/// A type's name as it is written in code, with its namespaces: "App::LobbyService".
std::string TypeName(const std::type_info& type);

/// The same without namespaces and template arguments: "LobbyService".
std::string ShortTypeName(const std::type_info& type);

}  // namespace Velmor
