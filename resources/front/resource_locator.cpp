#include "resources/front/resource_locator.h"

#include <tuple>

bool FileResourceLocator::OrderedBefore(const ResourceLocator& other) const {
    const auto* file = dynamic_cast<const FileResourceLocator*>(&other);
    return file != nullptr && m_path < file->m_path;
}

bool FileResourceLocator::Equals(const ResourceLocator& other) const {
    const auto* file = dynamic_cast<const FileResourceLocator*>(&other);
    return file != nullptr && m_path == file->m_path;
}

std::string UgcResourceLocator::GetName() const {
    return std::to_string(m_objectId);
}

bool UgcResourceLocator::OrderedBefore(const ResourceLocator& other) const {
    const auto* ugc = dynamic_cast<const UgcResourceLocator*>(&other);
    return ugc != nullptr && std::tie(m_objectId, m_contentKind) < std::tie(ugc->m_objectId, ugc->m_contentKind);
}

bool UgcResourceLocator::Equals(const ResourceLocator& other) const {
    const auto* ugc = dynamic_cast<const UgcResourceLocator*>(&other);
    return ugc != nullptr && m_objectId == ugc->m_objectId && m_contentKind == ugc->m_contentKind;
}

bool ResourceLocatorLess(const ResourceLocator& a, const ResourceLocator& b) {
    const std::uint32_t ka = a.GetKind();
    const std::uint32_t kb = b.GetKind();
    if (ka != kb) return ka < kb;
    return a.OrderedBefore(b);
}

void ResourceRef::Hold(ResourceLocator* locator) {
    NiRefPtr<ResourceLocator> fresh = locator;
    if (!m_locator || !m_locator->Equals(*fresh)) {
        m_locator = fresh;
    }
}

void ResourceRef::SetPath(const std::string& path) {
    Hold(new FileResourceLocator(path));
}

void ResourceRef::SetUgc(std::uint64_t objectId, std::uint32_t contentKind) {
    Hold(new UgcResourceLocator(objectId, contentKind));
}
