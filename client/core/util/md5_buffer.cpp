#include "client/core/util/md5_buffer.h"

#include "client/core/util/md5.h"

#include <cstring>

bool MD5OfBuffer(const void* bytes, std::int32_t length, std::uint8_t digest[16]) {
    std::memset(digest, 0, 16);
    if (bytes == nullptr || length <= 0) return false;
    MD5Context context;
    MD5Init(context);
    MD5Update(context, bytes, length);
    MD5Final(context, digest);
    return true;
}

bool MD5HexOfBuffer(const void* bytes, std::int32_t length, std::string& out) {
    if (bytes == nullptr || length <= 0) {
        out = "d41d8cd98f00b204e9800998ecf8427e";
        return false;
    }
    std::uint8_t digest[16];
    MD5OfBuffer(bytes, length, digest);
    out.assign(32, '0');
    MD5ToHex(digest, out.data());
    return true;
}
