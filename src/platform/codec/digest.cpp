/*
 * Computes digests and Base64 text with OpenSSL, each in a single call over the whole input.
 */
#include "platform/codec/digest.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace Velmor {
namespace {

// SIZE must equal the algorithm's digest length, because EVP_Digest writes that many bytes without
// being told the room.
template <std::size_t SIZE>
std::array<std::uint8_t, SIZE> Digest(const EVP_MD* algorithm, ByteSpan data) {
    std::array<std::uint8_t, SIZE> digest{};
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr) != 1) {
        throw std::runtime_error("The digest could not be computed");
    }
    return digest;
}

}  // namespace

std::array<std::uint8_t, 16> Md5(ByteSpan data) {
    return Digest<16>(EVP_md5(), data);
}

std::array<std::uint8_t, 32> Sha256(ByteSpan data) {
    return Digest<32>(EVP_sha256(), data);
}

// Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
std::string ToBase64(ByteSpan data) {
    // The encoder ends its text with a zero, which lands on the string's own.
    std::string text((data.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    return text;
}

}  // namespace Velmor
