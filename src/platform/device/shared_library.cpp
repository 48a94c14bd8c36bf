/*
 * Opens a shared library with dlopen and looks up its functions by name, keeping the first failure
 * as text so that callers can check once after many look-ups.
 */
#include "platform/device/shared_library.h"

#include <dlfcn.h>

#include "base/format.h"

namespace Velmor {

SharedLibrary::SharedLibrary(const char* file, std::string name)
    : _handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)), _name(std::move(name)) {
    if (!_handle) _error = Format("{0} cannot be opened: {1}", _name, dlerror());
}

void* SharedLibrary::Symbol(const char* symbol) {
    if (!_handle) return nullptr;
    void* found = dlsym(_handle, symbol);
    if (!found && _error.empty()) _error = Format("{0} lacks {1}", _name, symbol);
    return found;
}

}  // namespace Velmor
