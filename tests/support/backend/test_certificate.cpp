/*
 * Makes a P-256 key and a certificate signed with that same key, both in memory, and loads them
 * into a TLS server context that the object keeps. Trusting it is a separate step, which writes
 * the certificate to the sandbox folder and must come before a client loads its default
 * authorities.
 */
#include "support/backend/test_certificate.h"

#include <cstdlib>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "base/bytes.h"
#include "support/sandbox.h"

namespace Velmor::Testing {
namespace {

template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*release)(T*)) {
    return {object, release};
}

}  // namespace

TestCertificate::TestCertificate(const std::string& names) : _context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free) {
    const auto key = Own(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const auto certificate = Own(X509_new(), X509_free);
    X509_set_version(certificate.get(), X509_VERSION_3);
    // Offsets in seconds from now: valid from an hour ago until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());

    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC, AsBytes("Test").data(), 4, -1, 0);
    X509_set_issuer_name(certificate.get(), subject);
    const auto extension =
        Own(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);
    X509_add_ext(certificate.get(), extension.get(), -1);
    // Signed last, as the signature covers the names, dates, key and extension set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    SSL_CTX_use_certificate(_context.get(), certificate.get());
    SSL_CTX_use_PrivateKey(_context.get(), key.get());
}

void TestCertificate::Trust() const {
    const FilePath path = Sandbox::Folder() / "authority.pem";
    const auto file = Own(BIO_new_file(path.c_str(), "w"), BIO_free_all);
    PEM_write_bio_X509(file.get(), SSL_CTX_get0_certificate(_context.get()));
    setenv("SSL_CERT_FILE", path.c_str(), 1);
}

}  // namespace Velmor::Testing
