#pragma once
// Resource locators name what the resource manager loads: a file path, or a
// user-made item by its object id and kind. A ResourceRef is the counted
// handle that load requests, download batches and the UGC manifest key on;
// it orders file locators first (by path), then user-made items (by object
// id, then kind).
#include <cstdint>
#include <string>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

// What a download record tells a locator about the file to fetch: the
// content key of its manifest entry.
struct DownloadRecord {
    std::string contentKey;
};

// The resource manager's settings that shape the remote names of user-made
// items (UGCUSE3DSERVICES, DATACENTERID).
struct UgcNameSettings {
    bool useUgc3dServices = false;
    std::uint32_t dataCenterId = 0;
};

// Option bits of the remote name of a user-made item.
inline constexpr std::uint32_t kUgcNameCompressed = 1;
inline constexpr std::uint32_t kUgcNameChecksum = 2;

// The user-made kinds.
inline constexpr std::uint32_t kUgcKindBrickModel = 0;
inline constexpr std::uint32_t kUgcKindScene = 1;
inline constexpr std::uint32_t kUgcKindPhysics = 2;
inline constexpr std::uint32_t kUgcKindTexture = 3;

// key[0] "/" key[1] "/" key ".sd0"; a key shorter than two characters gives
// an empty name (nothing to fetch).
std::string FileDownloadName(const std::string& contentKey);
// ".kbml", ".nif", ".hkx", ".dds"; ".???" for any other kind.
const char* UgcExtension(std::uint32_t kind);
// ".gz" for kinds 0 to 3, else empty.
const char* UgcCompressionExtension(std::uint32_t kind);
// "BrickModels\UserMade\" + id mod 1000 (three digits) + "\" + id (twenty digits).
std::string UgcLocalPath(std::uint64_t objectId);
// UgcLocalPath + the kind's extension.
std::string UgcItemName(std::uint64_t objectId, std::uint32_t kind);
// The remote name of a user-made item. With 3D services: the kind's remote
// folder, the data-centre id and the object id in decimal (joined as the
// servers expect them, without separator), the extension, ".gz" (option bit
// 0, kinds 0 to 3) and ".checksum" (bit 1). Without: the item name + ".sd0"
// with every "\" written "/".
std::string UgcDownloadName(std::uint64_t objectId, std::uint32_t kind, std::uint32_t options,
                            const UgcNameSettings& settings);

class ResourceLocator : public NiRefObject {
public:
    // GetType values.
    static constexpr std::uint32_t kTypeFile = 1;
    static constexpr std::uint32_t kTypeUgc = 2;

    // The local name (for a file, its path).
    virtual std::string GetName() const = 0;
    virtual std::uint32_t GetType() const = 0;
    // The remote name under which the download thread fetches the item.
    virtual std::string GetDownloadName(const UgcNameSettings& settings, const DownloadRecord* record,
                                        std::uint32_t options) const = 0;
    virtual bool IsValid() const = 0;
    // 0 for files, 1 for user-made items: the first key of the order.
    virtual std::uint32_t GetOrderClass() const = 0;
    // The order and equality within one order class; `other` has this
    // locator's class.
    virtual bool Less(const ResourceLocator& other) const = 0;
    virtual bool Equals(const ResourceLocator& other) const = 0;
    virtual bool GetUgcKey(std::uint64_t& objectId, std::uint32_t& kind) const { return false; }
};

class FileResourceLocator : public ResourceLocator {
public:
    explicit FileResourceLocator(std::string path) : m_path(std::move(path)) {}

    std::string GetName() const override { return m_path; }
    std::uint32_t GetType() const override { return kTypeFile; }
    // From the record's content key, whatever the path.
    std::string GetDownloadName(const UgcNameSettings& settings, const DownloadRecord* record,
                                std::uint32_t options) const override;
    bool IsValid() const override { return !m_path.empty(); }
    std::uint32_t GetOrderClass() const override { return 0; }
    // By the bytes of the paths.
    bool Less(const ResourceLocator& other) const override;
    bool Equals(const ResourceLocator& other) const override;

    const std::string m_path;
};

class UgcResourceLocator : public ResourceLocator {
public:
    UgcResourceLocator(std::uint64_t objectId, std::uint32_t kind) : m_objectId(objectId), m_kind(kind) {}

    // UgcItemName.
    std::string GetName() const override { return UgcItemName(m_objectId, m_kind); }
    std::uint32_t GetType() const override { return kTypeUgc; }
    // UgcDownloadName; the record is not used.
    std::string GetDownloadName(const UgcNameSettings& settings, const DownloadRecord* record,
                                std::uint32_t options) const override;
    bool IsValid() const override { return m_objectId != 0; }
    std::uint32_t GetOrderClass() const override { return 1; }
    // By object id (unsigned), then kind (signed).
    bool Less(const ResourceLocator& other) const override;
    bool Equals(const ResourceLocator& other) const override;
    bool GetUgcKey(std::uint64_t& objectId, std::uint32_t& kind) const override;

    const std::uint64_t m_objectId;
    const std::uint32_t m_kind;
};

// A counted handle to the locator of one resource; null by default.
class ResourceRef {
public:
    ResourceRef() = default;
    explicit ResourceRef(const std::string& path) { SetPath(path); }
    explicit ResourceRef(ResourceLocator* locator) : m_locator(locator) {}
    ResourceRef(std::uint64_t objectId, std::uint32_t kind) { SetUgc(objectId, kind); }

    // Holds a new file locator; a locator equal to the one held is kept.
    void SetPath(const std::string& path);
    // The same with a user-made item.
    void SetUgc(std::uint64_t objectId, std::uint32_t kind);
    void Reset() { m_locator = nullptr; }

    bool IsValid() const { return m_locator && m_locator->IsValid(); }
    // 0 when null.
    std::uint32_t GetType() const { return m_locator ? m_locator->GetType() : 0; }
    bool GetUgcKey(std::uint64_t& objectId, std::uint32_t& kind) const;
    // Empty when null.
    std::string GetName() const { return m_locator ? m_locator->GetName() : std::string(); }
    std::string GetDownloadName(const UgcNameSettings& settings, const DownloadRecord* record,
                                std::uint32_t options) const;

    // Same locator (both null too), else same class and equal locators.
    bool Equals(const ResourceRef& other) const;
    // Null first; then by order class and the locator's order.
    bool Less(const ResourceRef& other) const;
    bool operator==(const ResourceRef& other) const { return Equals(other); }
    bool operator<(const ResourceRef& other) const { return Less(other); }

    ResourceLocator* GetLocator() const { return m_locator; }

private:
    void Hold(ResourceLocator* locator);

    NiRefPtr<ResourceLocator> m_locator;
};

// ResourceRef::Less as a map's key order.
struct ResourceRefLess {
    bool operator()(const ResourceRef& a, const ResourceRef& b) const { return a.Less(b); }
};
