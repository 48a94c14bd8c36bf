#pragma once

#include <string>

namespace Velmor {

/// A library opened while the game runs instead of linked, so that what it and the libraries behind it take is spent
/// only once it is needed. It is never closed: what it set up stays until the process ends, as it would if it were
/// linked.
class SharedLibrary {
public:
    /// `name` is what the errors call it.
    SharedLibrary(const char* file, std::string name);

    /// Leaves `function` null when the library has none of that name.
    template <class F>
    void Find(F*& function, const char* symbol) {
        function = reinterpret_cast<F*>(Symbol(symbol));
    }

    /// Empty while the library is open and has had every function asked for; otherwise what went wrong first.
    const std::string& Error() const { return _error; }

private:
    void* Symbol(const char* symbol);

    void* _handle = nullptr;
    std::string _name;
    std::string _error;
};

}  // namespace Velmor
