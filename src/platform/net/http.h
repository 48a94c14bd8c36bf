#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace Velmor {

struct HttpLimits {
    /// How long the server may take to begin its response. None leaves only the deadline.
    std::optional<std::chrono::milliseconds> ResponseTimeout = std::nullopt;
    /// How long the whole exchange may take, body included.
    std::chrono::milliseconds Deadline = std::chrono::seconds(60);
    std::size_t MaxBodyBytes = std::size_t{64} << 20;
};

struct HttpHeader {
    std::string Name;
    std::string Value;
};

enum class HttpOutcome {
    Answered,      ///< A whole response came, with whatever status.
    NoConnection,  ///< The host is unknown or took no connection.
    TimedOut,
    TooLarge,
    Cancelled,
    Failed,  ///< Anything else: a bad address or certificate, a response cut short.
};

/// What came of one HTTP exchange.
struct HttpResponse {
    HttpOutcome Outcome = HttpOutcome::Failed;
    int Status = 0;
    Bytes Body;
    /// Why it did not succeed, for the log.
    std::string Error;

    bool Succeeded() const { return Outcome == HttpOutcome::Answered && Status >= 200 && Status < 300; }
};

/// Blocks, so call it on a worker; `stop` ends it at once. Speaks only http and https, also when redirected.
HttpResponse HttpGet(const std::string& url, const HttpLimits& limits = {}, std::stop_token stop = {});

/// As HttpGet, but follows no redirect, so that the headers reach only the host they were meant for.
HttpResponse HttpPost(const std::string& url, const std::vector<HttpHeader>& headers, ByteSpan body,
                      const HttpLimits& limits = {}, std::stop_token stop = {});

/// "OK", "NotFound" and so on; the number for a status without a well-known name.
std::string HttpStatusName(int status);

}  // namespace Velmor
