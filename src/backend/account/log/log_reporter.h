#pragma once

#include <cstddef>

#include "base/task.h"

namespace Velmor::Dravo {
class DravoContext;
}

namespace Velmor {

/// Keeps the log's lines, from when the first reporter is made, and uploads them to the back end on request.
class LogReporter : public Object {
public:
    /// The size of one uploaded document, unless a single line is longer.
    static constexpr std::size_t MAX_CHUNK_LENGTH = 204800;

    /// Beyond this much text the oldest lines are dropped.
    static constexpr std::size_t MAX_STORED_BYTES = 4 << 20;

    explicit LogReporter(Dravo::DravoContext& context);

    /// Uploads the stored lines, and forgets them if all were accepted. Throws when the server gives no answer.
    TaskOf<bool> SendAsync();

private:
    TaskOf<bool> Upload();

    Dravo::DravoContext& _context;
    TaskOf<bool> _upload;
};

}  // namespace Velmor
