#pragma once
// Checks and authentication of downloads: MD5 digests of downloaded bytes,
// and the parameters that sign a CDN request with a time-limited token.
// Neither the CDN key, nor the ticket, nor a signed address is ever logged.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct FileDigest {
    bool ok = false;
    std::uint32_t length = 0;
    std::array<std::uint8_t, 16> digest{};

    // An empty range gives ok = false and a zero digest.
    static FileDigest FromString(const std::string& bytes);
    static FileDigest FromRange(const std::uint8_t* begin, const std::uint8_t* end);
};

// 32 lower-case hexadecimal digits, high nibble first.
std::string DigestToHex(const std::array<std::uint8_t, 16>& digest);

// The parameters the HTTP client sends with a download request.
using DownloadParameters = std::map<std::u16string, std::u16string>;

// Seconds a signed address stays valid.
inline constexpr std::int64_t kCdnValiditySeconds = 86400;

// The download-manager kit's token function: the token for the address at
// the time for the window, from the secret and the client address; 0 on
// success.
using CdnTokenFunction =
    std::function<int(const std::string& address, std::int64_t now, std::int64_t window,
                      const std::string& secret, const std::string& clientAddress, std::string& token)>;
// Installed by the start-up when the kit is open; none by default.
void SetCdnTokenFunction(CdnTokenFunction function);

struct CdnSigning {
    std::string secret;         // the CDN key; empty: nothing is added
    std::string ticket;         // the CDN ticket; empty: the signed-address scheme
    std::string clientAddress;  // the address the CDN sees the client at
    std::int64_t now = 0;       // seconds since 1970
};

// Adds "MIIAuth"/"MIIHash" (signed address) or "id"/"__auth" (token) for the
// file on the server address.
void AddDownloadAuthentication(DownloadParameters& parameters, const std::string& filePath,
                               const CdnSigning& signing, const std::string& serverAddress);

// Every byte other than a digit, an ASCII letter or "/" as "%XX".
std::string UrlEncodeSignature(const std::string& text);
