#pragma once
// Resource locators name what the resource manager loads: a file path, or a
// piece of user-made content by its object id. Locators are ordered file
// locators first, then user content, then by each kind's own order.
#include <cstdint>
#include <string>

#include "engine/main/ref_object.h"
#include "engine/main/ref_ptr.h"

class ResourceLocator : public NiRefObject {
public:
    // GetKind values, in the order of the kinds.
    static constexpr std::uint32_t kKindFile = 1;
    static constexpr std::uint32_t kKindUserContent = 2;

    virtual std::string GetName() const = 0;
    virtual std::uint32_t GetKind() const = 0;
    virtual bool IsValid() const = 0;
    // The order within one kind; `other` has this locator's kind.
    virtual bool OrderedBefore(const ResourceLocator& other) const = 0;
    virtual bool Equals(const ResourceLocator& other) const = 0;
    // The object key of the content; the base has none.
    virtual bool GetObjectKey(std::uint64_t& key) const { return false; }
};

class FileResourceLocator : public ResourceLocator {
public:
    explicit FileResourceLocator(std::string path) : m_path(std::move(path)) {}

    std::string GetName() const override { return m_path; }
    std::uint32_t GetKind() const override { return kKindFile; }
    // A non-empty path.
    bool IsValid() const override { return !m_path.empty(); }
    // By the bytes of the paths.
    bool OrderedBefore(const ResourceLocator& other) const override;
    bool Equals(const ResourceLocator& other) const override;

    std::string m_path;
};

class UgcResourceLocator : public ResourceLocator {
public:
    UgcResourceLocator(std::uint64_t objectId, std::uint32_t contentKind)
        : m_objectId(objectId), m_contentKind(contentKind) {}

    // The object id in decimal.
    std::string GetName() const override;
    std::uint32_t GetKind() const override { return kKindUserContent; }
    // A non-zero object id.
    bool IsValid() const override { return m_objectId != 0; }
    // By object id, then content kind.
    bool OrderedBefore(const ResourceLocator& other) const override;
    bool Equals(const ResourceLocator& other) const override;

    std::uint64_t m_objectId;
    std::uint32_t m_contentKind;
};

// Files before user content, then each kind's own order.
bool ResourceLocatorLess(const ResourceLocator& a, const ResourceLocator& b);

// A counted reference to the locator of one resource.
class ResourceRef {
public:
    // Locates a file by its path. A locator equal to the one held is kept.
    void SetPath(const std::string& path);
    // Locates user-made content by its object id and kind.
    void SetUgc(std::uint64_t objectId, std::uint32_t contentKind);

    // Null until set.
    ResourceLocator* GetLocator() const { return m_locator; }

private:
    // Holds the new locator unless it equals the one held.
    void Hold(ResourceLocator* locator);

    NiRefPtr<ResourceLocator> m_locator;
};
