#include "platform/net/http.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include <curl/curl.h>

namespace Velmor {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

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

HttpResponse Failure(HttpOutcome outcome, std::string error) {
    return {.Outcome = outcome, .Status = 0, .Body = {}, .Error = std::move(error)};
}

HttpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpOutcome::NoConnection;
        case CURLE_OPERATION_TIMEDOUT: return HttpOutcome::TimedOut;
        default: return HttpOutcome::Failed;
    }
}

/// One exchange. It runs through libcurl's multi interface because only that can be woken from another thread.
class Transfer {
public:
    Transfer(const std::string& url, const HttpLimits& limits) : _limits(limits) {
        [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi.reset(curl_multi_init());
        _easy.reset(curl_easy_init());
        if (!_multi || !_easy) throw std::bad_alloc();

        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Giving up must not wait for a name look-up that hangs.
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Set(CURLOPT_WRITEDATA, this);
    }

    ~Transfer() { curl_multi_remove_handle(_multi.get(), _easy.get()); }

    void FollowRedirects() {
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    }

    void AddHeader(const std::string& line) {
        curl_slist* list = curl_slist_append(_headers.get(), line.c_str());
        if (!list) throw std::bad_alloc();
        if (!_headers) _headers.reset(list);
        Set(CURLOPT_HTTPHEADER, list);
    }

    void SetBody(ByteSpan body) {
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    }

    HttpResponse Run(const std::stop_token& stop) {
        curl_multi_add_handle(_multi.get(), _easy.get());
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
        const auto start = steady_clock::now();

        while (!stop.stop_requested()) {
            int running = 0;
            const CURLMcode code = curl_multi_perform(_multi.get(), &running);
            if (code != CURLM_OK) return Failure(HttpOutcome::Failed, curl_multi_strerror(code));
            if (running == 0) return Result();

            const auto left = std::chrono::ceil<milliseconds>(start + TimeAllowed() - steady_clock::now());
            if (left <= milliseconds::zero()) return Failure(HttpOutcome::TimedOut, "The request timed out");
            curl_multi_poll(_multi.get(), nullptr, 0, static_cast<int>(left.count()), nullptr);
        }
        return Failure(HttpOutcome::Cancelled, "The request was cancelled");
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(_easy.get(), option, value);
    }

    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* context) {
        auto& self = *static_cast<Transfer*>(context);
        if (size > self._limits.MaxBodyBytes - self._body.size()) return 0;
        self._body.insert(self._body.end(), data, data + size);
        return size;
    }

    int Status() const {
        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    milliseconds TimeAllowed() const {
        const bool responding = Status() >= 200 && Status() / 100 != 3;
        if (responding || !_limits.ResponseTimeout) return _limits.Deadline;
        return std::min(*_limits.ResponseTimeout, _limits.Deadline);
    }

    HttpResponse Result() {
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued);
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        if (code == CURLE_WRITE_ERROR) return Failure(HttpOutcome::TooLarge, "The response is too large");
        if (code != CURLE_OK) return Failure(OutcomeOf(code), curl_easy_strerror(code));

        HttpResponse response{
            .Outcome = HttpOutcome::Answered, .Status = Status(), .Body = std::move(_body), .Error = {}};
        if (!response.Succeeded()) response.Error = "HTTP status " + std::to_string(response.Status);
        return response;
    }

    HttpLimits _limits;
    Bytes _body;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{nullptr, curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy{nullptr, curl_easy_cleanup};
};

}  // namespace

HttpResponse HttpGet(const std::string& url, const HttpLimits& limits, std::stop_token stop) {
    Transfer transfer(url, limits);
    transfer.FollowRedirects();
    return transfer.Run(stop);
}

HttpResponse HttpPost(const std::string& url, const std::vector<HttpHeader>& headers, ByteSpan body,
                      const HttpLimits& limits, std::stop_token stop) {
    Transfer transfer(url, limits);
    for (const auto& [name, value] : headers) {
        const std::string line = name + ": " + value;
        if (line.find_first_of("\r\n") != std::string::npos) {
            return Failure(HttpOutcome::Failed, "A header holds a line break");
        }
        transfer.AddHeader(line);
    }
    transfer.AddHeader("Expect:");  // Send the body at once instead of asking first.
    transfer.SetBody(body);
    return transfer.Run(stop);
}

std::string HttpStatusName(int status) {
    for (const auto& [number, name] : STATUS_NAMES) {
        if (number == status) return std::string(name);
    }
    return std::to_string(status);
}

}  // namespace Velmor
