#include "resources/pack/pack_catalog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "client/core/log/logger.h"
#include "client/core/util/byte_cursor.h"
#include "client/core/util/md5_buffer.h"
#include "client/core/util/text_convert.h"
#include "platform/win/host_path.h"
#include "resources/fdb/data_cache.h"
#include "resources/front/file_loader.h"
#include "resources/front/sd0_codec.h"

namespace pack_catalog_detail {

// An open that fails because access is denied is tried this often, with a
// pause between the tries.
constexpr int kOpenAttempts = 5;
constexpr auto kOpenRetryPause = std::chrono::milliseconds(200);
// Packs whose live data is below this share of their data area are compacted
// (the single-precision value of 0.7, as the original comparison used).
constexpr double kCompactShare = static_cast<double>(0.7f);

std::string HostOf(const std::string& windowsPath) { return win::HostPath(Utf8StringToWide(windowsPath)); }

int OpenWithRetry(const std::string& host, int flags) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        const int fd = ::open(host.c_str(), flags | O_CLOEXEC);
        if (fd >= 0 || errno != EACCES) return fd;
        if (attempt + 1 < kOpenAttempts) std::this_thread::sleep_for(kOpenRetryPause);
    }
    return -1;
}

// Reads exactly n bytes at the offset; false on a short read or an error.
bool ReadAt(int fd, std::uint8_t* out, std::size_t n, std::uint64_t offset) {
    while (n > 0) {
        const ssize_t got = ::pread(fd, out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::write(fd, bytes, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::string HashText(const std::array<char, kPackHashFieldSize>& field) { return std::string(field.data()); }

}  // namespace pack_catalog_detail

bool IsAcceptablePackName(const std::string& name) {
    if (name.empty() || name.front() == '\\' || name.front() == '/' || name.find(':') != std::string::npos)
        return false;
    if (name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return name.size() > 3 && win::NamesEqualNoCase(std::string_view(name).substr(name.size() - 3), ".pk");
}

PackCatalog& PackCatalog::Get() {
    static PackCatalog catalog;
    return catalog;
}

PackCatalog::~PackCatalog() { CloseAllPackHandles(); }

void PackCatalog::Reset() {
    WriteLockGuard lock(&m_lock);
    for (PackEntry& pack : m_packs) {
        if (pack.handle >= 0) ::close(pack.handle);
    }
    m_packs.clear();
    m_index.clear();
}

void PackCatalog::ConfigurePacks(const std::string* indexPath, bool openPacks, bool preserveHandles) {
    if (indexPath) m_indexPath = *indexPath;
    m_preserveHandles = preserveHandles;
    LoadPackIndex(m_indexPath, openPacks);
}

void PackCatalog::LoadPackIndex(const std::string& path, bool openPacks) {
    using namespace pack_catalog_detail;
    const FileBufferRef file = ReadWholeFile(path, false);
    if (!file || !file->HasData()) {
        Logger::Get()->LogChannel(5, kLogChannelResource, u"Missing PackFile Index File (%S)!", path.c_str());
        return;
    }
    ByteCursor reader(file->bytes.data(), file->size);
    if (reader.U32() != kPackIndexVersion) return;

    std::vector<PackEntry> packs;
    const std::uint32_t packCount = reader.U32();
    if (packCount > reader.Left() / 4) reader.Fail();  // more packs than the file can name
    for (std::uint32_t i = 0; i < packCount && !reader.Failed(); ++i) {
        PackEntry entry;
        const std::uint32_t length = reader.U32();
        if (length != 0) {
            const std::uint8_t* name = reader.Take(length);
            if (name) entry.name.assign(reinterpret_cast<const char*>(name), length);
        }
        packs.push_back(std::move(entry));
    }
    std::vector<PackIndexRecord> records;
    const std::uint32_t recordCount = reader.U32();
    if (recordCount > reader.Left() / kPackIndexRecordSize) reader.Fail();
    if (!reader.Failed()) {
        const std::uint8_t* bytes = reader.Take(std::size_t{recordCount} * kPackIndexRecordSize);
        records.reserve(recordCount);
        for (std::uint32_t i = 0; bytes && i < recordCount; ++i) {
            PackIndexRecord record = ReadPackIndexRecord(bytes + i * kPackIndexRecordSize);
            // A record of a pack the index does not name is dropped.
            if (record.packNumber < packs.size()) records.push_back(record);
        }
    }
    if (reader.Failed()) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"Damaged PackFile Index File (%S): no pack is used", path.c_str());
        return;
    }
    // The file's links are not trusted: the tree is rebuilt from the sorted array.
    LinkSearchTree(records);
    {
        WriteLockGuard lock(&m_lock);
        for (PackEntry& pack : m_packs) {
            if (pack.handle >= 0) ::close(pack.handle);
        }
        m_packs = std::move(packs);
        m_index = std::move(records);
    }
    if (openPacks) {
        for (std::uint32_t i = 0; i < PackCount(); ++i) OpenPackFile(i);
    }
}

bool PackCatalog::SavePackIndex(const std::string& path) const {
    using namespace pack_catalog_detail;
    std::vector<std::uint8_t> out;
    {
        ReadLockGuard lock(&m_lock);
        PutWord(out, kPackIndexVersion);
        PutWord(out, static_cast<std::uint32_t>(m_packs.size()));
        for (const PackEntry& pack : m_packs) {
            PutWord(out, static_cast<std::uint32_t>(pack.name.size()));
            out.insert(out.end(), pack.name.begin(), pack.name.end());
        }
        PutWord(out, static_cast<std::uint32_t>(m_index.size()));
        for (const PackIndexRecord& record : m_index) {
            std::uint8_t bytes[kPackIndexRecordSize];
            WritePackIndexRecord(record, bytes);
            out.insert(out.end(), bytes, bytes + kPackIndexRecordSize);
        }
    }
    return WriteBytesReplacing(Utf8StringToWide(path), out.data(), out.size());
}

std::int32_t PackCatalog::Find(std::uint32_t crc) const {
    ReadLockGuard lock(&m_lock);
    return FindLocked(crc);
}

std::int32_t PackCatalog::FindLocked(std::uint32_t crc) const {
    const std::int32_t at = SearchTree(m_index, crc);
    return at < 0 ? -1 : static_cast<std::int32_t>(m_index[static_cast<std::size_t>(at)].packNumber);
}

std::uint32_t PackCatalog::PackCount() const {
    ReadLockGuard lock(&m_lock);
    return static_cast<std::uint32_t>(m_packs.size());
}

std::string PackCatalog::PackPath(std::uint32_t pack, bool withBase) const {
    if (pack >= m_packs.size()) return {};
    return withBase ? m_packBase + "\\" + m_packs[pack].name : m_packs[pack].name;
}

std::string PackCatalog::HostPackPath(std::uint32_t pack) const {
    if (pack >= m_packs.size() || !IsAcceptablePackName(m_packs[pack].name)) return {};
    return pack_catalog_detail::HostOf(PackPath(pack, true));
}

void PackCatalog::RenameAside(std::uint32_t pack) {
    const std::string host = HostPackPath(pack);
    if (host.empty()) return;
    ::chmod(host.c_str(), 0644);
    const std::string aside = host + ".invalid";
    if (std::rename(host.c_str(), aside.c_str()) != 0) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Invalid pack file could not be set aside [%S]",
                                  host.c_str());
    }
}

bool PackCatalog::OpenPackFile(std::uint32_t pack) {
    using namespace pack_catalog_detail;
    bool valid = false;
    bool compact = false;
    {
        WriteLockGuard lock(&m_lock);
        if (pack >= m_packs.size()) return false;
        PackEntry& entry = m_packs[pack];
        if (entry.handle >= 0) {
            ::close(entry.handle);
            entry.handle = -1;
        }
        const std::string host = HostPackPath(pack);
        if (host.empty()) {
            Logger::Get()->LogChannel(3, kLogChannelResource, u"Pack name refused [%S]", entry.name.c_str());
            entry.valid = false;
            return false;
        }
        const int fd = OpenWithRetry(host, O_RDONLY);
        if (fd < 0) return false;

        struct stat info {};
        const std::uint64_t size = ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        std::uint8_t head[7] = {};
        std::uint8_t trailer[8] = {};
        std::uint8_t countBytes[4] = {};
        std::uint32_t tableOffset = 0;
        std::uint32_t count = 0;
        valid = size >= 16 && size <= 0xFFFFFFFFu && ReadAt(fd, head, 7, 0) &&
                std::memcmp(head, kPackMagic, 7) == 0 && ReadAt(fd, trailer, 8, size - 8);
        if (valid) {
            tableOffset = ReadLittleU32(trailer);
            entry.revision = ReadLittleU32(trailer + 4);
            valid = tableOffset >= 7 && tableOffset < size && ReadAt(fd, countBytes, 4, tableOffset);
        }
        if (valid) {
            count = ReadLittleU32(countBytes);
            // The records must lie between the count and the trailer.
            valid = count >= 1 && count < size && count < kPackRecordLimit &&
                    std::uint64_t{tableOffset} + 4 + std::uint64_t{count} * kPackRecordSize <= size - 8;
        }
        std::vector<PackRecord> records;
        bool repair = false;
        std::uint64_t total = 7;
        if (valid) {
            std::vector<std::uint8_t> bytes(std::size_t{count} * kPackRecordSize);
            valid = ReadAt(fd, bytes.data(), bytes.size(), std::uint64_t{tableOffset} + 4);
            for (std::uint32_t i = 0; valid && i < count; ++i) {
                PackRecord record = ReadPackRecord(bytes.data() + std::size_t{i} * kPackRecordSize);
                const std::int32_t at = SearchTree(m_index, record.crc);
                if (at < 0 || m_index[static_cast<std::size_t>(at)].packNumber != pack) {
                    repair = true;
                    continue;
                }
                if (record.lowerChild >= static_cast<std::int32_t>(count) ||
                    record.higherChild >= static_cast<std::int32_t>(count)) {
                    repair = true;
                }
                if (record.offset > tableOffset) {
                    valid = false;
                    break;
                }
                // A block that runs into the record table cannot be read: it is dropped.
                if (std::uint64_t{record.offset} + record.BlockSize() + 5 > tableOffset) {
                    repair = true;
                    continue;
                }
                total += std::uint64_t{record.BlockSize()} + 5;
                records.push_back(record);
            }
        }
        if (valid && total > tableOffset) valid = false;
        if (valid && repair && records.empty()) valid = false;
        if (valid) {
            compact = static_cast<double>(total) / static_cast<double>(tableOffset) < kCompactShare;
            LinkSearchTree(records);
            entry.records = std::move(records);
            entry.tableOffset = tableOffset;
        }
        entry.valid = valid;
        ::close(fd);
        if (!valid) {
            Logger::Get()->LogChannel(3, kLogChannelResource, u"Invalid pack file set aside [%S]",
                                      entry.name.c_str());
            entry.records.clear();
            RenameAside(pack);
            return false;
        }
    }
    if (compact) CompactPackFile(pack);
    return true;
}

bool PackCatalog::CompactPackFile(std::uint32_t pack) {
    using namespace pack_catalog_detail;
    WriteLockGuard lock(&m_lock);
    if (pack >= m_packs.size() || !m_packs[pack].valid) return false;
    PackEntry& entry = m_packs[pack];
    if (entry.handle >= 0) {
        ::close(entry.handle);
        entry.handle = -1;
    }
    const std::string host = HostPackPath(pack);
    if (host.empty()) return false;
    const int source = OpenWithRetry(host, O_RDONLY);
    if (source < 0) return false;
    std::string temporary = host + ".TKPKXXXXXX";
    const int target = ::mkstemp(temporary.data());
    if (target < 0) {
        ::close(source);
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Pack compaction: no temporary file beside [%S]",
                                  host.c_str());
        return false;
    }

    std::vector<PackRecord> records = entry.records;
    bool ok = WriteAll(target, kPackMagic, 7);
    std::uint64_t position = 7;
    std::vector<std::uint8_t> piece(64 * 1024);
    for (PackRecord& record : records) {
        if (!ok) break;
        const std::uint64_t from = record.offset;
        record.offset = static_cast<std::uint32_t>(position);
        for (std::uint64_t done = 0; ok && done < record.BlockSize();) {
            const std::size_t n =
                static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), record.BlockSize() - done));
            ok = ReadAt(source, piece.data(), n, from + done) && WriteAll(target, piece.data(), n);
            done += n;
        }
        ok = ok && WriteAll(target, kPackBlockTerminator, 5);
        position += std::uint64_t{record.BlockSize()} + 5;
        ok = ok && position < 0xFFFFFFFFu;
    }
    ::close(source);
    std::vector<std::uint8_t> table;
    PutWord(table, static_cast<std::uint32_t>(records.size()));
    for (const PackRecord& record : records) {
        std::uint8_t bytes[kPackRecordSize];
        WritePackRecord(record, bytes);
        table.insert(table.end(), bytes, bytes + kPackRecordSize);
    }
    PutWord(table, static_cast<std::uint32_t>(position));
    PutWord(table, entry.revision + 1);
    ok = ok && WriteAll(target, table.data(), table.size()) && ::fsync(target) == 0;
    ok = (::close(target) == 0) && ok;
    ::chmod(temporary.c_str(), 0644);
    if (!ok || std::rename(temporary.c_str(), host.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Pack compaction failed; the pack is kept [%S]",
                                  host.c_str());
        return false;
    }
    entry.records = std::move(records);
    entry.tableOffset = static_cast<std::uint32_t>(position);
    entry.revision += 1;
    return true;
}

std::int64_t PackCatalog::ReadFromPack(const std::string& path, std::vector<std::uint8_t>& out, bool addNul) {
    using namespace pack_catalog_detail;
    const std::uint32_t crc = PackCrc(path);
    ReadLockGuard lock(&m_lock);
    const std::int32_t pack = FindLocked(crc);
    if (pack < 0 || static_cast<std::size_t>(pack) >= m_packs.size()) return -1;
    PackEntry& entry = m_packs[static_cast<std::size_t>(pack)];
    if (!entry.valid) return -1;
    const std::int32_t at = SearchTree(entry.records, crc);
    if (at < 0) return -1;
    const PackRecord record = entry.records[static_cast<std::size_t>(at)];
    const std::string packPath = PackPath(static_cast<std::uint32_t>(pack), true);

    int fd = -1;
    if (m_preserveHandles) {
        std::lock_guard<std::mutex> handles(m_handleMutex);
        if (entry.handle < 0)
            entry.handle = OpenWithRetry(HostPackPath(static_cast<std::uint32_t>(pack)), O_RDONLY);
        fd = entry.handle;
    } else {
        fd = OpenWithRetry(HostPackPath(static_cast<std::uint32_t>(pack)), O_RDONLY);
    }
    if (fd < 0) {
        Logger::Get()->LogChannel(3, kLogChannelResource, u"Warning!  Unable to open Pack File [%S]",
                                  packPath.c_str());
        return -1;
    }
    // The block's size was checked against the record table when the pack was opened.
    std::vector<std::uint8_t> block(record.BlockSize());
    const bool read = ReadAt(fd, block.data(), block.size(), record.offset);
    if (!m_preserveHandles) ::close(fd);
    if (!read) {
        Logger::Get()->LogChannel(3, kLogChannelResource,
                                  u"Warning!  Unable to read enough Pack data [%S][%S]", packPath.c_str(),
                                  path.c_str());
        return -1;
    }
    if (record.compressed) {
        std::vector<std::uint8_t> plain;
        // Decoding stops at the raw size: a record cannot make it allocate more.
        if (DecodeSD0(block.data(), block.size(), plain, record.rawSize) != SD0DecodeResult::kOk ||
            plain.size() != record.rawSize) {
            Logger::Get()->LogChannel(3, kLogChannelResource,
                                      u"Warning!  Unable to decompress Pack data [%S][%S]", packPath.c_str(),
                                      path.c_str());
            return -1;
        }
        block = std::move(plain);
    }
    if (addNul) block.push_back(0);
    out = std::move(block);
    return record.rawSize;
}

bool PackCatalog::PackFileExists(const std::string& path) const {
    const std::uint32_t crc = PackCrc(path);
    ReadLockGuard lock(&m_lock);
    const std::int32_t pack = FindLocked(crc);
    if (pack < 0 || static_cast<std::size_t>(pack) >= m_packs.size()) return false;
    return SearchTree(m_packs[static_cast<std::size_t>(pack)].records, crc) >= 0;
}

std::int32_t PackCatalog::GetPackFileInfo(const std::string& path, PackFileInfo& out) const {
    const std::uint32_t crc = PackCrc(path);
    const std::int32_t pack = Find(crc);
    if (pack < 0) return -1;
    return GetPackRecordInfo(crc, static_cast<std::uint32_t>(pack), out) ? 1 : 0;
}

bool PackCatalog::GetPackRecordInfo(std::uint32_t crc, std::uint32_t pack, PackFileInfo& out) const {
    ReadLockGuard lock(&m_lock);
    if (pack >= m_packs.size()) return false;
    const std::int32_t at = SearchTree(m_packs[pack].records, crc);
    if (at < 0) return false;
    const PackRecord& record = m_packs[pack].records[static_cast<std::size_t>(at)];
    out.rawSize = record.rawSize;
    out.storedSize = record.storedSize;
    out.rawMd5 = pack_catalog_detail::HashText(record.rawMd5);
    out.storedMd5 = pack_catalog_detail::HashText(record.storedMd5);
    return true;
}

std::int32_t PackCatalog::ComparePackRecord(std::uint32_t pack, const PackFileInfo& info, bool compressed,
                                            std::int32_t& recordNumber) const {
    ReadLockGuard lock(&m_lock);
    recordNumber = -1;
    if (pack >= m_packs.size()) return 0;
    recordNumber = SearchTree(m_packs[pack].records, PackCrc(info.packPath));
    if (recordNumber < 0) return 0;
    const PackRecord& record = m_packs[pack].records[static_cast<std::size_t>(recordNumber)];
    const bool same = (record.compressed != 0) == compressed && record.storedSize == info.storedSize &&
                      record.rawSize == info.rawSize &&
                      pack_catalog_detail::HashText(record.storedMd5) == info.storedMd5 &&
                      pack_catalog_detail::HashText(record.rawMd5) == info.rawMd5;
    return same ? 1 : 2;
}

void PackCatalog::ClosePackHandle(std::uint32_t pack) {
    WriteLockGuard lock(&m_lock);
    if (pack < m_packs.size() && m_packs[pack].handle >= 0) {
        ::close(m_packs[pack].handle);
        m_packs[pack].handle = -1;
    }
}

void PackCatalog::CloseAllPackHandles() {
    WriteLockGuard lock(&m_lock);
    for (PackEntry& pack : m_packs) {
        if (pack.handle >= 0) ::close(pack.handle);
        pack.handle = -1;
    }
}
