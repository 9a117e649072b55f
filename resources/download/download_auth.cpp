#include "resources/download/download_auth.h"

#include <cstdio>
#include <mutex>

#include "client/core/log/logger.h"
#include "client/core/util/base64.h"
#include "client/core/util/md5.h"
#include "client/core/util/text_convert.h"

namespace download_auth_detail {

std::mutex g_tokenLock;
CdnTokenFunction g_tokenFunction;

std::array<std::uint8_t, 16> Md5Of(const std::string& text) {
    std::array<std::uint8_t, 16> digest{};
    MD5Context context;
    MD5Init(context);
    // MD5Update takes a signed length: feed longer texts in pieces.
    const char* bytes = text.data();
    std::size_t left = text.size();
    while (left != 0) {
        const std::size_t piece = left < 0x40000000u ? left : 0x40000000u;
        MD5Update(context, bytes, static_cast<std::int32_t>(piece));
        bytes += piece;
        left -= piece;
    }
    MD5Final(context, digest.data());
    return digest;
}

}  // namespace download_auth_detail

using namespace download_auth_detail;

FileDigest FileDigest::FromString(const std::string& bytes) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return FromRange(begin, begin + bytes.size());
}

FileDigest FileDigest::FromRange(const std::uint8_t* begin, const std::uint8_t* end) {
    FileDigest result;
    if (begin == nullptr || end <= begin) return result;
    const std::string bytes(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
    result.length = static_cast<std::uint32_t>(bytes.size());
    result.digest = Md5Of(bytes);
    result.ok = true;
    return result;
}

std::string DigestToHex(const std::array<std::uint8_t, 16>& digest) {
    char hex[32];
    MD5ToHex(digest.data(), hex);
    return std::string(hex, sizeof(hex));
}

void SetCdnTokenFunction(CdnTokenFunction function) {
    std::lock_guard lock(g_tokenLock);
    g_tokenFunction = std::move(function);
}

std::string UrlEncodeSignature(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/') {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

void AddDownloadAuthentication(DownloadParameters& parameters, const std::string& filePath,
                               const CdnSigning& signing, const std::string& serverAddress) {
    if (signing.secret.empty()) return;
    const std::int64_t expires = signing.now + kCdnValiditySeconds;
    if (signing.ticket.empty()) {
        std::string signedText = serverAddress + filePath;
        if (!signing.clientAddress.empty()) {
            const std::string fields =
                "ip=" + signing.clientAddress + "%3bexpires=" + std::to_string(expires);
            signedText += "?MIIAuth=" + fields;
            parameters[u"MIIAuth"] = Utf8StringToWide(fields);
        }
        const std::array<std::uint8_t, 16> digest = Md5Of(signedText + signing.secret);
        std::string hash = Base64Encode(digest.data(), static_cast<std::uint32_t>(digest.size()));
        const std::size_t fill = hash.find('=');
        if (fill != std::string::npos) hash.erase(fill);
        parameters[u"MIIHash"] = Utf8StringToWide(UrlEncodeSignature(hash));
        return;
    }
    const std::string tokenAddress = "/" + filePath + "?id=" + signing.ticket;
    std::string token;
    int result = -1;
    {
        std::lock_guard lock(g_tokenLock);
        if (g_tokenFunction) {
            result = g_tokenFunction(tokenAddress, signing.now, kCdnValiditySeconds, signing.secret,
                                     signing.clientAddress, token);
        }
    }
    if (result != 0) {
        // The address carries the ticket: only the file is named.
        Logger::Get()->LogChannel(5, kLogChannelResource,
                                  u"Unable to generate authentication token for '/%S' (return value %d)",
                                  filePath.c_str(), result);
        return;
    }
    parameters[u"id"] = Utf8StringToWide(signing.ticket);
    parameters[u"__auth"] = Utf8StringToWide(token);
}
