#pragma once

#include <stdexcept>

namespace Velmor {

/// The game cannot run here. The message is one plain sentence for the person who started it.
///
/// The log does not swallow one as it does other exceptions: it reports it here, for the frame loop to throw again.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Only the first one counts.
    void Report() const;
    static void ThrowIfReported();
};

}  // namespace Velmor
