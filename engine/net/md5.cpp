#include "engine/net/md5.h"

#include <openssl/evp.h>

#include "engine/log/log.h"

namespace engine::net {

std::string md5Hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 is always available in libcrypto's default provider; a failure here is a broken install.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        log::error("MD5: libcrypto could not compute the digest");
        return std::string(32, '0');
    }
    std::string hex(32, '0');
    for (unsigned int i = 0; i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace engine::net
