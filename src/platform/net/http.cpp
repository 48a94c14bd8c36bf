/*
 * Runs blocking HTTP requests through a libcurl that is loaded on first use. HttpGet and HttpPost
 * fetch the shared function table, set up a Transfer on the stack and let its Run drive the
 * exchange to an HttpResponse. Run alternates between letting libcurl work and sleeping until
 * there is network activity, a stop request or the end of the time allowed, while OnBody gathers
 * the response. Everything must be set before Run, which serves one exchange per Transfer. The
 * table is the only state that requests share.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include <curl/curl.h>

#include "base/format.h"
#include "platform/device/shared_library.h"

namespace Velmor {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A longer chain ends as HttpOutcome::Failed. The type is long because libcurl reads this option
// as one.
constexpr long MAX_REDIRECTS = 10;

constexpr std::pair<int, std::string_view> STATUS_NAMES[] = {
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {204, "NoContent"},
    {206, "PartialContent"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {304, "NotModified"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {408, "RequestTimeout"},
    {410, "Gone"},
    {429, "TooManyRequests"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
};

// Status 0 and an empty body mean that whatever arrived before the failure is dropped.
HttpResponse Failure(HttpOutcome outcome, std::string error) {
    return {.Outcome = outcome, .Status = 0, .Body = {}, .Error = std::move(error)};
}

// Covers only errors that libcurl reports. The limits in HttpLimits do not pass through here,
// since Run and Result name those outcomes themselves.
HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpOutcome::NoConnection;
        case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
        default: return HttpOutcome::Failed;
    }
}

/// The few libcurl functions that we call. The game sends nothing anywhere unless an operator names a server, so
/// libcurl and the long chain of libraries behind it are opened with the first request and not at start, where they
/// would only take memory.
struct Curl {
    CURLcode (*GlobalInit)(long);
    CURL* (*EasyInit)();
    void (*EasyCleanup)(CURL*);
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    const char* (*EasyStrerror)(CURLcode);
    CURLM* (*MultiInit)();
    CURLMcode (*MultiCleanup)(CURLM*);
    CURLMcode (*MultiAddHandle)(CURLM*, CURL*);
    CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*);
    CURLMcode (*MultiPerform)(CURLM*, int*);
    CURLMcode (*MultiPoll)(CURLM*, curl_waitfd*, unsigned, int, int*);
    CURLMcode (*MultiWakeup)(CURLM*);
    CURLMsg* (*MultiInfoRead)(CURLM*, int*);
    const char* (*MultiStrerror)(CURLMcode);
    curl_slist* (*SlistAppend)(curl_slist*, const char*);
    void (*SlistFreeAll)(curl_slist*);

    /// None when the library cannot be opened; `Error` then says why.
    static const Curl* Get() {
        // The static makes threads that arrive together wait for a single Open. A failure is kept
        // as well, so later requests fail at once with the same Error instead of trying again.
        static const std::optional<Curl> loaded = Open();
        return loaded ? &*loaded : nullptr;
    }

    static inline std::string Error;

private:
    static std::optional<Curl> Open() {
        // The pointers outlive this local object because SharedLibrary does not close what it
        // opened. One look at its Error after the last Find covers both the opening and every
        // look-up.
        SharedLibrary library("libcurl.so.4", "libcurl");
        Curl curl{};
        library.Find(curl.GlobalInit, "curl_global_init");
        library.Find(curl.EasyInit, "curl_easy_init");
        library.Find(curl.EasyCleanup, "curl_easy_cleanup");
        library.Find(curl.EasySetopt, "curl_easy_setopt");
        library.Find(curl.EasyGetinfo, "curl_easy_getinfo");
        library.Find(curl.EasyStrerror, "curl_easy_strerror");
        library.Find(curl.MultiInit, "curl_multi_init");
        library.Find(curl.MultiCleanup, "curl_multi_cleanup");
        library.Find(curl.MultiAddHandle, "curl_multi_add_handle");
        library.Find(curl.MultiRemoveHandle, "curl_multi_remove_handle");
        library.Find(curl.MultiPerform, "curl_multi_perform");
        library.Find(curl.MultiPoll, "curl_multi_poll");
        library.Find(curl.MultiWakeup, "curl_multi_wakeup");
        library.Find(curl.MultiInfoRead, "curl_multi_info_read");
        library.Find(curl.MultiStrerror, "curl_multi_strerror");
        library.Find(curl.SlistAppend, "curl_slist_append");
        library.Find(curl.SlistFreeAll, "curl_slist_free_all");
        if (!library.Error().empty()) {
            Error = library.Error();
            return std::nullopt;
        }
        // Once, before any thread uses the library, as libcurl asks.
        curl.GlobalInit(CURL_GLOBAL_DEFAULT);
        return curl;
    }
};

/// One exchange. It runs through libcurl's multi interface because only that can be woken from another thread.
class Transfer {
public:
    Transfer(const Curl& curl, const std::string& url, const HttpLimits& limits)
        : _curl(curl),
          _limits(limits),
          _headers(nullptr, curl.SlistFreeAll),
          _multi(curl.MultiInit(), curl.MultiCleanup),
          _easy(curl.EasyInit(), curl.EasyCleanup) {
        if (!_multi || !_easy) throw std::bad_alloc();

        // libcurl copies the strings given here, but keeps the address of this object for OnBody,
        // so a Transfer has to stay where it was built.
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Requests run on worker threads, where libcurl must not use signals to time out name
        // look-ups.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up must not wait for a name look-up that hangs.
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Set(CURLOPT_WRITEDATA, this);
    }

    // The easy handle has to leave the multi handle before either is cleaned up; the members are
    // destroyed only after this body.
    ~Transfer() { _curl.MultiRemoveHandle(_multi.get(), _easy.get()); }

    void FollowRedirects() {
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    }

    void AddHeader(const std::string& line) {
        // Appending returns the head of the list, which changes only with the first line.
        // Resetting to the same head later would free the list still in use. On failure the old
        // list stays with _headers.
        curl_slist* list = _curl.SlistAppend(_headers.get(), line.c_str());
        if (!list) throw std::bad_alloc();
        if (!_headers) _headers.reset(list);
        Set(CURLOPT_HTTPHEADER, list);
    }

    void SetBody(ByteSpan body) {
        // The size is given because the body may hold zero bytes. libcurl does not copy the data,
        // so it must live until Run returns. An empty body passes "" since a null pointer would
        // make libcurl ask a read callback for data.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    }

    HttpResponse Run(const std::stop_token& stop) {
        _curl.MultiAddHandle(_multi.get(), _easy.get());
        // MultiWakeup may be called from another thread. A wake-up that comes just before
        // MultiPoll makes that poll return at once, so no stop is missed. The callback's
        // destructor waits for a call in progress, which keeps _multi alive for it.
        const std::stop_callback wake(stop, [this] { _curl.MultiWakeup(_multi.get()); });
        const auto start = steady_clock::now();

        while (!stop.stop_requested()) {
            int running = 0;
            const CURLMcode code = _curl.MultiPerform(_multi.get(), &running);
            if (code != CURLM_OK) return Failure(HttpOutcome::Failed, _curl.MultiStrerror(code));
            if (running == 0) return Result();

            // Worked out anew each round, as the limit can change on the way. With a
            // ResponseTimeout of 5 s and a Deadline of 60 s, a 200 that arrives after 3 s raises
            // the time left from 2 s to 57 s. Rounding up keeps a remainder of 0.4 ms from
            // counting as none.
            const auto left = std::chrono::ceil<milliseconds>(start + TimeAllowed() - steady_clock::now());
            if (left <= milliseconds::zero()) return Failure(HttpOutcome::TimedOut, "The request timed out");
            _curl.MultiPoll(_multi.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
        }
        return Failure(HttpOutcome::Cancelled, "The request was cancelled");
    }

private:
    // EasySetopt is variadic and converts nothing, so T must be exactly what the option reads: 1L
    // and not 1, curl_off_t for a large size.
    template <class T>
    void Set(CURLoption option, T value) {
        _curl.EasySetopt(_easy.get(), option, value);
    }

    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        // Subtracting cannot wrap, as _body never exceeds the limit. With a limit of 10 and 8
        // bytes held, a chunk of 3 is refused; returning 0 makes libcurl stop with
        // CURLE_WRITE_ERROR, which Result turns into TooLarge.
        if (size > self._limits.MaxBodyBytes - self._body.size()) return 0;
        self._body.insert(self._body.end(), data, data + size);
        return size;
    }

    int Status() const {
        long status = 0;
        _curl.EasyGetinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    milliseconds TimeAllowed() const {
        // Status is 0 before the first response. A 1xx is only interim and a redirect may lead to
        // another request, so neither lifts the ResponseTimeout.
        const bool responding = Status() >= 200 && Status() / 100 != 3;
        if (responding || !_limits.ResponseTimeout) return _limits.Deadline;
        return std::min(*_limits.ResponseTimeout, _limits.Deadline);
    }

    HttpResponse Result() {
        int queued = 0;
        const CURLMsg* message = _curl.MultiInfoRead(_multi.get(), &queued);
        // No message means that the transfer never got going, for instance because MultiAddHandle
        // refused it.
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        if (code == CURLE_WRITE_ERROR) return Failure(HttpOutcome::TooLarge, "The response is too large");
        if (code != CURLE_OK) return Failure(OutcomeOf(code), _curl.EasyStrerror(code));

        HttpResponse response{
            .Outcome = HttpOutcome::Answered, .Status = Status(), .Body = std::move(_body), .Error = {}};
        // A 404 is still Answered and keeps its body; only Error marks it.
        if (!response.Succeeded()) response.Error = "HTTP status " + std::to_string(response.Status);
        return response;
    }

    const Curl& _curl;
    HttpLimits _limits;
    Bytes _body;
    // Members are destroyed in reverse order: the easy handle first, then the multi handle, and
    // last the header list that the easy handle points to.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> _headers;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> _multi;
    std::unique_ptr<CURL, void (*)(CURL*)> _easy;
};

}  // namespace

HttpResponse HttpGet(const std::string& url, const HttpLimits& limits, std::stop_token stop) {
    const Curl* curl = Curl::Get();
    if (!curl) return Failure(HttpOutcome::Failed, Curl::Error);
    Transfer transfer(*curl, url, limits);
    transfer.FollowRedirects();
    return transfer.Run(stop);
}

HttpResponse HttpPost(const std::string& url, const std::vector<HttpHeader>& headers, ByteSpan body,
                      const HttpLimits& limits, std::stop_token stop) {
    const Curl* curl = Curl::Get();
    if (!curl) return Failure(HttpOutcome::Failed, Curl::Error);
    Transfer transfer(*curl, url, limits);
    for (const auto& [name, value] : headers) {
        const std::string line = name + ": " + value;
        // A line break inside a name or value would split it into further header lines, so the
        // request is given up before anything is sent.
        if (line.find_first_of("\r\n") != std::string::npos) {
            return Failure(HttpOutcome::Failed, "A header holds a line break");
        }
        transfer.AddHeader(line);
    }
    transfer.AddHeader("Expect:");  // Send the body at once instead of asking first.
    transfer.SetBody(body);
    return transfer.Run(stop);
}

// A status missing from the table comes back as digits, so 418 gives "418".
std::string HttpStatusName(int status) {
    for (const auto& [number, name] : STATUS_NAMES) {
        if (number == status) return std::string(name);
    }
    return std::to_string(status);
}

}  // namespace Velmor
