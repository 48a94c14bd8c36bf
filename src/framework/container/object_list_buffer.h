#pragma once

#include <vector>

namespace VelmorContainer {

/// One reusable list for each element type. A caller must be done with it before the next `Get`.
template <class T>
class ObjectListBuffer {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 32;

    /// Emptied.
    static std::vector<T>& Get() {
        _instance.clear();
        _instance.reserve(DEFAULT_CAPACITY);
        return _instance;
    }

private:
    static inline std::vector<T> _instance;
};

}  // namespace VelmorContainer
