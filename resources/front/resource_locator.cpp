#include "resources/front/resource_locator.h"

#include <cstdio>

std::string FileDownloadName(const std::string& contentKey) {
    if (contentKey.size() < 2) return std::string();
    std::string name;
    name.reserve(contentKey.size() + 8);
    name += contentKey[0];
    name += '/';
    name += contentKey[1];
    name += '/';
    name += contentKey;
    name += ".sd0";
    return name;
}

const char* UgcExtension(std::uint32_t kind) {
    switch (kind) {
        case kUgcKindBrickModel:
            return ".kbml";
        case kUgcKindScene:
            return ".nif";
        case kUgcKindPhysics:
            return ".hkx";
        case kUgcKindTexture:
            return ".dds";
        default:
            return ".???";
    }
}

const char* UgcCompressionExtension(std::uint32_t kind) { return kind <= kUgcKindTexture ? ".gz" : ""; }

std::string UgcLocalPath(std::uint64_t objectId) {
    char text[64];
    std::snprintf(text, sizeof(text), "BrickModels\\UserMade\\%03u\\%020llu",
                  static_cast<unsigned>(objectId % 1000), static_cast<unsigned long long>(objectId));
    return text;
}

std::string UgcItemName(std::uint64_t objectId, std::uint32_t kind) {
    return UgcLocalPath(objectId) + UgcExtension(kind);
}

std::string UgcDownloadName(std::uint64_t objectId, std::uint32_t kind, std::uint32_t options,
                            const UgcNameSettings& settings) {
    if (!settings.useUgc3dServices) {
        std::string name = UgcItemName(objectId, kind) + ".sd0";
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        return name;
    }
    std::string name;
    if (kind == kUgcKindScene || kind == kUgcKindPhysics) {
        name = "3DOPTIMIZED/";
    } else if (kind == kUgcKindTexture) {
        name = "IMAGE128DDS/";
    }
    name += std::to_string(settings.dataCenterId);
    name += std::to_string(objectId);
    name += UgcExtension(kind);
    if ((options & kUgcNameCompressed) != 0) name += UgcCompressionExtension(kind);
    if ((options & kUgcNameChecksum) != 0) name += ".checksum";
    return name;
}

std::string FileResourceLocator::GetDownloadName(const UgcNameSettings&, const DownloadRecord* record,
                                                 std::uint32_t) const {
    return record != nullptr ? FileDownloadName(record->contentKey) : std::string();
}

bool FileResourceLocator::Less(const ResourceLocator& other) const {
    return m_path < static_cast<const FileResourceLocator&>(other).m_path;
}

bool FileResourceLocator::Equals(const ResourceLocator& other) const {
    return m_path == static_cast<const FileResourceLocator&>(other).m_path;
}

std::string UgcResourceLocator::GetDownloadName(const UgcNameSettings& settings, const DownloadRecord*,
                                                std::uint32_t options) const {
    return UgcDownloadName(m_objectId, m_kind, options, settings);
}

bool UgcResourceLocator::Less(const ResourceLocator& other) const {
    const auto& ugc = static_cast<const UgcResourceLocator&>(other);
    if (m_objectId == ugc.m_objectId)
        return static_cast<std::int32_t>(m_kind) < static_cast<std::int32_t>(ugc.m_kind);
    return m_objectId < ugc.m_objectId;
}

bool UgcResourceLocator::Equals(const ResourceLocator& other) const {
    const auto& ugc = static_cast<const UgcResourceLocator&>(other);
    return m_objectId == ugc.m_objectId && m_kind == ugc.m_kind;
}

bool UgcResourceLocator::GetUgcKey(std::uint64_t& objectId, std::uint32_t& kind) const {
    objectId = m_objectId;
    kind = m_kind;
    return true;
}

void ResourceRef::Hold(ResourceLocator* locator) {
    NiRefPtr<ResourceLocator> fresh = locator;
    if (!m_locator || m_locator->GetOrderClass() != fresh->GetOrderClass() || !m_locator->Equals(*fresh)) {
        m_locator = fresh;
    }
}

void ResourceRef::SetPath(const std::string& path) { Hold(new FileResourceLocator(path)); }

void ResourceRef::SetUgc(std::uint64_t objectId, std::uint32_t kind) {
    Hold(new UgcResourceLocator(objectId, kind));
}

bool ResourceRef::GetUgcKey(std::uint64_t& objectId, std::uint32_t& kind) const {
    return m_locator && m_locator->GetUgcKey(objectId, kind);
}

std::string ResourceRef::GetDownloadName(const UgcNameSettings& settings, const DownloadRecord* record,
                                         std::uint32_t options) const {
    return m_locator ? m_locator->GetDownloadName(settings, record, options) : std::string();
}

bool ResourceRef::Equals(const ResourceRef& other) const {
    if (m_locator.Get() == other.m_locator.Get()) return true;
    if (!m_locator || !other.m_locator) return false;
    if (m_locator->GetOrderClass() != other.m_locator->GetOrderClass()) return false;
    return m_locator->Equals(*other.m_locator);
}

bool ResourceRef::Less(const ResourceRef& other) const {
    if (m_locator.Get() == other.m_locator.Get()) return false;
    if (!m_locator || !other.m_locator) return !m_locator;
    const std::uint32_t a = m_locator->GetOrderClass();
    const std::uint32_t b = other.m_locator->GetOrderClass();
    if (a != b) return a < b;
    return m_locator->Less(*other.m_locator);
}
