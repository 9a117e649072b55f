#pragma once
// The pack catalog: the pack index "client.pki", the packs it names and
// their records. Files are found by the CRC of their pack path: the index
// says which pack holds a CRC, the pack's records where its block lies.
//
// A pack's name comes from the index, so it is taken only as a relative
// path without ".." that ends in ".pk", below the pack base folder; a pack
// that fails its checks is renamed aside (name + ".invalid"), not deleted.
//
// The pack table is guarded by one readers-writer lock: reads share it;
// opening, compacting and changing records take it alone. Blocks are read
// with pread, so readers of one shared handle never disturb each other.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/util/read_write_lock.h"
#include "resources/pack/pack_format.h"

// The description of one file used when adding or comparing.
struct PackFileInfo {
    std::string packPath;
    std::uint32_t rawSize = 0;
    std::string rawMd5;
    std::uint32_t storedSize = 0;
    std::string storedMd5;
};

struct PackEntry {
    std::string name;            // as stored in the index
    std::uint32_t revision = 0;  // from the pack's trailer
    bool valid = false;          // passed OpenPackFile
    int handle = -1;             // kept open only when handles are preserved
    std::uint32_t tableOffset = 0;
    std::vector<PackRecord> records;
};

class PackCatalog {
public:
    // The index path and the folder the packs' names count from.
    static constexpr const char* kDefaultIndexPath = "..\\res\\client.pki";
    static constexpr const char* kDefaultPackBase = "..\\..";

    // The program's catalog.
    static PackCatalog& Get();

    PackCatalog() = default;
    ~PackCatalog();
    PackCatalog(const PackCatalog&) = delete;
    PackCatalog& operator=(const PackCatalog&) = delete;

    // Closes every handle and forgets the index and packs.
    void Reset();
    // Reading from packs (the setting USE_CATALOG).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetPackBase(std::string base) { m_packBase = std::move(base); }

    // Stores the index path when one is given, sets the preserve-handles
    // switch and loads the index.
    void ConfigurePacks(const std::string* indexPath, bool openPacks, bool preserveHandles);
    // Reads the index (a damaged one leaves no pack in use, with one log
    // line); with openPacks, opens every pack in order.
    void LoadPackIndex(const std::string& path, bool openPacks);
    // Writes the index (version 3, the packs, the records) through a
    // temporary file beside it. False when it cannot be written.
    bool SavePackIndex(const std::string& path) const;

    // The pack number of the CRC, or -1.
    std::int32_t Find(std::uint32_t crc) const;
    std::uint32_t PackCount() const;
    // The pack's file path, with or without the base; empty for a bad number.
    std::string PackPath(std::uint32_t pack, bool withBase) const;
    // Checks the pack, takes its records, repairs it, renames it aside when
    // it is invalid, compacts it when its live data is below 70 %.
    bool OpenPackFile(std::uint32_t pack);
    // Rewrites the pack without its dead blocks, through a temporary file
    // beside it; the old pack stays as it was on any failure.
    bool CompactPackFile(std::uint32_t pack);

    // The file's raw bytes (one NUL more with addNul) and its raw size, or
    // -1 when it is in no pack or cannot be read (logged).
    std::int64_t ReadFromPack(const std::string& path, std::vector<std::uint8_t>& out, bool addNul);
    bool PackFileExists(const std::string& path) const;
    // -1 when the path is not indexed; else GetPackRecordInfo (0 or 1).
    std::int32_t GetPackFileInfo(const std::string& path, PackFileInfo& out) const;
    bool GetPackRecordInfo(std::uint32_t crc, std::uint32_t pack, PackFileInfo& out) const;
    // 0 when the pack has no record of the file's CRC, 1 when the record
    // matches (compressed flag, both sizes, both MD5 texts), 2 otherwise.
    std::int32_t ComparePackRecord(std::uint32_t pack, const PackFileInfo& info, bool compressed,
                                   std::int32_t& recordNumber) const;
    void ClosePackHandle(std::uint32_t pack);
    void CloseAllPackHandles();

    // Inspection (tests, tools).
    const std::vector<PackIndexRecord>& IndexRecords() const { return m_index; }
    const PackEntry* Pack(std::uint32_t pack) const {
        return pack < m_packs.size() ? &m_packs[pack] : nullptr;
    }

private:
    std::int32_t FindLocked(std::uint32_t crc) const;  // the caller holds the lock
    std::string HostPackPath(std::uint32_t pack) const;
    void RenameAside(std::uint32_t pack);

    mutable ReadWriteLock m_lock;
    std::mutex m_handleMutex;
    std::vector<PackIndexRecord> m_index;
    std::vector<PackEntry> m_packs;
    std::string m_indexPath = kDefaultIndexPath;
    std::string m_packBase = kDefaultPackBase;
    bool m_preserveHandles = false;
    bool m_enabled = false;
};

// Whether an index's pack name may be used: relative, no "..", no drive,
// ending in ".pk".
bool IsAcceptablePackName(const std::string& name);
