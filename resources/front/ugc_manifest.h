#pragma once
// The manifest information of user-made items, asked of the world server
// once per item and kept for five minutes, and the manifest cache: when each
// locally stored user-made file was last used.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/front/resource_locator.h"

class ZatResMgr2Interface;

struct UgcManifestInfo {
    std::uint8_t flag = 0;
    std::uint32_t value = 0;
    std::array<std::uint8_t, 16> checksum{};
};

// Bytes of an answer record.
inline constexpr std::size_t kUgcManifestRecordSize = 21;
// Seconds an answer stays fresh (unless its flag is set).
inline constexpr float kUgcManifestLifetime = 300.0f;

// The record of the server's answer: exactly 21 bytes (flag, value, checksum,
// little-endian); any other length gives nothing.
std::optional<UgcManifestInfo> ReadUgcManifestRecord(const std::uint8_t* bytes, std::size_t size);
// The information as the six words of request 11048: the flag in the first
// word's low byte, the value, then the checksum's bytes in little-endian words.
std::array<std::uint32_t, 6> UgcManifestInfoToWords(const UgcManifestInfo& info);
UgcManifestInfo UgcManifestInfoFromWords(const std::array<std::uint32_t, 6>& words);
// The 16 bytes that follow the leading byte of the request packet
// (connection type 4, packet 27, 0, object id, kind's low byte); false for a
// key that is no user-made item.
bool BuildUgcManifestRequest(const ResourceRef& key, std::array<std::uint8_t, 16>& packet);

class UGCManifest {
public:
    using Callback = std::function<void(const ResourceRef& key, const UgcManifestInfo* info)>;
    // The game clock in seconds; the client's clock unless a test sets one.
    using Clock = std::function<float()>;
    struct Entry {
        float received = 0.0f;
        UgcManifestInfo info;
    };

    UGCManifest();
    virtual ~UGCManifest() = default;

    // Answers now from a fresh entry, else waits; the first waiter of a key
    // asks the server.
    void GetInfo(const ResourceRef& key, Callback callback);
    void StoreInfo(const ResourceRef& key, const UgcManifestInfo& info);
    virtual void NotifyWaiters(const ResourceRef& key, const UgcManifestInfo& info);
    virtual bool IsExpired(const Entry& entry) const;
    virtual void RequestInfo(const ResourceRef& key);

    void SetOwner(ZatResMgr2Interface* owner) { m_owner = owner; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    std::size_t WaiterCount(const ResourceRef& key) const;

private:
    std::map<ResourceRef, Entry, ResourceRefLess> m_infos;
    std::map<ResourceRef, std::list<Callback>, ResourceRefLess> m_waiters;
    ZatResMgr2Interface* m_owner = nullptr;
    Clock m_clock;
};

inline constexpr const char* kUgcManifestCachePath = "BrickModels\\UserMade\\manifest.cache";

class UgcManifestCache {
public:
    explicit UgcManifestCache(std::string path) : m_path(std::move(path)) {}

    // Records the use of a file now (a name below "BrickModels\UserMade"
    // is kept relative to it).
    void Touch(const std::string& path);
    void TouchAt(const std::string& path, std::int64_t time);
    // Reads the file; lines that are not "name,time" are skipped.
    void Load();
    void LoadText(const std::string& text);
    // Writes one "name,time" line per entry through a temporary file.
    bool Save() const;
    std::string SaveText() const;

    const std::map<std::string, std::int64_t>& Entries() const { return m_entries; }

private:
    std::string m_path;
    std::map<std::string, std::int64_t> m_entries;
};
