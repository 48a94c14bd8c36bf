/*
 * Stores log lines in memory and uploads them as JSON documents over HTTP. A log hook feeds one
 * store, from any thread, within a byte limit. An upload copies the stored lines, and a worker
 * sends the copy in portions, one after another. The store forgets the copied lines only when all
 * portions were accepted; a failure leaves them for the next attempt, and lines logged meanwhile
 * stay in either case.
 */
#include "backend/account/log/log_reporter.h"

#include <deque>
#include <mutex>

#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/dravo_context.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "base/numbers.h"
#include "base/run_on_worker.h"
#include "base/text.h"
#include "base/wall_clock.h"
#include "platform/device/app_info.h"
#include "platform/net/http.h"

namespace Velmor {
namespace {

constexpr int BAD_REQUEST = 400;

struct StoredLine {
    /// Counts all lines of the run.
    std::uint64_t Number;
    WallTime Time;
    LogRecord Record;

    // An estimate of the memory used: the fixed part plus the text. Adding and dropping must both
    // count with it, or the store's running total drifts.
    std::size_t Size() const { return sizeof(StoredLine) + Record.Message.size() + Record.Stack.size(); }
};

using Lines = std::deque<StoredLine>;

/// The lines that no upload has taken yet, shared by all reporters.
class LineStore {
public:
    static LineStore& Instance() {
        static LineStore store;
        return store;
    }

    // Returns a copy so that an upload can read the lines without holding the lock.
    Lines Copy() {
        const std::scoped_lock lock(_mutex);
        return _lines;
    }

    // Goes by number rather than by count, because the byte limit may drop lines during an upload.
    // If 1 to 5 were copied, 1 and 2 were then dropped and 6 arrived, forgetting up to 5 removes 3
    // to 5 and keeps 6.
    void ForgetUpTo(std::uint64_t number) {
        const std::scoped_lock lock(_mutex);
        while (!_lines.empty() && _lines.front().Number <= number) DropOldest();
    }

private:
    void Add(const LogRecord& record) {
        const std::scoped_lock lock(_mutex);
        // The new line counts towards the limit too, so one that exceeds it alone pushes out all
        // older lines and then itself.
        _size += _lines.emplace_back(++_lastNumber, WallClock::Now(), record).Size();
        while (_size > LogReporter::MAX_STORED_BYTES) DropOldest();
    }

    // The caller must hold the lock and make sure that there is a line. The size is taken off
    // before the line is destroyed.
    void DropOldest() {
        _size -= _lines.front().Size();
        _lines.pop_front();
    }

    std::mutex _mutex;
    Lines _lines;
    std::size_t _size = 0;
    std::uint64_t _lastNumber = 0;
    // Declared last, so it is made after the members that `Add` uses and destroyed before them.
    LogHook _hook{LogHook::Threads::Any, [this](const LogRecord& record) { Add(record); }};
};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
        default: return "Log";
    }
}

/// The inside of a JSON string, in printable ASCII.
std::string Escape(std::string_view text) {
    // The two strings run in parallel: a line feed is at index 2 of the first, and index 2 of the
    // second is 'n', which gives \n.
    constexpr std::u32string_view SPECIAL = U"\b\t\n\f\r\"\\";
    constexpr std::string_view LETTERS = "btnfr\"\\";

    std::string escaped;
    const auto addUnit = [&](std::uint32_t unit) { escaped += Format("\\u{0:04x}", unit); };
    for (const char32_t character : DecodeUtf8(text)) {
        if (const std::size_t index = SPECIAL.find(character); index != SPECIAL.npos) {
            escaped += {'\\', LETTERS[index]};
        } else if (character >= ' ' && character <= '~') {
            escaped += static_cast<char>(character);
        } else if (character <= 0xFFFF) {
            addUnit(character);
        } else {
            // Beyond 0xFFFF a character needs a surrogate pair. For U+1F600, 0xF600 / 0x400 is
            // 0x3D, giving d83d, and 0x1F600 % 0x400 is 0x200, giving de00. The second line needs
            // no subtraction, since 0x10000 is a multiple of 0x400.
            addUnit(0xD800 + (character - 0x10000) / 0x400);
            addUnit(0xDC00 + character % 0x400);
        }
    }
    return escaped;
}

/// The document that begins at line `next`, which is moved past the lines it took.
std::string TakePortion(const std::string& head, const Lines& lines, std::size_t& next) {
    std::string document = head;
    for (const std::size_t first = next; next < lines.size(); ++next) {
        const auto& [number, time, record] = lines[next];
        const std::string entry =
            Format(R"({{"time":{0},"level":"{1}","msg":"{2}","stack":"{3}"}})", time.time_since_epoch().count(),
                   LevelName(record.Level), Escape(record.Message), Escape(record.Stack));
        // The first entry is taken whatever its length. So `next` moves on with each call, and the
        // loop in `UploadJob` comes to an end.
        if (next != first) {
            if (document.size() + entry.size() > LogReporter::MAX_CHUNK_LENGTH) break;
            document += ',';
        }
        document += entry;
    }
    return document + "]}";
}

/// All that a worker needs for one upload.
struct UploadJob {
    struct Result {
        bool Succeeded = true;
        int Status = 0;
    };

    Result operator()(const std::stop_token& stop) const {
        const std::vector<HttpHeader> headers{{"Authorization", "Bearer " + ClientKey},
                                              {"Content-Type", "application/json"}};
        // With nothing pending the loop is skipped and this default is returned: success with
        // status 0, without a request.
        Result result;
        // Stops at the first portion that is refused, and that portion's status becomes the
        // result.
        for (std::size_t next = 0; next < Pending.size() && result.Succeeded;) {
            std::string document;
            try {
                document = TakePortion(Head, Pending, next);
            } catch (const std::exception& error) {
                DebugLogger::LogError("[LogReporter] - Error getting log portion: {0}", error.what());
                // A portion that cannot be built is reported like a refusal by the server, though
                // nothing was sent for it.
                return {false, BAD_REQUEST};
            }
            const HttpResponse response = HttpPost(Url, headers, AsBytes(document), {}, stop);
            // No answer at all is thrown as an exception, whereas an answer with an error status
            // is returned as a result.
            if (response.Outcome != HttpOutcome::Answered) throw std::runtime_error(response.Error);
            result = {response.Succeeded(), response.Status};
        }
        return result;
    }

    std::string Url;
    std::string ClientKey;
    std::string Head;
    Lines Pending;
};

}  // namespace

LogReporter::LogReporter(Dravo::DravoContext& context) : _context(context) {
    // Creates the store, and with it the hook, so recording begins with the first reporter and not
    // with the first upload.
    LineStore::Instance();
}

TaskOf<bool> LogReporter::SendAsync() {
    if (_context.Config().ClientKey.empty() || _context.Config().LogReporterUrl.empty()) {
        DebugLogger::LogWarning("[LogReporter] Invalid apiKey or url");
        co_return false;
    }
    // Two uploads at once would copy the same lines and send them twice.
    if (_upload.Running()) {
        DebugLogger::LogWarning("[LogReporter] Already running");
        co_return false;
    }

    _upload = Upload();
    // The wait goes through a local copy, since a later call may put another upload into the
    // member.
    const TaskOf<bool> upload = _upload;
    co_return co_await upload;
}

TaskOf<bool> LogReporter::Upload() {
    const Dravo::DravoCommunicator* communicator = _context.Communicator();
    // Without a communicator, or with an id that is missing or not a number, 0 is sent.
    const int connectionId = communicator ? ParseInt(communicator->ConnectionId().value_or("")).value_or(0) : 0;
    const int userId = _context.Auth().UserID();

    // The job gets its own copies of all it needs, so the worker does not touch the context or the
    // store.
    UploadJob job{.Url = _context.Config().LogReporterUrl,
                  .ClientKey = _context.Config().ClientKey,
                  .Head = Format(R"({{"connectionID":{0},"userID":{1},"version":"{2}","platform":"{3}","list":[)",
                                 connectionId, userId, AppInfo::VERSION, AppInfo::PLATFORM),
                  .Pending = LineStore::Instance().Copy()};
    // Read before the job is moved away. Line numbers start at 1, so the 0 for an empty copy makes
    // `ForgetUpTo` remove nothing.
    const std::uint64_t lastSent = job.Pending.empty() ? 0 : job.Pending.back().Number;
    const UploadJob::Result result = co_await RunOnWorker(std::move(job));

    DebugLogger::Log("[LogReporter] - Send result code = {0} {1}", result.Status, HttpStatusName(result.Status));
    if (result.Succeeded) {
        DebugLogger::Log("[LogReporter] - Sent successfully. UserId = {0}, ConnectionId = {1}", userId, connectionId);
        LineStore::Instance().ForgetUpTo(lastSent);
    }
    co_return result.Succeeded;
}

}  // namespace Velmor
