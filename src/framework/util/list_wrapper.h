#pragma once

#include <vector>

namespace App {

/// Gives a list a named root, so that it can be written as a JSON object.
template <class T>
struct ListWrapper {
    std::vector<T> Data;
};

}  // namespace App
