#include "resources/fdb/fdb_layout.h"

namespace {

std::uint32_t Half(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8;
}

std::uint32_t MaskBucket(std::uint32_t hash, std::uint32_t bucketCount) {
    return bucketCount == 0 ? 0 : hash & (bucketCount - 1);
}

}  // namespace

std::uint32_t SuperFastHash(const std::uint8_t* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return 0;
    std::uint32_t hash = static_cast<std::uint32_t>(length);
    const std::size_t remainder = length & 3;
    for (std::size_t groups = length >> 2; groups > 0; --groups, bytes += 4) {
        hash += Half(bytes);
        const std::uint32_t tmp = (Half(bytes + 2) << 11) ^ hash;
        hash = (hash << 16) ^ tmp;
        hash += hash >> 11;
    }
    switch (remainder) {
        case 3:
            hash += Half(bytes);
            hash ^= hash << 16;
            hash ^= static_cast<std::uint32_t>(bytes[2]) << 18;
            hash += hash >> 11;
            break;
        case 2:
            hash += Half(bytes);
            hash ^= hash << 11;
            hash += hash >> 17;
            break;
        case 1:
            hash += bytes[0];
            hash ^= hash << 10;
            hash += hash >> 1;
            break;
        default:
            break;
    }
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash;
}

std::uint32_t FdbBucketOfText(std::string_view text, std::uint32_t bucketCount) {
    return MaskBucket(SuperFastHash(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                      bucketCount);
}

std::uint32_t FdbBucketOf64(std::uint64_t value, std::uint32_t bucketCount) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return MaskBucket(SuperFastHash(bytes, 8), bucketCount);
}

std::uint32_t FdbBucketOfWord(std::uint32_t word, std::uint32_t bucketCount) {
    return MaskBucket(word, bucketCount);
}
