#pragma once

#include <memory>
#include <string>

struct ssl_ctx_st;

namespace Velmor::Testing {

/// A fresh self-signed certificate, for a server that speaks TLS.
class TestCertificate {
public:
    /// `names` as OpenSSL writes them: "DNS:localhost" or "IP:127.0.0.1".
    explicit TestCertificate(const std::string& names);

    /// Makes it the only authority that this process's WebSocket clients trust.
    void Trust() const;

    ssl_ctx_st* ServerContext() const { return _context.get(); }

private:
    std::shared_ptr<ssl_ctx_st> _context;
};

}  // namespace Velmor::Testing
