#pragma once
// Our stand-in for the content-delivery network's download-manager kit: a
// handle that the client opens at start-up and shuts down at exit, and the
// kit's token function that authenticates a download address for a time
// window. The token has the form
//   st=<start>~exp=<end>~acl=<address>~ip=<client address>~hmac=<hex>
// where hmac is HMAC-SHA256 over the fields before it, keyed with the secret
// (the "~ip=" field only when a client address is given).
#include <cstdint>
#include <string>

namespace cdn {

using DownloadKitHandle = std::uintptr_t;

// A new handle (never 0).
DownloadKitHandle DownloadKitStartup();
// Closes the handle; 0 is ignored. False for a handle that is not open.
bool DownloadKitShutdown(DownloadKitHandle handle);
bool IsDownloadKitOpen(DownloadKitHandle handle);

// 0 with the token; non-zero (nothing written) when the address or the
// secret is empty, the window is not positive or the address holds a
// character that cannot travel in the token ("~", control characters).
int GenerateDownloadToken(const std::string& address, std::int64_t now, std::int64_t window,
                          const std::string& secret, const std::string& clientAddress, std::string& token);

}  // namespace cdn
