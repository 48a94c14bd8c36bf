#pragma once

#include <stdexcept>

namespace Velmor {

/// The game cannot run here. The message is one plain sentence for the person who started it.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velmor
