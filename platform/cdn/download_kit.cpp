#include "platform/cdn/download_kit.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <atomic>
#include <mutex>
#include <set>

namespace cdn {

namespace {

std::mutex& KitLock() {
    static std::mutex lock;
    return lock;
}

std::set<DownloadKitHandle>& OpenHandles() {
    static std::set<DownloadKitHandle> handles;
    return handles;
}

bool TravelsInToken(const std::string& text) {
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F || c == '~') return false;
    }
    return true;
}

}  // namespace

DownloadKitHandle DownloadKitStartup() {
    static std::atomic<DownloadKitHandle> next{1};
    const DownloadKitHandle handle = next.fetch_add(1);
    std::lock_guard lock(KitLock());
    OpenHandles().insert(handle);
    return handle;
}

bool DownloadKitShutdown(DownloadKitHandle handle) {
    if (handle == 0) return false;
    std::lock_guard lock(KitLock());
    return OpenHandles().erase(handle) != 0;
}

bool IsDownloadKitOpen(DownloadKitHandle handle) {
    std::lock_guard lock(KitLock());
    return OpenHandles().count(handle) != 0;
}

int GenerateDownloadToken(const std::string& address, std::int64_t now, std::int64_t window,
                          const std::string& secret, const std::string& clientAddress, std::string& token) {
    if (address.empty()) return 1;
    if (secret.empty()) return 2;
    if (window <= 0) return 3;
    if (!TravelsInToken(address) || !TravelsInToken(clientAddress)) return 4;
    std::string fields =
        "st=" + std::to_string(now) + "~exp=" + std::to_string(now + window) + "~acl=" + address;
    if (!clientAddress.empty()) fields += "~ip=" + clientAddress;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(fields.data()), fields.size(), digest,
             &length) == nullptr) {
        return 5;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    token = fields + "~hmac=" + hex;
    return 0;
}

}  // namespace cdn
