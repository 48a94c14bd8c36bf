#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace Velmor {

/// A type's name as it is written in code, with its namespaces: "App::LobbyService".
std::string TypeName(const std::type_info& type);

/// The same without namespaces and template arguments: "LobbyService".
std::string ShortTypeName(const std::type_info& type);

/// What an exception says: a standard one its text, anything else that was thrown the name of its type.
std::string ExceptionText(const std::exception_ptr& error);

}  // namespace Velmor
