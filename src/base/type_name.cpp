/*
 * Turns runtime type information into readable names with the C++ ABI's demangler, and describes
 * an exception by rethrowing and catching it.
 */
#include "base/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Velmor {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates with `malloc`, so `free` must release the name; on failure it gives
    // null and the mangled name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    // Arguments are cut first, as they may hold "::" too: "A::Box<B::C>" becomes "A::Box", then
    // "Box".
    name = name.substr(0, name.find('<'));
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::string ExceptionText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& standard) {
        return standard.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? "a thrown " + TypeName(*type) : "a thrown value";
    }
}

}  // namespace Velmor
