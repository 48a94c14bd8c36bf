#pragma once

#include <memory>

#include "base/worker.h"
#include "platform/codec/plain_value.h"
#include "platform/storage/files.h"

namespace Velmor {

/// "analytics.jsonl" in the data folder: what the stand-ins were told, a line each with `service`, `name` and
/// `properties`. It is written off the main thread and sent nowhere.
class AnalyticsJournal {
public:
    /// A file that would grow past this loses its older half.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    static std::shared_ptr<AnalyticsJournal> CreateStandIn();
    static FilePath Path();

    /// The player's social profile is left out of `properties`.
    static void Record(std::string_view service, std::string_view name, PlainMap properties = {});

    /// Returns once everything recorded so far is in the file.
    static void Flush();

private:
    void Append(const std::string& line);

    const FilePath _path = Path();
    bool _failureLogged = false;
    SerialQueue _writes;
};

}  // namespace Velmor
