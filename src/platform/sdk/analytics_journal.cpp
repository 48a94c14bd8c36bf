/*
 * Keeps a size-limited log of JSON lines on disk. `Record` builds the entry on the calling thread
 * and posts the rest to `_writes`, where the profile is withheld, the text is made and `Append`
 * adds it to the file. `_failureLogged` is touched only in `Append`, so it stays with that queue.
 */
#include "platform/sdk/analytics_journal.h"

#include <fstream>

#include "base/log.h"
#include "platform/sdk/sdk.h"
#include "platform/storage/data_folder.h"

namespace Velmor {
namespace {

constexpr std::string_view SOCIAL_PROFILE = "facebookBlob";
// 1,048,576 / 16 = 65,536 bytes, so that one entry cannot take up a large part of the file.
constexpr std::size_t MAX_LINE_BYTES = AnalyticsJournal::MAX_BYTES / 16;

/// Error reports may quote a request, so a text that names the profile goes too.
void Withhold(PlainValue& value) {
    if (const auto* text = value.As<std::string>()) {
        if (text->find(SOCIAL_PROFILE) != std::string::npos) value = "(withheld)";
    } else if (auto* list = value.As<PlainList>()) {
        for (PlainValue& element : *list) Withhold(element);
    } else if (auto* map = value.As<PlainMap>()) {
        // Removed before the walk, at each depth, so the loop below sees only the members that
        // stay.
        map->Remove(SOCIAL_PROFILE);
        for (auto& [key, member] : *map) Withhold(member);
    }
}

// Returns whether the shorter file was written. The cut falls after a line end, so no partial line
// is left at the top: with 1,048,000 bytes the search for one starts at 523,712.
bool DropOlderHalf(const FilePath& path) {
    const std::string text = ReadFile(path).value_or("");
    const std::size_t kept = std::min(text.size(), AnalyticsJournal::MAX_BYTES / 2);
    const std::size_t lineEnd = text.find('\n', text.size() - kept);
    return !WriteFileAtomically(path, lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1));
}

}  // namespace

std::shared_ptr<AnalyticsJournal> AnalyticsJournal::CreateStandIn() {
    return std::make_shared<AnalyticsJournal>();
}

FilePath AnalyticsJournal::Path() {
    return DataFolder::Path() / "analytics.jsonl";
}

void AnalyticsJournal::Record(std::string_view service, std::string_view name, PlainMap properties) {
    AnalyticsJournal& journal = Sdk<AnalyticsJournal>::Get();
    PlainMap entry{{"service", service}, {"name", name}};
    entry.Set("properties", std::move(properties));

    journal._writes.Post([&journal, entry = std::move(entry)]() mutable {
        Withhold(entry["properties"]);
        std::string line = ToJson(entry);
        if (line.size() > MAX_LINE_BYTES) {
            // Service and name stay, so the line still tells which event was too long.
            entry["properties"] = PlainMap{{"truncated", true}};
            line = ToJson(entry);
        }
        journal.Append(line + '\n');
    });
}

void AnalyticsJournal::Flush() {
    Sdk<AnalyticsJournal>::Get()._writes.Flush();
}

void AnalyticsJournal::Append(const std::string& line) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(_path, missing);
    // A file whose size cannot be read, such as one not made yet, counts as having room; opening
    // it for appending creates it.
    const bool hasRoom = missing || size + line.size() <= MAX_BYTES || DropOlderHalf(_path);
    // Flushed inside the test, so that a failed write shows in the stream's state and not only a
    // failed open.
    if (hasRoom && std::ofstream(_path, std::ios::app) << line << std::flush) return;

    if (!std::exchange(_failureLogged, true)) Log::Warning("[AnalyticsJournal] Cannot write {0}", _path.string());
}

}  // namespace Velmor
